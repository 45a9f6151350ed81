#pragma once
// Indirect strings such as "@C:\Prog\app.exe,-101" or "@{package?ms-resource://...}",
// resolved the way the shell resolves them.
#include <string>

#include "platform/Status.h"

namespace platform {

class ResourceStrings {
 public:
  virtual ~ResourceStrings() = default;
  virtual Status LoadIndirect(std::u16string_view source, std::u16string& text) = 0;
};

}  // namespace platform

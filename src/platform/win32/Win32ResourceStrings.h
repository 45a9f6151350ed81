#pragma once
#include "platform/ResourceStrings.h"

namespace platform {

// Stateless; safe across threads.
class Win32ResourceStrings : public ResourceStrings {
 public:
  Status LoadIndirect(std::u16string_view source, std::u16string& text) override;
};

}  // namespace platform

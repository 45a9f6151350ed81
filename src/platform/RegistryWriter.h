#pragma once
// Writing single values into keys that exist. A missing key is never created:
// writing into it answers NotFound.
#include <cstdint>
#include <string>

#include "platform/Registry.h"
#include "platform/Status.h"

namespace platform {

class RegistryWriter {
 public:
  virtual ~RegistryWriter() = default;
  // A REG_SZ value.
  virtual Status SetText(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                         std::u16string_view text) = 0;
  // A REG_DWORD value.
  virtual Status SetNumber(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                           uint32_t number) = 0;
};

}  // namespace platform

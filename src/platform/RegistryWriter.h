#pragma once
// Writing single values into keys that exist, and deleting keys and values. A
// missing key is never created: writing into it answers NotFound.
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
  // The key `path` (not a root) with everything below it, deepest first, in
  // `view` alone. NotFound when there is no such key; a subkey that cannot be
  // deleted stops the deletion with its status, what went before stays gone.
  virtual Status DeleteKeyTree(RegRoot root, std::u16string_view path, RegView view) = 0;
  // The value `name` of the key (the empty name: its default value), in `view` alone.
  virtual Status DeleteValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name) = 0;
};

}  // namespace platform

#pragma once
#include "platform/RegistryWriter.h"

namespace platform {

class Win32RegistryWriter : public RegistryWriter {
 public:
  Status SetText(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                 std::u16string_view text) override;
  Status SetNumber(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                   uint32_t number) override;
  Status DeleteKeyTree(RegRoot root, std::u16string_view path, RegView view) override;
  Status DeleteValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name) override;
};

}  // namespace platform

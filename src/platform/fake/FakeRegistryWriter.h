#pragma once
#include "platform/RegistryWriter.h"
#include "platform/fake/FakeRegistry.h"

namespace platform {

// Writes into the fake registry's existing keys. Not safe across threads.
class FakeRegistryWriter : public RegistryWriter {
 public:
  explicit FakeRegistryWriter(FakeRegistry& registry) : FRegistry(registry) {}
  Status SetText(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                 std::u16string_view text) override;
  Status SetNumber(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                   uint32_t number) override;
  Status DeleteKeyTree(RegRoot root, std::u16string_view path, RegView view) override;
  Status DeleteValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name) override;

 private:
  Status Set(RegRoot root, std::u16string_view path, RegView view, RegValue value);
  FakeRegistry& FRegistry;
};

}  // namespace platform

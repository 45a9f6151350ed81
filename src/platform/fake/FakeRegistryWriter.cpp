#include "platform/fake/FakeRegistryWriter.h"

namespace platform {

Status FakeRegistryWriter::Set(RegRoot root, std::u16string_view path, RegView view, RegValue value) {
  // Listing the values tells a missing or denied key apart, as opening it for writing would.
  std::vector<RegValue> values;
  const Status status = FRegistry.EnumValues(root, path, view, values);
  if (status != Status::Ok) return status;
  FRegistry.SetValue(root, path, std::move(value), view);
  return Status::Ok;
}

Status FakeRegistryWriter::SetText(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                                   std::u16string_view text) {
  return Set(root, path, view, RegValue::Sz(std::u16string(name), std::u16string(text)));
}

Status FakeRegistryWriter::SetNumber(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                                     uint32_t number) {
  return Set(root, path, view, RegValue::Dword(std::u16string(name), number));
}

}  // namespace platform

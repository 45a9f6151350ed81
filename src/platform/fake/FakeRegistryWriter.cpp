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

namespace {

// Ok when the key and every key below it may be deleted.
Status Deletable(FakeRegistry& registry, RegRoot root, const std::u16string& path, RegView view) {
  std::vector<std::u16string> names;
  const Status status = registry.EnumSubKeys(root, path, view, names);
  if (status != Status::Ok) return status;
  for (const std::u16string& name : names) {
    const Status below = Deletable(registry, root, path + u"\\" + name, view);
    if (below != Status::Ok) return below;
  }
  return Status::Ok;
}

}  // namespace

Status FakeRegistryWriter::DeleteKeyTree(RegRoot root, std::u16string_view path, RegView view) {
  std::u16string key(path);
  while (!key.empty() && key.back() == u'\\') key.pop_back();
  if (key.empty()) return Status::AccessDenied;
  const Status status = Deletable(FRegistry, root, key, view);
  if (status != Status::Ok) return status;
  FRegistry.DeleteKey(root, key, view);
  return Status::Ok;
}

Status FakeRegistryWriter::DeleteValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name) {
  RegValue value;
  const Status status = FRegistry.ReadValue(root, path, view, name, value);
  if (status != Status::Ok) return status;
  FRegistry.DeleteValue(root, path, name, view);
  return Status::Ok;
}

}  // namespace platform

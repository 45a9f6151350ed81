#include "platform/fake/FakeRegistry.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/fake/NameRules.h"

namespace platform {

namespace {

bool StartsWithFolded(const std::vector<std::u16string>& parts, std::initializer_list<std::u16string_view> prefix) {
  if (parts.size() < prefix.size()) return false;
  size_t i = 0;
  for (auto p : prefix)
    if (!SameName(parts[i++], p)) return false;
  return true;
}

}  // namespace

struct FakeRegistry::Key {
  std::u16string name;
  bool denied = false;
  // A link key: opening it (or a path through it) goes on at the target, in the 64-bit view.
  std::optional<std::pair<RegRoot, std::u16string>> link;
  std::map<std::u16string, std::unique_ptr<Key>> subkeys;  // by folded name, so enumeration is sorted
  std::vector<RegValue> values;                             // in creation order, as Windows keeps them
  std::unordered_map<std::u16string, size_t> valueAt;       // folded name -> index in values

  RegValue* FindValue(std::u16string_view name) {
    const auto it = valueAt.find(FoldName(name));
    return it == valueAt.end() ? nullptr : &values[it->second];
  }
};

FakeRegistry::FakeRegistry() = default;
FakeRegistry::~FakeRegistry() = default;

std::u16string FakeRegistry::ResolveView(RegRoot root, std::u16string_view path, RegView view) {
  auto parts = SplitPath(path, u"\\");
  if (view != RegView::Key64) {
    size_t insertAt = std::u16string::npos;
    if (root == RegRoot::LocalMachine && StartsWithFolded(parts, {u"Software"}) &&
        !StartsWithFolded(parts, {u"Software", u"Classes"}) && !StartsWithFolded(parts, {u"Software", u"Wow6432Node"}))
      insertAt = 1;
    else if (root == RegRoot::LocalMachine && StartsWithFolded(parts, {u"Software", u"Classes", u"CLSID"}))
      insertAt = 2;
    else if (root == RegRoot::ClassesRoot && StartsWithFolded(parts, {u"CLSID"}))
      insertAt = 0;
    if (insertAt != std::u16string::npos) parts.insert(parts.begin() + insertAt, u"Wow6432Node");
  }
  std::u16string out;
  for (auto& p : parts) {
    if (!out.empty()) out += u'\\';
    out += p;
  }
  return out;
}

FakeRegistry::Key* FakeRegistry::Find(RegRoot root, std::u16string_view path, RegView view, Status& status) {
  auto it = FRoots.find(root);
  if (it == FRoots.end()) it = FRoots.emplace(root, std::make_unique<Key>()).first;
  Key* key = it->second.get();
  const std::vector<std::u16string> parts = SplitPath(ResolveView(root, path, view), u"\\");
  for (size_t i = 0; i < parts.size(); ++i) {
    if (key->denied) {
      status = Status::AccessDenied;
      return nullptr;
    }
    auto sub = key->subkeys.find(FoldName(parts[i]));
    if (sub == key->subkeys.end()) {
      status = Status::NotFound;
      return nullptr;
    }
    key = sub->second.get();
    if (key->link && ++FLinkHops <= 16) {
      std::u16string rest = key->link->second;
      for (size_t j = i + 1; j < parts.size(); ++j) rest += u"\\" + parts[j];
      Key* target = Find(key->link->first, rest, RegView::Key64, status);
      --FLinkHops;
      return target;
    }
  }
  status = key->denied ? Status::AccessDenied : Status::Ok;
  return key->denied ? nullptr : key;
}

FakeRegistry::Key* FakeRegistry::Create(RegRoot root, std::u16string_view path, RegView view) {
  auto& slot = FRoots[root];
  if (!slot) slot = std::make_unique<Key>();
  Key* key = slot.get();
  for (auto& part : SplitPath(ResolveView(root, path, view), u"\\")) {
    auto& sub = key->subkeys[FoldName(part)];
    if (!sub) {
      sub = std::make_unique<Key>();
      sub->name = part;
    }
    key = sub.get();
  }
  return key;
}

Status FakeRegistry::KeyExists(RegRoot root, std::u16string_view path, RegView view) {
  Status status;
  Find(root, path, view, status);
  return status;
}

Status FakeRegistry::EnumSubKeys(RegRoot root, std::u16string_view path, RegView view,
                                 std::vector<std::u16string>& names) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key) return status;
  for (auto& [folded, sub] : key->subkeys) names.push_back(sub->name);
  return Status::Ok;
}

Status FakeRegistry::EnumValues(RegRoot root, std::u16string_view path, RegView view, std::vector<RegValue>& values) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key) return status;
  values.insert(values.end(), key->values.begin(), key->values.end());
  return Status::Ok;
}

Status FakeRegistry::ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                               RegValue& value) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key) return status;
  const RegValue* found = key->FindValue(name);
  if (!found) return Status::NotFound;
  value = *found;
  return Status::Ok;
}

void FakeRegistry::CreateKey(RegRoot root, std::u16string_view path, RegView view) { Create(root, path, view); }

void FakeRegistry::SetValue(RegRoot root, std::u16string_view path, RegValue value, RegView view) {
  Key* key = Create(root, path, view);
  // Many values to a key (a large import) must not cost a walk of the key's values each.
  const auto [at, added] = key->valueAt.try_emplace(FoldName(value.name), key->values.size());
  if (added)
    key->values.push_back(std::move(value));
  else
    key->values[at->second] = std::move(value);
}

void FakeRegistry::DeleteKey(RegRoot root, std::u16string_view path, RegView view) {
  auto parts = SplitPath(ResolveView(root, path, view), u"\\");
  if (parts.empty()) return;
  auto leaf = FoldName(parts.back());
  parts.pop_back();
  std::u16string parent;
  for (auto& p : parts) parent += (parent.empty() ? u"" : u"\\") + p;
  Status status;
  if (Key* key = Find(root, parent, RegView::Key64, status)) key->subkeys.erase(leaf);
}

void FakeRegistry::DeleteValue(RegRoot root, std::u16string_view path, std::u16string_view name, RegView view) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key || key->valueAt.erase(FoldName(name)) == 0) return;
  std::erase_if(key->values, [&](const RegValue& v) { return SameName(v.name, name); });
  for (size_t i = 0; i < key->values.size(); ++i) key->valueAt[FoldName(key->values[i].name)] = i;
}

void FakeRegistry::AddLink(RegRoot root, std::u16string_view path, RegRoot targetRoot, std::u16string_view target,
                           RegView view) {
  Create(root, path, view)->link.emplace(targetRoot, std::u16string(target));
}

void FakeRegistry::DenyAccess(RegRoot root, std::u16string_view path, RegView view) {
  Create(root, path, view)->denied = true;
}

}  // namespace platform

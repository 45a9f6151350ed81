#include "platform/fake/FakeRegistry.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/fake/NameRules.h"

namespace platform {

namespace {

constexpr std::u16string_view kWow6432Node = u"Wow6432Node";

// The next non-empty element of `path` from `at`, moving `at` past it; empty after the last.
std::u16string_view NextPart(std::u16string_view path, size_t& at) {
  while (at < path.size() && path[at] == u'\\') ++at;
  const size_t start = at;
  while (at < path.size() && path[at] != u'\\') ++at;
  return path.substr(start, at - start);
}

// Where the 32-bit view puts Wow6432Node among the elements of `path`, or npos.
size_t RedirectAt(RegRoot root, std::u16string_view path, RegView view) {
  if (view == RegView::Key64) return std::u16string_view::npos;
  size_t at = 0;
  const std::u16string_view first = NextPart(path, at);
  const std::u16string_view second = NextPart(path, at);
  if (root == RegRoot::LocalMachine && SameName(first, u"Software")) {
    if (SameName(second, u"Classes")) return SameName(NextPart(path, at), u"CLSID") ? 2 : std::u16string_view::npos;
    return SameName(second, kWow6432Node) ? std::u16string_view::npos : 1;
  }
  if (root == RegRoot::ClassesRoot && SameName(first, u"CLSID")) return 0;
  return std::u16string_view::npos;
}

// The elements of a key path as a view resolves it, one at a time and without
// copies: every look-up walks one.
class ResolvedParts {
 public:
  ResolvedParts(RegRoot root, std::u16string_view path, RegView view)
      : FPath(path), FRedirectAt(RedirectAt(root, path, view)) {}
  // The next element; empty after the last.
  std::u16string_view Next() { return FIndex++ == FRedirectAt ? kWow6432Node : NextPart(FPath, FAt); }

 private:
  std::u16string_view FPath;
  size_t FRedirectAt;
  size_t FAt = 0;
  size_t FIndex = 0;
};

}  // namespace

struct FakeRegistry::Key {
  std::u16string name;
  bool denied = false;
  // A link key: opening it (or a path through it) goes on at the target, in the 64-bit view.
  std::optional<std::pair<RegRoot, std::u16string>> link;
  // By folded name, so enumeration is sorted.
  std::map<std::u16string, std::unique_ptr<Key>, FoldedNameLess> subkeys;
  std::vector<RegValue> values;  // in creation order, as Windows keeps them
  std::unordered_map<std::u16string, size_t, FoldedNameHash, FoldedNameEqual> valueAt;  // folded name -> index in values

  RegValue* FindValue(std::u16string_view name) {
    const auto it = valueAt.find(name);
    return it == valueAt.end() ? nullptr : &values[it->second];
  }
};

FakeRegistry::FakeRegistry() = default;
FakeRegistry::~FakeRegistry() = default;

std::u16string FakeRegistry::ResolveView(RegRoot root, std::u16string_view path, RegView view) {
  std::u16string out;
  ResolvedParts parts(root, path, view);
  for (std::u16string_view part = parts.Next(); !part.empty(); part = parts.Next()) {
    if (!out.empty()) out += u'\\';
    out += part;
  }
  return out;
}

FakeRegistry::Key* FakeRegistry::Find(RegRoot root, std::u16string_view path, RegView view, Status& status) {
  auto it = FRoots.find(root);
  if (it == FRoots.end()) it = FRoots.emplace(root, std::make_unique<Key>()).first;
  Key* key = it->second.get();
  ResolvedParts parts(root, path, view);
  for (std::u16string_view part = parts.Next(); !part.empty(); part = parts.Next()) {
    if (key->denied) {
      status = Status::AccessDenied;
      return nullptr;
    }
    auto sub = key->subkeys.find(part);
    if (sub == key->subkeys.end()) {
      status = Status::NotFound;
      return nullptr;
    }
    key = sub->second.get();
    if (key->link && FLinkHops < 16) {
      ++FLinkHops;
      std::u16string rest = key->link->second;
      for (std::u16string_view more = parts.Next(); !more.empty(); more = parts.Next()) {
        rest += u'\\';
        rest += more;
      }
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
  ResolvedParts parts(root, path, view);
  for (std::u16string_view part = parts.Next(); !part.empty(); part = parts.Next()) {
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

Status FakeRegistry::EnumSubKeyNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key) return status;
  for (auto& [folded, sub] : key->subkeys) names.push_back(sub->name);
  return Status::Ok;
}

Status FakeRegistry::EnumValues(RegRoot root, std::u16string_view path, RegView view, std::vector<RegValue>& values) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key) {
    values.clear();
    return status;
  }
  values.assign(key->values.begin(), key->values.end());
  return Status::Ok;
}

Status FakeRegistry::EnumValueNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) {
  Status status;
  Key* key = Find(root, path, view, status);
  if (!key) return status;
  for (const RegValue& value : key->values) names.push_back(value.name);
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

#pragma once
// An in-memory registry with both views. The 32-bit view of the redirected
// subtrees (HKLM\Software, HKCR\CLSID and friends) lives under Wow6432Node of
// the 64-bit view, as on 64-bit Windows; Default is the 32-bit view, as for our
// 32-bit process. Not safe across threads: tests build it and hand it to one
// thread at a time.
#include <map>
#include <memory>

#include "platform/Registry.h"

namespace platform {

class FakeRegistry : public Registry {
 public:
  FakeRegistry();
  ~FakeRegistry() override;

  Status KeyExists(RegRoot root, std::u16string_view path, RegView view) override;
  Status EnumSubKeys(RegRoot root, std::u16string_view path, RegView view,
                     std::vector<std::u16string>& names) override;
  Status EnumSubKeyNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) override;
  Status EnumValues(RegRoot root, std::u16string_view path, RegView view,
                    std::vector<RegValue>& values) override;
  Status EnumValueNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) override;
  Status ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                   RegValue& value) override;

  // Building the machine.
  void CreateKey(RegRoot root, std::u16string_view path, RegView view = RegView::Key64);
  void SetValue(RegRoot root, std::u16string_view path, RegValue value, RegView view = RegView::Key64);
  void DeleteValue(RegRoot root, std::u16string_view path, std::u16string_view name, RegView view = RegView::Key64);
  void DeleteKey(RegRoot root, std::u16string_view path, RegView view = RegView::Key64);
  // A link key at `path`: reading it, or through it, reads the target's key in
  // the 64-bit view; deleting it (DeleteKey, the writer's tree delete) takes
  // the link alone.
  void AddLink(RegRoot root, std::u16string_view path, RegRoot targetRoot, std::u16string_view target,
               RegView view = RegView::Key64);
  // Opening the key (or anything below it) answers AccessDenied.
  void DenyAccess(RegRoot root, std::u16string_view path, RegView view = RegView::Key64);
  // The path in the 64-bit view that `view` resolves `path` to.
  static std::u16string ResolveView(RegRoot root, std::u16string_view path, RegView view);

 private:
  struct Key;
  Key* Find(RegRoot root, std::u16string_view path, RegView view, Status& status);
  Key* Create(RegRoot root, std::u16string_view path, RegView view);
  std::map<RegRoot, std::unique_ptr<Key>> FRoots;
  int FLinkHops = 0;
};

}  // namespace platform

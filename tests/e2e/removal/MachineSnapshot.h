#pragma once
// What a removal may change, seen whole: every folder and file under a folder
// and every key and value under a registry key, read through the platform seam
// before and after, and the entries that differ between the two.
#include <algorithm>
#include <map>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"
#include "platform/Machine.h"

namespace e2e {

// An entry's path ("C:\\a\\b", "HKLM\\SOFTWARE\\k", "HKLM\\SOFTWARE\\k\\:value") and what it holds.
// One thread.
class MachineSnapshot {
 public:
  // `skipped`: folders (lower case, no trailing backslash) whose contents change on their own.
  void AddFolderTree(TextView folder, const std::vector<Text>& skipped) {
    std::vector<platform::FileEntry> entries;
    (void)platform::Current().files().ListFolder(folder, u"*", entries);
    for (const platform::FileEntry& e : entries) {
      const Text path = Text(folder) + u"\\" + e.name;
      if (std::find(skipped.begin(), skipped.end(), FastLowerCase(path)) != skipped.end()) continue;
      FEntries[path] = e.IsDirectory() ? Text(u"folder") : u"file of " + IntToStr(static_cast<int64_t>(e.size));
      if (e.IsDirectory() && (e.attributes & platform::attr::ReparsePoint) == 0) AddFolderTree(path, skipped);
    }
  }

  void AddKeyTree(platform::RegRoot root, TextView rootName, TextView key) {
    AddKey(root, Text(rootName) + u"\\" + Text(key), key);
  }

  template <typename Pred>
  std::vector<Text> PathsWhere(Pred pred) const {
    std::vector<Text> paths;
    for (const auto& entry : FEntries)
      if (pred(TextView(entry.first))) paths.push_back(entry.first);
    return paths;
  }

  // The paths whose entry was added, removed or changed.
  std::vector<Text> DifferencesFrom(const MachineSnapshot& before) const {
    std::vector<Text> changed;
    for (const auto& [path, what] : FEntries)
      if (auto it = before.FEntries.find(path); it == before.FEntries.end() || it->second != what)
        changed.push_back(path);
    for (const auto& [path, what] : before.FEntries)
      if (!FEntries.count(path)) changed.push_back(path);
    return changed;
  }

 private:
  void AddKey(platform::RegRoot root, const Text& shownPath, TextView key) {
    platform::Registry& registry = platform::Current().registry();
    FEntries[shownPath] = u"key";
    std::vector<platform::RegValue> values;
    (void)registry.EnumValues(root, key, platform::RegView::Key64, values);
    for (const platform::RegValue& v : values) FEntries[shownPath + u"\\:" + v.name] = Described(v);
    std::vector<std::u16string> subKeys;
    (void)registry.EnumSubKeys(root, key, platform::RegView::Key64, subKeys);
    for (const std::u16string& name : subKeys) AddKey(root, shownPath + u"\\" + name, Text(key) + u"\\" + name);
  }

  static Text Described(const platform::RegValue& v) {
    Text text = IntToStr(static_cast<int64_t>(v.type)) + u":" + v.text;
    for (const std::u16string& s : v.strings) text += u"|" + s;
    text += u"#" + IntToStr(static_cast<int64_t>(v.number)) + u"#";
    for (const uint8_t b : v.bytes) text += static_cast<char16_t>(u'a' + b % 16) + Text(1, u'a' + b / 16);
    return text;
  }

  std::map<Text, Text> FEntries;
};

}  // namespace e2e

#include "engine/knowledge/paths/RegistryNotation.h"

#include <array>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

using platform::RegRoot;

namespace {

constexpr TextView ValueSeparator = u"\\ :";

struct RootPrefix {
  TextView prefix;
  RegRoot root;
};

// Tried from top to bottom; the first prefix the key begins with decides.
constexpr std::array<RootPrefix, 5> RootPrefixes = {{
    {u"hkey_local", RegRoot::LocalMachine},
    {u"hkey_current_u", RegRoot::CurrentUser},
    {u"hkey_classes", RegRoot::ClassesRoot},
    {u"hkey_users", RegRoot::Users},
    {u"hkey_current_c", RegRoot::CurrentConfig},
}};

void AddDiagMessage(TextView prefix, TextView input) {
  if (GLOB_DiagMessages == nullptr) return;
  Text line(prefix);
  line += input;
  GLOB_DiagMessages->Add(std::move(line));
}

// 1-based position of the first "\ :", 0 for none.
// Found by its colon, rarer in keys than their backslashes.
int32_t ValueSeparatorPos(TextView text) {
  static_assert(ValueSeparator.size() == 3 && ValueSeparator[2] == u':');
  static constexpr TUnitSet<1> kColon({u':'});
  const size_t colon = UnitScan::FirstWhere(kColon, text, 2, [&](size_t i) {
    return text[i - 1] == ValueSeparator[1] && text[i - 2] == ValueSeparator[0];
  });
  return colon == TextView::npos ? 0 : static_cast<int32_t>(colon - 2) + 1;
}

int32_t FirstBackslashPos(TextView text) {
  const size_t at = text.find(u'\\');
  return at == TextView::npos ? 0 : static_cast<int32_t>(at) + 1;
}

Text WithTrailingBackslash(Text text) {
  if (text.empty() || text.back() != u'\\') text += u'\\';
  return text;
}

// The path after the first "\" (at `backslash`), without a value part.
TextView SubKeyViewAfter(TextView key, int32_t backslash) {
  TextView sub = TrimmedView(key.substr(static_cast<size_t>(backslash)));
  const int32_t separator = ValueSeparatorPos(sub);
  if (separator > 0) sub = TrimmedView(sub.substr(0, static_cast<size_t>(separator) - 1));
  return sub;
}

// `sub` ending in "\", written in `out` once, with room for the closing "\":
// a key is split for every subkey listing.
void AssignSubKey(TextView sub, Text& out) {
  out.clear();
  if (sub.empty()) return;
  out.reserve(sub.size() + 1);
  out.assign(sub);
  if (out.back() != u'\\') out += u'\\';
}

Text SubKeyAfter(TextView key, int32_t backslash) {
  Text out;
  AssignSubKey(SubKeyViewAfter(key, backslash), out);
  return out;
}

// The root of `key` (a key without one is noted) and its sub key as a view,
// not yet closed by a "\"; empty when it has none.
TextView RootAndSubKeyView(TextView key, std::optional<RegRoot>& rootKey) {
  rootKey = GetRootKeyFromStr(key);
  if (!rootKey) {
    AddDiagMessage(u"SplitRegistryKey Invalid Key: ", key);
    return TextView();
  }
  const int32_t backslash = FirstBackslashPos(key);
  if (backslash <= 2) return TextView();
  return SubKeyViewAfter(key, backslash);
}

}  // namespace

bool IsPerUserRoot(RegRoot root) { return root == RegRoot::CurrentUser || root == RegRoot::Users; }

std::optional<RegRoot> GetRootKeyFromStr(TextView key) {
  for (const RootPrefix& entry : RootPrefixes) {
    if (FastStartsText(entry.prefix, key)) return entry.root;
  }
  return std::nullopt;
}

void SplitRegistryKey(TextView key, std::optional<RegRoot>& rootKey, Text& subKey) {
  subKey.clear();
  AssignSubKey(RootAndSubKeyView(key, rootKey), subKey);
}

TextView SplitRegistryKeyView(TextView key, std::optional<RegRoot>& rootKey, Text& room) {
  const TextView sub = RootAndSubKeyView(key, rootKey);
  if (sub.empty() || sub.back() == u'\\') return sub;
  AssignSubKey(sub, room);
  return room;
}

void SplitRegistryKey(TextView item, Text& key, Text& valueName) {
  key.clear();
  valueName.clear();
  const int32_t separator = ValueSeparatorPos(item);
  if (separator < 5) {
    AddDiagMessage(u"SplitRegistryKey Invalid Input: ", item);
    return;
  }
  key = Trim(Copy(item, 1, separator));
  valueName = CopyFrom(item, separator + 4);
  if (valueName == u"@") valueName.clear();
}

bool IsRegValueItem(TextView item) { return ValueSeparatorPos(item) > 0; }

bool SplitRegistryItem(TextView item, RegRoot& root, Text& subKey, Text& valueName) {
  std::optional<RegRoot> found;
  // The key is split where it stands; a key without a root is noted as
  // GetKeyFromRegEntry writes it.
  const TextView key = KeyViewOfRegEntry(item);
  if (GetRootKeyFromStr(key))
    SplitRegistryKey(key, found, subKey);
  else
    SplitRegistryKey(GetKeyFromRegEntry(item), found, subKey);
  valueName.assign(EntryNameViewOfRegEntry(item));
  if (valueName == u"@") valueName.clear();
  if (found) root = *found;
  return found.has_value();
}

TextView KeyViewOfRegEntry(TextView item) {
  const int32_t separator = ValueSeparatorPos(item);
  return TrimmedView(separator > 0 ? item.substr(0, static_cast<size_t>(separator) - 1) : item);
}

Text GetKeyFromRegEntry(TextView item) { return WithTrailingBackslash(Text(KeyViewOfRegEntry(item))); }

TextView EntryNameViewOfRegEntry(TextView item) {
  const int32_t separator = ValueSeparatorPos(item);
  if (separator < 3) return TextView();
  return TrimmedView(ViewFrom(item, separator + static_cast<int32_t>(ValueSeparator.size())));
}

Text GetEntryNameFromRegEntry(TextView item) { return Text(EntryNameViewOfRegEntry(item)); }

Text GetSubKeyFromKey(TextView key) {
  const int32_t backslash = FirstBackslashPos(key);
  if (backslash < 3) return Text();
  return SubKeyAfter(key, backslash);
}

Text GetRootKeyNameFromKey(TextView key, bool withUserSid) {
  const int32_t backslash = FirstBackslashPos(key);
  if (backslash == 0) return Text();
  int32_t end = backslash;
  if (withUserSid && FastStartsText(u"hkey_users", key)) {
    const size_t next = key.find(u'\\', static_cast<size_t>(backslash));
    end = next == TextView::npos ? Length(key) + 1 : static_cast<int32_t>(next) + 1;
  }
  Text root = FastTrimLowerCase(Copy(key, 1, end - 1));
  if (!root.empty() && root.back() == u'\\') root.pop_back();  // "hkey_users\" without a SID
  return root;
}

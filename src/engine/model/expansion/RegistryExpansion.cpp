// Registry key and value expansion: the same key under every hive, its
// Wow6432Node and Program Files twins, class registrations that mirror a
// "Software\Classes" key, class keys that name the program, numbered
// families, the program's keys under "Software", and the paths its values name.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/knowledge/facts/RegItemReading.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/knowledge/items/OtherAppsData.h"
#include "engine/model/expansion/ExistingPaths.h"
#include "engine/model/expansion/NameElemMatch.h"
#include "engine/model/record/App.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kRegClassesRoot = u"HKEY_CLASSES_ROOT\\";
// The leading backslash belongs to the key, the rest separates it from the value name.
constexpr TextView kRegValueSeparator = u"\\ : ";
constexpr int32_t kRegMaxFamilyElem = 8;
constexpr int32_t kRegFamilySize = 100;
constexpr int32_t kRegMinRegValuePath = 4;
const Text kRegRFamilyMarkers[] = {u"HKEY_CLASSES_ROOT\\.r01\\", u"HKEY_CLASSES_ROOT\\.r10\\", u"HKEY_CLASSES_ROOT\\.r15\\",
                                u"HKEY_CLASSES_ROOT\\.r20\\", u"HKEY_CLASSES_ROOT\\.r25\\"};
constexpr int32_t kRegRFamilyQuorum = 3;

bool RegInNormalScan() { return GLOB_ScanMode == TScanMode::smNormal; }

// `text` with its first `oldText` (ignoring case) replaced; unchanged without one.
Text RegReplaceFirst(TextView text, TextView oldText, TextView newText) {
  const int32_t pos = FastPosText(oldText, text);
  if (pos <= 0) return Text(text);
  return Copy(text, 1, pos - 1) + Text(newText) + CopyFrom(text, pos + Length(oldText));
}

// The key's path below its root (a user hive's root includes the SID).
Text RegBelowRoot(TextView key) {
  const Text root = GetRootKeyNameFromKey(key, true);
  Text rest = Trim(CopyFrom(key, Length(root) + 1));
  while (!rest.empty() && rest[0] == u'\\') rest.erase(0, 1);
  return rest;
}

// Switches a key between the plain and the Wow6432Node view, in whichever direction applies:
// "...\Software\Acme\" and "...\software\wow6432node\Acme\" lead to each other. Without
// "\software\" the key comes back unchanged.
Text RegWow6432Twin(TextView key) {
  if (FastContainsText(u"\\wow6432node\\", key)) return RegReplaceFirst(key, u"\\wow6432node\\", u"\\");
  return RegReplaceFirst(key, u"\\software\\", u"\\software\\wow6432node\\");
}

Text RegProgramFilesTwin(TextView text) {
  // The longer form must be tested first: "\program files" also begins "\program files (x86)", and
  // replacing that would give "(x86)" twice.
  if (FastContainsText(u"\\program files (x86)", text)) return RegReplaceFirst(text, u"\\program files (x86)", u"\\program files");
  return RegReplaceFirst(text, u"\\program files", u"\\program files (x86)");
}

Text RegAfterFirstBackslash(TextView text) {
  const size_t slash = text.find(u'\\');
  return slash == TextView::npos ? Text() : Text(text.substr(slash + 1));
}

Text RegClassesWowTwin(TextView key) {
  if (FastStartsText(u"hkey_classes_root\\wow6432node\\", key)) return RegReplaceFirst(key, u"\\wow6432node\\", u"\\");
  // Whatever stands before the first backslash is dropped, so the key must begin with
  // HKEY_CLASSES_ROOT, which the callers test.
  return u"hkey_classes_root\\wow6432node\\" + RegAfterFirstBackslash(key);
}

// A candidate the scan already found missing is never tested again.
void RegTryCandidate(TextView candidate, TStringList& result) {
  if (GLOB_NoExpandExists->Exists(candidate)) return;
  if (RegPathExistsCached(candidate)) {
    result.Add(Text(candidate));
  } else {
    GLOB_NoExpandExists->Add(candidate);
  }
}

Text RegFirstElementBelowRoot(TextView item) {
  // Expects an item under HKEY_CLASSES_ROOT, because the root is cut by length and not compared.
  Text rest = CopyFrom(item, Length(kRegClassesRoot) + 1);
  const int32_t slash = FastPosText(u"\\", rest);
  return slash > 0 ? Copy(rest, 1, slash - 1) : rest;
}

}  // namespace

// Proposes the places where the same key may exist a second time: under the other hives, in the
// other Wow6432Node view and under the other Program Files name. Each pass has its own mark, so a
// key handled by one is still open to the next. RegTryCandidate tests existence only; ownership is
// not judged here.
void TApp::ExpandData_RegKeys(const TStringList& items, TStringList& result) {
  if (!RegInNormalScan()) return;
  for (const Text& key : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!ExpandMark(u"edrk1", key)) continue;
    const Text rest = RegBelowRoot(key);
    if (rest.empty()) continue;
    // The hive of the key does not matter: "HKEY_LOCAL_MACHINE\Software\Acme\" is tried below the
    // user roots as well.
    for (const Text& root : *GLOB_AllUserRootKeys) {
      const Text c = root + u"\\" + rest;
      if (!FastSameText(c, key)) RegTryCandidate(c, result);
    }
  }
  for (const Text& key : items) {
    if (!ExpandData_HasTimeLeft()) return;
    // ExpandMark comes last, so a key is marked only when this pass really handles it.
    if (FastContainsText(u"\\software\\", key) && ExpandMark(u"edrk2", key)) RegTryCandidate(RegWow6432Twin(key), result);
  }
  for (const Text& key : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (FastStartsText(u"hkey_classes_root\\", key) && !FastStartsText(u"hkey_classes_root\\wow6432node\\", key) &&
        ExpandMark(u"edrk3", key))
      RegTryCandidate(RegClassesWowTwin(key), result);
  }
  for (const Text& key : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (FastContainsText(u"\\program files", key) && ExpandMark(u"edrk4", key))
      RegTryCandidate(RegProgramFilesTwin(key), result);
  }
}

// Does for value items what ExpandData_RegKeys does for keys. Key and value name are split for the
// Wow6432Node twins, so a path inside the name is not rewritten in place of the key.
void TApp::ExpandData_RegEntries(const TStringList& items, TStringList& result) {
  if (!RegInNormalScan()) return;
  for (const Text& entry : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!ExpandMark(u"edre1", entry)) continue;
    const Text rest = RegBelowRoot(entry);
    if (rest.empty()) continue;
    for (const Text& root : *GLOB_AllUserRootKeys) {
      const Text c = root + u"\\" + rest;
      if (!FastSameText(c, entry)) RegTryCandidate(c, result);
    }
  }
  for (const Text& entry : items) {
    if (!ExpandData_HasTimeLeft()) return;
    const int32_t sep = FastPosText(kRegValueSeparator, entry);
    if (sep <= 0) continue;
    const Text key = Copy(entry, 1, sep);
    const Text name = CopyFrom(entry, sep + Length(kRegValueSeparator));
    if (FastContainsText(u"\\software\\", entry) && ExpandMark(u"edre2", entry))
      RegTryCandidate(RegWow6432Twin(key) + u" : " + name, result);
    if (FastStartsText(u"hkey_classes_root\\", entry) && ExpandMark(u"edre3", entry))
      RegTryCandidate(RegClassesWowTwin(key) + u" : " + name, result);
  }
  for (const Text& entry : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (FastContainsText(u"\\program file", entry) && ExpandMark(u"edre4", entry))
      RegTryCandidate(RegProgramFilesTwin(entry), result);
  }
}

void TApp::ExpandData_RegKeys_Classes(const TStringList& items, TStringList& result) {
  ExpandData_RegKeys_Classes_m1(items, result);
  ExpandData_RegKeys_Classes_m2(items, result);
  ExpandData_RegKeys_Classes_m3(items, result);
  ExpandData_RegKeys_Classes_m4(items, result);
}

// Looks up each "Software\Classes" key under HKEY_CLASSES_ROOT, where Windows shows the same
// registrations merged, and then in the other Wow6432Node view. A mirror must both exist and pass
// IsPathOfApp, and its origin is recorded in FAllDataEx under the lower-case path.
void TApp::ExpandData_RegKeys_Classes_m1(const TStringList& items, TStringList& result) {
  if (!RegInNormalScan()) return;
  auto accept = [&](const Text& c, TextView record, const Text& item) {
    result.Add(c);
    FAllDataEx.AddValue(FastLowerCase(c), Text(record) + item);
  };
  for (const Text& item : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (FastStartsText(kRegClassesRoot, item) ||
        !(FastContainsText(u"\\Software\\Classes\\", item) || FastContainsText(u"\\Software\\Wow6432node\\Classes\\", item)) ||
        !ExpandMark(u"edrcm1", item))
      continue;
    // From the backslash before the class path on, so that a leading "Classes\" goes too.
    const int32_t software = FastPosText(u"\\software\\", item);
    // "\software\" is ten characters, so adding 9 lands on its closing backslash:
    // "HKEY_CURRENT_USER\Software\Classes\Acme.Doc\" gives "\Classes\Acme.Doc\", then
    // "\Acme.Doc\", and the next line drops the first backslash.
    const Text below = ReplaceTextIgnoreCase(CopyFrom(item, software + 9), u"\\classes\\", u"\\");
    const Text c = Text(kRegClassesRoot) + CopyFrom(below, 2);
    // A mirror is proposed only when it is there: a missing one would still be
    // recorded as the program's.
    if (IsPathOfApp(c) && RegPathExistsCached(c)) accept(c, u"TApp.ExpandData_RegKeys_Classes_m1-1: ", item);
    // The other view is tried whether or not `c` itself was accepted.
    if (FastContainsText(u"\\wow6432node\\", c)) {
      const Text plain = ReplaceTextIgnoreCase(c, u"\\Wow6432node\\", u"\\");
      if (RegPathExistsCached(plain) && IsPathOfApp(plain))
        accept(plain, u"TApp.ExpandData_RegKeys_Classes_m1-3: ", item);
    } else {
      const Text wow = RegReplaceFirst(c, kRegClassesRoot, u"HKEY_CLASSES_ROOT\\Wow6432node\\");
      if (RegPathExistsCached(wow) && IsPathOfApp(wow)) accept(wow, u"TApp.ExpandData_RegKeys_Classes_m1-2: ", item);
    }
  }
}

// Lifts each class item to its top class key and keeps those that belong to the program. The first
// loop collects them in a sorted list without duplicates, so that several items below one class
// cost a single RegKeyHasOtherAppsData test in the second loop. `result` is filled only after that
// test.
void TApp::ExpandData_RegKeys_Classes_m2(const TStringList& items, TStringList& result) {
  if (!RegInNormalScan()) return;
  TStringList found = SortedUniqueList();
  for (const Text& item : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastStartsText(kRegClassesRoot, item) || !ExpandMark(u"edrcm2", item)) continue;
    const Text e = RegFirstElementBelowRoot(item);
    if (Length(e) <= 1 || (GLOB_BuiltinClassWords != nullptr && GLOB_BuiltinClassWords->Exists(FastLowerCase(e))) ||
        InvalidFuzzySoftwareSearchElems_Exists(e))
      continue;
    // "HKEY_CLASSES_ROOT\Acme.Doc\shell\open\" becomes "HKEY_CLASSES_ROOT\Acme.Doc\".
    const Text c = Text(kRegClassesRoot) + e + u"\\";
    if (!IsPathOfApp(c)) continue;
    found.Add(c);
    FAllDataEx.AddValue(FastLowerCase(c), u"TApp.ExpandData_RegKeys_Classes_m2: " + item);
  }
  const Text names[] = {FAppName, FAppNameNoVer, FAppNameNoVerEx};
  for (const Text& c : found) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!RegKeyHasOtherAppsData(platform::RegRoot::ClassesRoot, RegFirstElementBelowRoot(c), names)) result.Add(c);
  }
}

// Extends a numbered class key to its siblings, such as "Acme12" to "Acme13". A sibling is
// accepted by its data, not by its name: the text read there must hold the program's name or its
// main folder. A separate rule at the end fills up the ".r01" to ".r99" family.
void TApp::ExpandData_RegKeys_Classes_m3(const TStringList& items, TStringList& result) {
  if (!RegInNormalScan()) return;
  auto namesProgram = [&](TextView item) {
    const Text data = IsRegValueItem(item) ? ReadRegEntryValue(item) : ReadRegKeyValuesText(item);
    // Numbers of the family that hold no data drop out here.
    if (data.empty()) return false;
    return (FOwnNameFSS && FOwnNameFSS->HasMatch(data)) || (!FMainAppDir.empty() && FastContainsText(FMainAppDir, data));
  };
  Text last;
  for (const Text& item : items) {
    // Ends the search but not the method: the ".r" family below is still checked.
    if (!ExpandData_HasTimeLeft()) break;
    if (!FastStartsText(kRegClassesRoot, item)) continue;
    const Text e = RegFirstElementBelowRoot(item);
    if (e.empty() || Length(e) > kRegMaxFamilyElem || !IsDigitNd(e.back()) || !ExpandMark(u"edrcm3", item)) continue;
    last = item;
    if (!namesProgram(item)) continue;
    // Starts at the backslash after the element: "HKEY_CLASSES_ROOT\Acme12\shell\" leaves
    // "\shell\", which each sibling gets back.
    const Text tail = CopyFrom(item, Length(kRegClassesRoot) + Length(e) + 1);
    Text base = e;
    while (!base.empty() && (IsDigitNd(base.back()) || base.back() == u' ')) base.pop_back();
    for (int32_t n = 0; n < kRegFamilySize; ++n) {
      // Numbers may be padded: 7 gives "Acme7", "Acme07" and "Acme007", while 12 gives "Acme12"
      // and "Acme012".
      std::vector<Text> forms = {base + IntToStr(n), base + u"0" + IntToStr(n)};
      if (n < 10) forms.push_back(base + u"00" + IntToStr(n));
      for (const Text& form : forms) {
        const Text c = Text(kRegClassesRoot) + form + tail;
        if (IsOwnItem(c) || !namesProgram(c)) continue;
        result.Add(c);
        FAllDataEx.AddValue(FastLowerCase(c), u"TApp.ExpandData_RegKeys_Classes_m3: " + item);
      }
    }
  }
  // Three of the five marker keys must already be the program's before the rest of the family is
  // considered.
  int32_t marked = 0;
  for (const Text& marker : kRegRFamilyMarkers) marked += IsOwnItem(marker) ? 1 : 0;
  if (marked < kRegRFamilyQuorum) return;
  for (int32_t n = 1; n < kRegFamilySize; ++n) {
    const Text c = u"HKEY_CLASSES_ROOT\\.r" + Text(n < 10 ? u"0" : u"") + IntToStr(n) + u"\\";
    // Only the members that are there: the family is a guess from three of them.
    if (!RegPathExistsCached(c)) continue;
    result.Add(c);
    FAllDataEx.AddValue(FastLowerCase(c), u"TApp.ExpandData_RegKeys_Classes_m3: " + last);
  }
}

// Looks for the same class below the .DEFAULT user hive. No IsPathOfApp test is made; an existing
// mirror is taken on the strength of the item it copies.
void TApp::ExpandData_RegKeys_Classes_m4(const TStringList& items, TStringList& result) {
  if (!RegInNormalScan()) return;
  for (const Text& item : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastStartsText(kRegClassesRoot, item) || !ExpandMark(u"edrcm4", item)) continue;
    const Text c = u"HKEY_USERS\\.DEFAULT\\Software\\Classes\\" + CopyFrom(item, Length(kRegClassesRoot) + 1);
    if (IsOwnItem(c) || !RegPathExistsCached(c)) continue;
    result.Add(c);
    FAllDataEx.AddValue(FastLowerCase(c), u"TApp.ExpandData_RegKeys_Classes_m4: " + item);
  }
}

// Searches the direct subkeys of "Software", in both hives and both views, for names that hold one
// of the program's search words. Such a key becomes data, or only potential data when it or a
// parent is already added. A key that merely starts with the publisher's name is potential data
// too.
void TApp::ExpandData_via_SoftKeys() {
  if (!RegInNormalScan()) return;
  const TStringList elems = GetFuzzyNameSearchElems(false);
  if (elems.Empty()) return;
  TFastStringSearch search(elems);
  const std::pair<platform::RegRoot, TextView> roots[] = {{platform::RegRoot::LocalMachine, u"HKEY_LOCAL_MACHINE"},
                                                          {platform::RegRoot::CurrentUser, u"HKEY_CURRENT_USER"}};
  for (const auto& [root, rootName] : roots) {
    for (TextView sub : {u"Software", u"Software\\Wow6432node"}) {
      std::vector<std::u16string> names;
      if (GLOB_Registry->EnumSubKeys(root, sub, names) != platform::Status::Ok) continue;
      for (const Text& n : names) {
        if (Length(n) < 3 || FastStartsText(u"microsoft", n) ||
            (GLOB_BuiltinSkipSoftwareKeys != nullptr && GLOB_BuiltinSkipSoftwareKeys->Exists(FastLowerCase(n))))
          continue;
        const Text k = Text(rootName) + u"\\" + Text(sub) + u"\\" + n + u"\\";
        if (IsOwnItem(k)) continue;
        // A vendor's key holds the keys of all its programs: never one program's data.
        const bool vendorKey = IsSameOrPrefixElem(n, FAppPublisher) || IsSameOrPrefixElem(n, FAppPublisherEx);
        if (search.HasMatch(n) && !vendorKey && IsPathOfApp(k)) {
          if (IsPathOrParentAdded(k))
            AddPotData(k, TPathType::ptRegKey, u"ExpandData_via_SoftKeys-1");
          else
            AddDataNoBypass(k, TPathType::ptRegKey, u"ExpandData_via_SoftKeys-2");
        } else if (!FAppPublisherEx.empty() && FastStartsText(FAppPublisherEx, n)) {
          AddPotData(k, TPathType::ptRegKey, u"ExpandData_via_SoftKeys-3");
        }
      }
    }
  }
}

// Reads the text after the separator of each value item as a path and adds it when a folder or
// file on it starts with one of the program's search words.
void TApp::ExpandData_via_RegEntries() {
  if (!RegInNormalScan() || FAppType_Special_MS) return;
  TStringList elems;
  bool fetched = false;
  TStringList collected;
  const std::vector<Text> entries = FRegEntries.Strings();
  for (const Text& e : entries) {
    if (!ExpandMark(u"edvre1", e)) continue;
    const size_t sep = e.find(u"\\ :");
    if (sep == Text::npos || sep < 4) continue;
    const Text v = GetExistingDataPath(Trim(TextView(e).substr(sep + 3)));
    if (Length(v) < kRegMinRegValuePath || FastStartsText(u"c:\\windows\\", v) || IsCommonSharedDataPath(v)) continue;
    // The search words are fetched once, and only when a path has passed the filters.
    if (!fetched) {
      elems = GetFuzzyNameSearchElems(false);
      fetched = true;
    }
    if (elems.Empty()) break;
    for (const Text& elem : elems) {
      // The backslash ties the word to the start of an element: "tool" fits "c:\tools\" but not
      // "c:\mytool\".
      if (FastContainsText(u"\\" + elem, v)) {
        collected.Add(v);
        break;
      }
    }
  }
  for (const Text& path : collected) AddDataNoBypass(path, TPathType::ptNotSet, u"TApp.ExpandData_via_RegEntries");
}

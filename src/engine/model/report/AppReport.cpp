// The program's plain-text report for diagnosis, and its file.
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/facts/SystemNames.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/record/App.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kBreak = u"\r\n";

Text Flag(bool value) { return value ? u"1" : u"0"; }

// Each entry followed by a break, the first directly after the label.
void AddLines(Text& out, const TStringList& list) {
  for (const Text& entry : list) out += entry + Text(kBreak);
}

void AddValue(Text& out, TextView label, TextView value) { out += Text(label) + Text(value) + Text(kBreak); }

// Writes one form with two separate verdicts, so a form may be valid and conflicting at once:
// "abc" could give "abc [Valid: 1, Conflicting: 1]". The caller decides validity because names and
// publishers have different tests; the conflict test is the same lookup for both.
void AddForm(Text& out, TextView label, const Text& value, bool valid) {
  out += Text(label) + value + u" [Valid: " + Flag(valid) + u", Conflicting: " +
         Flag(GLOB_ConflictingElems->Exists(value)) + u"]" + Text(kBreak);
}

// An empty value gets no flag, which keeps "nothing recorded" apart from "recorded but not found",
// shown as " [0]". `isDir` picks the folder or the file lookup, and both answer from a cache.
void AddAnchor(Text& out, TextView label, const Text& value, bool isDir) {
  out += Text(label) + value;
  if (!value.empty()) out += u" [" + Flag(isDir ? DirExistsCached(value) : FileExistsCached(value)) + u"]";
  out += kBreak;
}

// Numbers of either width print in decimal, so a Dword of 0x10 reads "16". Types without a case of
// their own fall back on the value's text.
Text ValueAsText(const platform::RegValue& value) {
  switch (value.type) {
    case platform::RegType::Dword:
    case platform::RegType::Qword: return IntToStr(static_cast<int64_t>(value.number));
    case platform::RegType::MultiSz: {
      Text joined;
      // The blank goes in front of an entry only once something has been joined: {"a", "b"} gives
      // "a b", with no blank at either end.
      for (const Text& s : value.strings) joined += (joined.empty() ? u"" : u" ") + s;
      return joined;
    }
    default: return value.text;
  }
}

void AddUninstallValues(Text& out, TextView key) {
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(key, root, subKey);
  // Without a root there is no place to read from, so the report gets no UninstallKey lines at all
  // rather than seven "n/a" ones.
  if (!root) return;
  for (TextView name : {u"DisplayName", u"InstallLocation", u"InstallSource", u"Publisher", u"DisplayIcon",
                        u"UninstallString", u"QuietUninstallString"}) {
    platform::RegValue value;
    const platform::Status status = TRegistryReader().ReadValue(*root, subKey, name, value);
    // Three outcomes show differently: a value read is printed, an absent one says "n/a", and any
    // other status writes no line. A name missing from the report therefore means its read failed.
    if (status == platform::Status::Ok)
      out += u"UninstallKey." + Text(name) + u": " + ValueAsText(value) + Text(kBreak);
    else if (status == platform::Status::NotFound)
      out += u"UninstallKey." + Text(name) + u": n/a" + Text(kBreak);
  }
}

// The two outcomes end differently: "(none)" closes its own line, while a filled list is followed
// by a blank line as well.
void AddListOrNone(Text& out, TextView label, const TStringList& list) {
  if (list.Empty()) {
    out += Text(label) + u"(none)" + Text(kBreak);
    return;
  }
  out += label;
  AddLines(out, list);
  out += kBreak;
}

}  // namespace

// Not a plain dump of fields: registry values, folder listings and existence flags are looked up
// during the call, so two reports of an unchanged program can differ.
Text TApp::AsString(bool listDirContents) {
  Text out;
  AddValue(out, u"Name: ", FAppName);
  AddValue(out, u"Publisher: ", FAppPublisher);
  AddValue(out, u"AppID: ", FAppID);
  AddValue(out, u"App Type: ", AppTypeToStr(FAppType));
  AddValue(out, u"FAppTypeForced: ", AppTypeToStr(FAppTypeForced));
  AddValue(out, u"FAppTypeSetID: ", FAppTypeSetID);
  AddValue(out, u"AppType_Points_Normal: ", IntToStr(FAppType_Points_Normal));
  AddValue(out, u"AppType_Points_Leftover: ", IntToStr(FAppType_Points_Leftover));
  AddValue(out, u"FExpandAlreadyDone: ", Flag(FExpandAlreadyDone));
  AddValue(out, u"FExpandAborted: ", Flag(FExpandAborted));
  out += kBreak;
  AddValue(out, u"App Detection Source: ", FDetectionSource);
  AddValue(out, u"App IsMicrosoft: ", Flag(FAppType_Special_MS));
  AddValue(out, u"App IsAntivirusApp: ", Flag(FAppType_Special_AV));
  AddValue(out, u"App IsPotentialConflictApp: ", Flag(FAppType_Special_PC));
  out += kBreak;
  AddForm(out, u"FuzzyAppName1: ", FFuzzyAppName1, IsValidAppName(FFuzzyAppName1));
  AddForm(out, u"FuzzyAppName2: ", FFuzzyAppName2, IsValidAppName(FFuzzyAppName2));
  AddForm(out, u"FuzzyAppPublisher1: ", FFuzzyAppPublisher1, IsValidAppPublisher(FFuzzyAppPublisher1));
  AddForm(out, u"FuzzyAppPublisher2: ", FFuzzyAppPublisher2, IsValidAppPublisher(FFuzzyAppPublisher2));
  out += kBreak;
  AddForm(out, u"NameNoVersion: ", FAppNameNoVer, IsValidAppName(FAppNameNoVer));
  AddForm(out, u"NameNoVersionEx: ", FAppNameNoVerEx, IsValidAppName(FAppNameNoVerEx));
  // The publisher was already printed near the top; here it comes with its verdicts, for
  // comparison with the shortened forms.
  AddForm(out, u"Publisher: ", FAppPublisher, IsValidAppPublisher(FAppPublisher));
  AddForm(out, u"PublisherEx: ", FAppPublisherEx, IsValidAppPublisher(FAppPublisherEx));
  out += kBreak;
  AddValue(out, u"FPackageName1: ", FPackageName1);
  AddValue(out, u"FPackageName2: ", FPackageName2);
  AddValue(out, u"FPackageName3: ", FPackageName3);
  AddValue(out, u"FPackageName4: ", FPackageName4);
  AddValue(out, u"Appx Uninstall String: ", FUninstalStringAppx);
  out += kBreak;
  AddAnchor(out, u"MainAppDir: ", FMainAppDir, true);
  AddAnchor(out, u"MainExeFile: ", FMainExeFile, false);
  AddAnchor(out, u"MainShortcut: ", FMainShortcut, false);
  AddAnchor(out, u"MainShortcutTarget: ", FMainShortcutTarget, false);
  AddValue(out, u"UninstallKey: ", FUninstallRegKey);
  AddValue(out, u"UninstalExe: ", FUninstallerExe);
  AddValue(out, u"UninstalString: ", FUninstallString);
  out += kBreak;
  if (!FUninstallRegKey.empty()) AddUninstallValues(out, FUninstallRegKey);
  out += Text(kBreak) + Text(kBreak);
  // The removed data may not have been created; a null pointer is reported just as an empty set
  // is.
  const TStringList removed = FRemovedData ? FRemovedData->GetKeys() : TStringList();
  if (removed.Empty()) {
    out += u"Removed Data: (none)" + Text(kBreak) + Text(kBreak);
  } else {
    out += u"Removed Data: " + Text(kBreak);
    AddLines(out, removed);
    out += Text(kBreak) + Text(kBreak);
  }
  AddValue(out, u"Path Count: ", IntToStr(GetPathCount()));
  AddValue(out, u"Pot Dir Count: ", IntToStr(FPotData_DIR.Count()));
  AddValue(out, u"Pot Key Count: ", IntToStr(FPotData_KEY.Count()));
  AddValue(out, u"Pot File Count: ", IntToStr(FPotData_FILE.Count()));
  AddValue(out, u"Pot Entry Count: ", IntToStr(FPotData_ENTRY.Count()));
  out += kBreak;
  out += u"Paths: ";
  AddLines(out, GetAllAddedData(false));
  // After a filled list this adds a blank line; after an empty one it ends the label's own line,
  // which AddLines left open.
  out += kBreak;
  TStringList potential;
  // Both settings come before the first AddStrings so that they hold for every entry added. A path
  // present in two of the four lists is then shown once, and this list can be shorter than the sum
  // of the Pot counts above.
  potential.SetSorted(true);
  potential.SetDuplicates(TDuplicates::dupIgnore);
  for (const TItemList* list : {&FPotData_KEY, &FPotData_DIR, &FPotData_ENTRY, &FPotData_FILE})
    potential.AddStrings(list->ToStringList());
  out += u"Potential Paths: ";
  AddLines(out, potential);
  out += kBreak;
  // With no main folder both headings are left out, so "(none)" below means a folder was recorded
  // and the listing came back empty.
  if (!FMainAppDir.empty()) {
    AddListOrNone(out, u"MainAppDir exe files: ", ListDirFiles(FMainAppDir, u"*.exe", true));
    AddListOrNone(out, u"MainAppDir subdir: ", ListSubDirs(FMainAppDir, true));
  }
  const TStringList elems = GetFuzzyNameSearchElems(true);
  out += Text(kBreak) + Text(kBreak) + u"Fuzzy Elements: " + Text(kBreak);
  AddLines(out, elems);
  out += kBreak;
  for (const Text& e : elems) {
    // One flag answers for both Program Files folders: it is 1 as soon as either exists, and each
    // element gets a single line.
    const bool exists = DirExistsCached(u"c:\\program files\\" + e + u"\\") ||
                        DirExistsCached(u"c:\\program files (x86)\\" + e + u"\\");
    out += u"c:\\program files\\" + e + u"\\ - exists: " + Flag(exists) + Text(kBreak);
  }
  const Text user = GetCurrentUserName();
  for (const Text& e : elems) {
    const Text dir = u"c:\\users\\" + user + u"\\local\\" + e + u"\\";
    out += dir + u" - exists: " + Flag(DirExistsCached(dir)) + Text(kBreak);
  }
  if (listDirContents) {
    out += Text(kBreak) + Text(kBreak) + u"ListDirContents:" + Text(kBreak);
    for (const Text& dir : FDirs) {
      out += Text(kBreak) + Text(kBreak) + dir + Text(kBreak);
      const TStringList files = ListDirFiles(dir, u"*", false);
      // No break is written here, as the two that open the next folder's heading, or the end mark,
      // finish this line.
      if (files.Empty()) out += u"(no data)";
      for (const Text& file : files) out += file + Text(kBreak);
    }
  }
  // The mark lets a reader tell a complete report from one cut short.
  out += Text(kBreak) + Text(kBreak) + u"[end]" + Text(kBreak) + Text(kBreak);
  return out;
}

void TApp::AsString_SaveToFile(TextView filename, bool listDirContents, TextView additionalData) {
  TStringList lines;
  lines.SetText(AsString(listDirContents));
  // Emptiness is tested before trimming, so a note of blanks only still adds its label.
  if (!additionalData.empty()) lines.Insert(0, u"AdditionalData: " + Trim(additionalData));
  // Written beside the target and then put in its place, so an old report
  // survives a failed write.
  if (!lines.SaveToFile(filename)) GLOB_DiagMessages->Add(u"AsString_SaveToFile failed: " + Text(filename));
}

// The anchors of a program (main folder, main executable, main shortcut,
// uninstall command, version, install date) and its type, each validated by
// its setter and made part of the program's data.
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/AppPathsTable.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/PlatformUninstallString.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/expansion/ExistingPaths.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/VersionText.h"
#include "platform/Machine.h"

namespace {

// Texts under eight characters are dropped without a diagnostic entry. 'C:\Foo\' has seven and so
// cannot become an anchor.
constexpr int32_t kMinAnchorLength = 8;
constexpr int32_t kMaxContainerClimb = 6;
constexpr int64_t kMaxInstallDateDistance = 3650;
constexpr TDateTime kMinInstallDate = 100;
// FInstallDate starts at 0. A stored date up to this value counts as not set, so the text overload
// of SetInstallDate may still fill it.
constexpr TDateTime kUnsetInstallDate = 10;

// The main folder and main executable setters drop a path that starts with this text without a
// diagnostic entry.
constexpr TextView kBackupFolder = u"C:\\Program files\\Windowsapps\\Listofeventdrivenbackedup";
constexpr TextView kStartMenuPrograms = u"\\Windows\\Start menu\\Programs\\";
const Text kNotFolderEnds[] = {u".exe", u".dll", u".lnk"};
const Text kShortcutEnds[] = {u".lnk", u".url"};

// Too short to be a path, or a variable left unexpanded.
bool IgnoredAnchorText(TextView str) { return Length(str) < kMinAnchorLength || str[0] == u'%'; }

// Returns nothing, so a setter can record the refusal and leave in one return statement.
void AddAnchorDiag(const TApp& app, TextView message, TextView item, TextView callerID, TextView target = u"") {
  Text line = Text(message) + Text(item) + u"\r\n";
  if (!target.empty()) line += u"Target: " + Text(target);
  GLOB_DiagMessages->Add(line + u"CallerID: " + Text(callerID) + u", Self: " + app.Name());
  GLOB_DiagAppIDs->Add(app.AppID());
}

// A search that has not been built counts as finding nothing.
bool Finds(const std::unique_ptr<TFastStringSearch>& search, TextView text) { return search && search->HasMatch(text); }

// appNormal counts as unknown here as well, not just appNotSet.
bool IsUnknownType(TAppType type) { return type == TAppType::appNormal || type == TAppType::appNotSet; }

// "rundll32 x" -> "rundll32.exe x", with or without a quote in front.
Text CompleteSystemToolName(Text command) {
  // The trailing blank in each pattern leaves a command that already says 'rundll32.exe' alone.
  // 'rundll32 ' has nine characters, so '.exe' goes in at index 8, just before the blank.
  for (const char16_t* tool : {u"\"rundll32 ", u"rundll32 ", u"\"msiexec ", u"msiexec "}) {
    const TextView t(tool);
    if (FastStartsText(t, command)) command.insert(t.size() - 1, u".exe");
  }
  return command;
}

// `pos` counts from 1. Text that gives no number leaves -1 in `value` and returns false. Zero
// passes here, so month and day ranges are left to TryEncodeDate.
bool AllDigitsDate(TextView text, int32_t pos, int32_t count, int32_t& value) {
  value = StrToIntDef(Copy(text, pos, count), -1);
  return value >= 0;
}

}  // namespace

// This setter and SetMainExeFile can call each other. Each stores its own anchor first and calls
// the other only while that one's field is empty, which ends the recursion. Keep that order when
// changing either.
void TApp::SetMainAppDir(TextView str, TextView callerID, bool byPassValidation) {
  if (IgnoredAnchorText(str)) return;
  if (!IsValidFilePath(str, false, false) || FastStartsText(kBackupFolder, str)) return;
  // Refuses a file path that was given a closing backslash, such as 'C:\Foo\app.exe\'. A real
  // folder of that name passes.
  if (FastEndsText(u".exe\\", str) && !DirExistsCached(str) && FileExistsCached(TrimTrailingBackslashes(str))) return;
  // The validation keeps no caller's name, so none is composed for it.
  if (!byPassValidation && !CanAddData(str, callerID, false)) return;
  // This test and the two after it also apply to callers that bypass the validation.
  if (IsCommonSharedDataPath(str)) return AddAnchorDiag(*this, u"TApp.SetMainAppDir Invalid SetMainAppDir x2: ", str, callerID);
  if (FastContainsText(kStartMenuPrograms, str))
    return AddAnchorDiag(*this, u"TApp.SetMainAppDir Suspect SetMainAppDir: ", str, callerID);
  if (FastEndsWithAnyText(kNotFolderEnds, str))
    return AddAnchorDiag(*this, u"TApp.SetMainAppDir Invalid SetMainAppDir x3: ", str, callerID);

  FMainAppDir = FixProgramFilesTwinPath(TrimIncludeTrailingBackslash(Trim(str)));
  // Filed before the possible climb, so this entry names the folder as given even when the main
  // folder becomes its parent.
  GLOB_AddedData_Paths->AddValue(GetGenericPath(FMainAppDir), FAppID);
  // Moves up one level at most, when the last element does not name the program but the parent
  // path does. For a program 'Foo', 'C:\Program Files\Foo\bin\' can become 'C:\Program
  // Files\Foo\'.
  if (!Finds(FOwnNameFSS, ExtractLastPathElementView(FMainAppDir))) {
    const TextView parent = ExtractParentPathView(FMainAppDir);
    if (Length(parent) > 5 && !IsCommonSharedDataPath(parent) && Finds(FOwnNameFSS, parent) &&
        MainAppDirMayClimb(FMainAppDir, parent))
      FMainAppDir = Text(parent);
  }
  const Text folder = FMainAppDir;
  if (!HasData(folder, 0))
    AddData(folder, TPathType::ptDir, ConcatTexts({u"TApp.SetMainAppDir: ", callerID}), byPassValidation);

  // The field is tested on every call, so the first guess that SetMainExeFile accepts wins, and a
  // refused one leaves the turn to the next.
  auto propose = [&](TextView tag, const Text& exe) {
    if (FMainExeFile.empty() && IsValidItemPath(exe, false, false) && FileExistsCached(exe))
      SetMainExeFile(exe, ConcatTexts({tag, callerID}), byPassValidation);
  };
  if (FMainExeFile.empty()) {
    // A registered executable comes before the guesses, and without the existence test that
    // `propose` makes.
    const Text registered = GetMainExeForDir(folder);
    if (!registered.empty())
      SetMainExeFile(registered, ConcatTexts({u"TApp.SetMainAppDir [x1]: ", callerID}), byPassValidation);
  }
  // A program that has its executable takes none of the guesses: they are not even spelt out.
  if (FMainExeFile.empty()) {
    // For the name 'Foo 2.1' this tries 'Foo 2.1.exe' in the folder. The shorter name forms
    // follow, skipping those that would repeat an earlier guess.
    propose(u"TApp.SetMainAppDir [x2]: ", ConcatTexts({folder, FAppName, u".exe"}));
    if (!FAppNameNoVer.empty() && !FastSameText(FAppNameNoVer, FAppName))
      propose(u"TApp.SetMainAppDir [x3]: ", ConcatTexts({folder, FAppNameNoVer, u".exe"}));
    if (!FAppNameNoVerEx.empty() && !FastSameText(FAppNameNoVerEx, FAppName) &&
        !FastSameText(FAppNameNoVerEx, FAppNameNoVer))
      propose(u"TApp.SetMainAppDir [x4]: ", ConcatTexts({folder, FAppNameNoVerEx, u".exe"}));
    if (!IsCommonSharedDataPath(folder))
      propose(u"TApp.SetMainAppDir [x5]: ", ConcatTexts({folder, ExtractLastPathElementView(folder), u".exe"}));
  }

  // Settles the special flags as its last step but one; the fuzzy forms made
  // after them change none of what the flags are read from.
  Init_SetupAppNames();

  // The folder that holds program folders ("c:\program files\vendor\") is remembered as such.
  // Five texts at most: each is looked for in place rather than through a search built for them.
  const Text* const ownTexts[] = {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx, &FAppPublisher, &FAppPublisherEx};
  // An empty name or publisher is passed over and so does not count as contained.
  auto holdsOwnText = [&ownTexts](TextView path) {
    for (const Text* text : ownTexts)
      if (!text->empty() && FastContainsText(*text, path)) return true;
    return false;
  };
  if (!FastStartsText(u"c:\\windows", FMainAppDir)) {
    // Views into the folder, which stays as it is until the loop ends.
    TextView below = FMainAppDir;
    TextView ancestor = ExtractParentPathView(below);
    // Looks for the step where the path stops mentioning the program. With the name 'Foo' and the
    // folder 'c:\tools\foo\', the ancestor 'c:\tools\' mentions nothing of it while the folder
    // below does. Each ancestor is the beginning of the path below it, so this crossing comes at
    // most once.
    for (int32_t i = 0; i < kMaxContainerClimb && !ancestor.empty(); ++i) {
      if (Length(ancestor) > 4 && !holdsOwnText(ancestor) && holdsOwnText(below) &&
          !IsCommonSharedDataPath(ancestor)) {
        // A container whose own name is a common program or publisher name is not remembered.
        const TextView last = ExtractLastPathElementView(ancestor);
        if (!IsCommonAppName(last, false, false) && !IsCommonAppPublisher(last)) {
          // Stored in lower case because SetMainExeFile looks its folder up in lower case, and
          // does not take a listed container as a main folder.
          GLOB_AllAppMainDirs->Add(FastLowerCase(ancestor));
          StringList_RemoveContainingOthers(*GLOB_AllAppMainDirs);
          break;
        }
      }
      below = ancestor;
      ancestor = ExtractParentPathView(ancestor);
    }
  }
  // Registration comes last, so that it sees the folder, executable and names as settled above.
  RegisterApp(*this);
}

bool TApp::MainAppDirMayClimb(TextView folder, TextView parent) {
  // A folder that an uninstall entry names exactly stays the main folder.
  if (GLOB_UninstallKeyPaths->IndexOf(FastLowerCase(folder)) >= 0) return false;
  // A maker's folder that holds its other programs is none of them alone.
  auto another = [&](TextView path) { return FastStartsText(parent, path) && !FastStartsText(folder, path); };
  // With the parent 'C:\Acme\' and the folder 'C:\Acme\Foo\', an entry for 'C:\Acme\Bar\' blocks
  // the climb unless this program holds that path. 'C:\Acme\Foo\bin\' does not block it, but an
  // entry for the parent itself can.
  for (const Text& path : *GLOB_UninstallKeyPaths)
    if (another(path) && !HasData(path, 0)) return false;
  for (const auto& [id, other] : *GLOB_AppList)
    if (other && other.get() != this && another(other->MainAppDir())) return false;
  return true;
}

void TApp::SetMainExeFile(TextView str, TextView callerID, bool byPassValidation) {
  if (IgnoredAnchorText(str)) return;
  if (!IsValidFilePath(str, false, false) || !FastEndsText(u".exe", str))
    return AddAnchorDiag(*this, u"TApp.SetMainExeFile Invalid SetMainExeFile: ", str, callerID);
  if (FastContainsText(kStartMenuPrograms, str))
    return AddAnchorDiag(*this, u"TApp.SetMainExeFile Suspect SetMainExeFile: ", str, callerID);
  if (FastStartsText(kBackupFolder, str)) return;
  if (!byPassValidation && !CanAddData(str, callerID, false)) return;

  FMainExeFile = FixProgramFilesTwinPath(str);
  const Text exe = FMainExeFile;
  // The result is not read: the anchor stays set whatever AddData answers.
  if (!HasData(exe, 0)) AddData(exe, TPathType::ptFile, u"TApp.SetMainExeFile", false);
  GLOB_AddedData_Paths->AddValue(GetGenericPath(exe), FAppID);
  // Derives the folder only when none is set. The length test rules out a bare drive root such as
  // 'C:\', and the list rules out folders known to hold several programs' folders.
  if (FMainAppDir.empty()) {
    const Text folder = ExpandPathDir(str);
    if (Length(folder) > 3 && !IsCommonSharedDataPath(folder) &&
        GLOB_AllAppMainDirs->IndexOf(FastTrimLowerCase(folder)) < 0)
      SetMainAppDir(folder, ConcatTexts({u"TApp.SetMainExeFile: ", callerID}), false);
  }
  RegisterApp(*this);
}

void TApp::SetMainShortcut(TextView str, TextView callerID) {
  if (IgnoredAnchorText(str)) return;
  if (!IsValidFilePath(str, false, false))
    return AddAnchorDiag(*this, u"TApp.SetMainShortcut Invalid SetMainShortcut x1: ", str, callerID);
  if (FastContainsText(u"\\Microsoft\\Windows\\Recent\\", str)) return;
  if (!FAppType_Special_MS && IsCommonSharedDataPath(str))
    return AddAnchorDiag(*this, u"TApp.SetMainShortcut Invalid SetMainShortcut x2: ", str, callerID);
  if (!FastEndsWithAnyText(kShortcutEnds, str))
    return AddAnchorDiag(*this, u"TApp.SetMainShortcut Invalid SetMainShortcut x3: ", str, callerID);
  // Resolved only after the tests on the shortcut's own text. An empty target does not refuse the
  // shortcut; it is just not added as data.
  const Text target = ResolveShortcut(str);
  if (!FAppType_Special_MS && IsValidFilePath(target, false, false) && IsCommonSharedDataPath(target))
    return AddAnchorDiag(*this, u"TApp.SetMainShortcut Invalid SetMainShortcut x4: ", str, callerID, target);
  // The last test before the fields are written, so a refused shortcut leaves the earlier anchor
  // as it was.
  if (!CanAddData(str, callerID, false)) return;

  FMainShortcut = FixProgramFilesTwinPath(str);
  FMainShortcutTarget = target;
  const Text shortcut = FMainShortcut;
  if (!HasData(shortcut, 0)) AddData(shortcut, TPathType::ptFile, u"TApp.SetMainShortcut-1", false);
  if (!target.empty() && !HasData(target, 0)) AddData(target, TPathType::ptFile, u"TApp.SetMainShortcut-2", false);
}

void TApp::SetUninstallString(TextView str, TextView callerID, bool fromPerUserEntry) {
  if (IgnoredAnchorText(str)) return;
  // A platform uninstall command is refused only while both the current and the forced type are
  // unknown. Setting a more specific type first therefore changes the outcome.
  if (IsUnknownType(FAppType) && IsUnknownType(FAppTypeForced) && IsPlatformUninstallString(str)) return;
  FUninstallString = CompleteSystemToolName(Trim(str));
  // Written together with the command, so that the flag describes the command now stored.
  FUninstallStringPerUser = fromPerUserEntry;

  // Msiexec and rundll32 are system tools that carry out the command, so their path must not be
  // taken for the program's own uninstaller.
  if (FastContainsText(u".exe", FUninstallString) && !FastContainsText(u"Msiexec", FUninstallString) &&
      !FastContainsText(u"rundll32", FUninstallString)) {
    if (FUninstallerExe.empty()) FUninstallerExe = ExpandPath(FUninstallString);
    if (!FastEndsText(u".exe", FUninstallerExe)) FUninstallerExe.clear();
    FUninstallerExe = ReplaceTextIgnoreCase(FUninstallerExe, u"\\\\", u"\\");
    const Text exe = FUninstallerExe;
    // The uninstaller and its folder become data only for type appNormal; with appNotSet just the
    // fields are filled.
    if (!exe.empty() && IsValidFilePath(exe, false, false) && !FastStartsText(u"c:\\windows\\", exe) &&
        FAppType == TAppType::appNormal) {
      if (!HasData(exe, 0)) AddData(exe, TPathType::ptFile, u"TApp.SetUninstallString-1", false);
      const Text folder = ExpandPathDir(exe);
      if (Length(folder) > 3 && !IsCommonSharedDataPath(folder) && !HasData(folder, 0))
        AddData(folder, TPathType::ptDir, u"TApp.SetUninstallString-2", false);
    }
  }
  // 'C:\Foo\unins000.exe" /SILENT': the opening quote was lost.
  if (!FUninstallString.empty() && FUninstallString[0] != u'"' && FastCountChar(u'"', FUninstallString) == 1 &&
      FastContainsText(u".exe\"", FUninstallString))
    FUninstallString.insert(0, 1, u'"');
}

void TApp::SetVersion(TextView str, TextView /*callerID*/) {
  Text version = Trim(str);
  // Positions count from 1, with 0 for none. In '2.1 rev 7' the match is at 5, so four characters
  // are copied and trimmed to '2.1'.
  const int32_t rev = FastPosText(u"rev", version);
  if (rev > 0) version = Trim(Copy(version, 1, rev - 1));
  if (IsLikelyVersion(version)) FVersion = version;
}

void TApp::SetInstallDate(TDateTime dt, TextView /*callerID*/) {
  const TDateTime now = platform::Current().clock().LocalNow();
  // Accepts up to one day ahead of the local clock and 3650 days back. A date outside the range
  // leaves the earlier one, while a valid one replaces it, unlike in the text overload.
  if (dt >= kMinInstallDate && dt <= now + 1 && DaysBetween(now, dt) <= kMaxInstallDateDistance) FInstallDate = dt;
}

void TApp::SetInstallDate(TextView str, TextView callerID) {
  ProcessMessagesThrottled(u"TApp.SetInstallDate");
  // The first date wins: once one is set, later texts are not read.
  if (Length(str) < 8 || FInstallDate > kUnsetInstallDate) return;
  int32_t year = 0, month = 0, day = 0;
  bool read = false;
  // '20240131' is read as 2024, 01 and 31. '12.05.24' also has eight characters, but its first
  // four are no whole number, so it is refused.
  if (Length(str) == 8 && StrToIntDef(Copy(str, 1, 4), 0) > 0) {
    read = AllDigitsDate(str, 1, 4, year) && AllDigitsDate(str, 5, 2, month) && AllDigitsDate(str, 7, 2, day);
  } else if (Length(str) >= 10 && !IsNumberChar(str[4]) && str[4] == str[7] && StrToIntDef(Copy(str, 1, 4), 0) > 0) {
    // Reads '2024-01-31' with any repeated separator that is not a number character; whatever
    // follows the tenth character is ignored.
    read = AllDigitsDate(str, 1, 4, year) && AllDigitsDate(str, 6, 2, month) && AllDigitsDate(str, 9, 2, day);
  }
  TDateTime date = 0;
  // Only a date that exists goes on to the other overload, which applies the range limits.
  if (read && TryEncodeDate(year, month, day, date) && date > kUnsetInstallDate)
    SetInstallDate(date, u"TApp.SetInstallDate: " + Text(callerID));
}

void TApp::SetAppType(TAppType appType, TextView callerID) {
  // A program flagged as a fake leftover cannot be turned into a leftover; its type, forced type
  // and recorded caller all stay as they were.
  if (FAppType_Special_FL && appType == TAppType::appLeftover) return;
  FAppType = appType;
  FAppTypeForced = appType;
  FAppTypeSetID = u"SetAppType: " + Text(callerID);
}

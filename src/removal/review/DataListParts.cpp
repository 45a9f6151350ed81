// The two sections of a program's block: its files and folders, its registry
// keys and values, each with the candidates where its uninstaller may leave
// or create data.
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/review/CandidateRoots.h"
#include "removal/review/ShowDataModel.h"

namespace {

// Builds the file and registry lines of one program's block for the memo. Both section builders
// branch on the leftovers mode: none adds nothing, minimal keeps just recorded items that contain
// the program's name, and the remaining case copies the recorded items as they are and then adds
// guessed places. Guesses made from names, publishers and packages pass validity checks before
// they are listed, mostly through Offer, which also drops data the program already has.
// FExpandDataAD remembers some of the guesses across programs until ResetDialog clears it, so
// programs sharing a publisher do not try them again.
constexpr TextView kPinned = u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\";
constexpr TextView kStartMenu = u"Microsoft\\Windows\\Start Menu\\Programs\\";
constexpr TextView kFileExts = u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Currentversion\\Explorer\\Fileexts\\";

// Lets the loops below run over a global list that may still be null. The fallback is static, so
// the returned reference stays valid for the whole loop.
const TStringList& ListOrEmpty(const TStringList* list) {
  static const TStringList kEmpty;
  return list != nullptr ? *list : kEmpty;
}

// A name that may become part of a candidate; else empty.
Text Usable(const Text& name) { return IsCandidateElement(name) ? name : Text(); }

}  // namespace

// Tests the item for this program and appends it only when it passes; the result tells Offer
// whether the item was really listed.
bool TShowDataModel::AddIfAppMatch(TApp& CurApp, TStringList& list, TextView item) {
  ProcessMessagesThrottled(u"TShowDataForm.AddIfAppMatch");
  if (!BCP_IsValidDetectionForApp(item, &CurApp)) return false;
  list.Add(Text(item));
  return true;
}

// The first listed candidate offered with `tip` becomes FShowPathTipDir, and later ones leave it
// alone until ResetDialog clears it. UpdateSummary then names that path as its example of data
// that may not exist yet.
void TShowDataModel::Offer(TApp& CurApp, TStringList& list, TextView item, bool tip) {
  if (CurApp.HasData(item, 0) || !BCP_IsValidDetectionForApp(item, &CurApp)) return;
  if (AddIfAppMatch(CurApp, list, item) && tip && FShowPathTipDir.empty()) FShowPathTipDir = Text(item);
}

// Filters the recorded items by name. The search functions take the sought text first and the
// searched text second. An exclusion wins over a name match: for the name "foo", an item under
// "\local\packages\foo\" is dropped although it contains the name.
void TShowDataModel::AddAppData_Minimal(TApp& CurApp, TStringList& list, const TItemList& first,
                                        const TItemList& second, TextList excluded) {
  TStringList items;
  AppendStrings(items, first);
  AppendStrings(items, second);
  const Text& name = CurApp.NameNoVersion();
  const Text& nameEx = CurApp.NameNoVersionEx();
  for (const Text& item : items) {
    bool skip = false;
    for (const Text& part : excluded) skip = skip || FastContainsText(part, item);
    if (skip) continue;
    // An empty name is not searched for, so a program with both names empty adds nothing in this
    // mode.
    if ((!name.empty() && FastContainsText(name, item)) || (!nameEx.empty() && FastContainsText(nameEx, item)))
      AddIfAppMatch(CurApp, list, item);
  }
}

void TShowDataModel::AddAppData_FileSystem(TApp& CurApp, TStringList& list, bool bGoodName,
                                           TLeftoversMode LeftoverMode) {
  ProcessMessagesThrottled(u"TShowDataForm.AddAppData_FileSystem");
  if (LeftoverMode == lomNone) return;
  if (LeftoverMode == lomMinimal) {
    static const Text kExcluded[] = {u"\\Local\\Packages\\", u"\\Windows\\"};
    AddAppData_Minimal(CurApp, list, CurApp.Dirs(), CurApp.Files(), kExcluded);
    return;
  }

  // Recorded data goes in without the validity test; that test is for the guesses further down.
  AppendStrings(list, CurApp.Dirs());
  AppendStrings(list, CurApp.Files());
  if (FAddPotData) {
    AppendStrings(list, CurApp.PotDataDirs());
    AppendStrings(list, CurApp.PotDataFiles());
  }

  // Usable turns a name that must not become part of a path into an empty one, so each use below
  // has to test for empty first. Without that test a candidate could shrink to its bare root.
  const Text name = Usable(CurApp.NameNoVersion());
  const Text pubEx = Usable(CurApp.PublisherEx());
  // This step does not look at FUI_ShowDataMode, so the temp patterns can appear in the info mode
  // too, unlike the guesses after it.
  if (FAddPotData && bGoodName) {
    for (const Text& temp : ListOrEmpty(GLOB_TempDirs)) {
      if (!pubEx.empty()) {
        const Text pattern = temp + pubEx + u"*";
        if (!FExpandDataAD->TryAdd(pattern)) continue;
        // Both forms must pass: for "c:\temp\" and "Acme" the folder "c:\temp\Acme\" is tested
        // here, then the pattern "c:\temp\Acme*" in AddIfAppMatch.
        if (!BCP_IsValidDetectionForApp(temp + pubEx + u"\\", &CurApp)) continue;
        AddIfAppMatch(CurApp, list, pattern);
      }
      // A name that starts with the publisher needs no pattern of its own: "Acme*" already covers
      // whatever "Acme Viewer*" would match.
      if (name.empty() || (!pubEx.empty() && FastStartsText(pubEx, name))) continue;
      const Text pattern = temp + name + u"*";
      if (FExpandDataAD->TryAdd(pattern) && BCP_IsValidDetectionForApp(temp + name + u"\\", &CurApp))
        AddIfAppMatch(CurApp, list, pattern);
    }
  }

  // The per-user lists may have been emptied by the last scan's end.
  InstalledApps_Init_AllUserDirs();
  // These guesses are made only for an uninstallation, and only when the program has a good name
  // and an uninstaller that could leave or create data.
  if (!FUI_ShowDataMode && bGoodName && !CurApp.UninstalExe().empty() && !name.empty()) {
    for (const Text& root : ProgramFilesRoots()) {
      // Only the root has to exist. The candidate below it may be missing, since it is listed in
      // case the uninstaller creates it.
      if (!DirExistsCached(root)) continue;
      Offer(CurApp, list, root + name + u"\\", true);
      if (pubEx.empty()) continue;
      const Text candidate = root + pubEx + u"\\" + name + u"\\";
      if (FExpandDataAD->TryAdd(candidate)) Offer(CurApp, list, candidate, true);
    }
    for (const Text& dir : ListOrEmpty(GLOB_AllUserAppDataDirs)) {
      Offer(CurApp, list, dir + name + u"\\", true);
      if (!pubEx.empty()) {
        const Text candidate = dir + pubEx + u"\\" + name + u"\\";
        if (!FExpandDataAD->TryAdd(candidate)) continue;
        Offer(CurApp, list, candidate, true);
      }
      // Pinned shortcuts are offered without `tip`, so they can be listed but do not become the
      // example path.
      const Text pinned = dir + Text(kPinned);
      Offer(CurApp, list, pinned + u"Taskbar\\Tombstones\\" + name + u".lnk", false);
      Offer(CurApp, list, pinned + u"Taskbar\\" + name + u".lnk", false);
      Offer(CurApp, list, pinned + name + u".lnk", false);
    }
    for (const Text& user : ListOrEmpty(GLOB_AllUserDirs)) {
      Offer(CurApp, list, user + u"Desktop\\" + name + u".lnk", true);
      Offer(CurApp, list, user + Text(kStartMenu) + name + u".lnk", true);
      Offer(CurApp, list, user + Text(kStartMenu) + name + u"\\", true);
    }
  }

  // Package folders depend on neither the mode, nor bGoodName, nor an uninstaller; a usable
  // package name is enough.
  const Text package1 = Usable(CurApp.AppxPackageName1());
  const Text package2 = Usable(CurApp.AppxPackageName2());
  if (package1.empty() && package2.empty()) return;
  for (const Text& dir : ListOrEmpty(GLOB_AllUserAppDataDirs)) {
    if (!package1.empty()) {
      const Text candidate = dir + package1 + u"\\";
      if (!FExpandDataAD->TryAdd(candidate)) continue;
      Offer(CurApp, list, candidate, true);
    }
    if (!package2.empty()) {
      const Text candidate = dir + package2 + u"\\";
      if (!FExpandDataAD->TryAdd(candidate)) continue;
      Offer(CurApp, list, candidate, true);
    }
  }
}

// Keys are written with a trailing backslash, and a value as its key followed by " : " and the
// value's name. New candidates must keep this form, or HasData is asked about a differently
// written item.
void TShowDataModel::AddAppData_Registry(TApp& CurApp, TStringList& list, bool bGoodName,
                                         TLeftoversMode LeftoverMode) {
  ProcessMessagesThrottled(u"TShowDataForm.AddAppData_Registry");
  if (LeftoverMode == lomNone) return;
  if (LeftoverMode == lomMinimal) {
    static const Text kExcluded[] = {u"\\Windows nt\\", u"\\Installer\\", u"\\Autoplayhandlers\\", u"\\Appmodel\\"};
    AddAppData_Minimal(CurApp, list, CurApp.RegKeys(), CurApp.RegEntries(), kExcluded);
    return;
  }

  AppendStrings(list, CurApp.RegKeys());
  AppendStrings(list, CurApp.RegEntries());

  const Text name = Usable(CurApp.NameNoVersion());
  if (!FUI_ShowDataMode && bGoodName && !CurApp.UninstalExe().empty()) {
    const Text pub = Usable(CurApp.Publisher());
    const Text pubEx = Usable(CurApp.PublisherEx());
    if (!name.empty()) {
      for (TextView rootView : SoftwareKeyRoots()) {
        const Text root(rootView);
        // As with folders, only the root is checked for existence, not the candidate key.
        if (!RegPathExistsCached(root)) continue;
        Offer(CurApp, list, root + name + u"\\", true);
        if (!pub.empty()) Offer(CurApp, list, root + pub + u"\\" + name + u"\\", true);
        // Skipped when both publisher forms are the same text, which would offer the same key
        // twice.
        if (!pubEx.empty() && !FastSameText(pubEx, pub)) Offer(CurApp, list, root + pubEx + u"\\" + name + u"\\", true);
      }
    }

    // Collects class names from the program's own keys; the sorted list ignores duplicates, so
    // each name is handled once.
    TStringList ids;
    ids.SetSorted(true);
    ids.SetDuplicates(TDuplicates::dupIgnore);
    for (const Text& key : CurApp.RegKeys()) {
      if (!FastStartsText(u"HKEY_CLASSES_ROOT\\", key) || FastStartsText(u"HKEY_CLASSES_ROOT\\.", key)) continue;
      // Two backslashes mean a direct child of the root: "hkey_classes_root\acme.doc\" passes, its
      // subkeys do not.
      if (key.find(u'.') == Text::npos || FastCountChar(u'\\', key) != 2) continue;
      const size_t start = key.find(u'\\') + 1;
      // Cuts out the part between the two backslashes. In "hkey_classes_root\acme.doc\" start is
      // 18 and the size 27, so 8 characters remain: "acme.doc".
      ids.Add(key.substr(start, key.size() - 1 - start));
    }
    for (const Text& id : ids) {
      // The text from the last dot on is taken as a file extension: "acme.doc" leads to the ".doc"
      // key and to a value named "acme.doc" under its Openwithprogids. A wrong guess, such as ".1"
      // from "acme.doc.1", is dropped below unless such a key exists.
      const size_t dot = id.rfind(u'.');
      if (dot == Text::npos) continue;
      const Text extensionKey = Text(kFileExts) + id.substr(dot) + u"\\";
      if (RegPathExistsCached(extensionKey)) Offer(CurApp, list, extensionKey + u"Openwithprogids\\ : " + id, true);
    }
  }

  for (const Text& package : {Usable(CurApp.AppxPackageName1()), Usable(CurApp.AppxPackageName2())}) {
    if (package.empty()) continue;
    Offer(CurApp, list, u"HKEY_CURRENT_USER\\Software\\Microsoft\\Userdata\\Uninstalltimes\\ : " + package, false);
    Offer(CurApp, list,
          u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Currentversion\\Contentdeliverymanager\\Suggestedapps\\ : " +
              package,
          false);
  }
  const Text classKey = Usable(CurApp.AppxClassKey());
  if (!classKey.empty()) Offer(CurApp, list, u"HKEY_CLASSES_ROOT\\" + classKey + u"\\", false);

  const Text& mainExe = CurApp.MainExeFile();
  const Text windowsRoot = WindowsRoot();
  const Text windows = windowsRoot.empty() ? Text(u"c:\\windows\\") : windowsRoot;
  // A main program inside the Windows folder gets no candidate here. When the folder is unknown,
  // "c:\windows\" stands in, so the prefix test is not made against an empty text.
  if (!mainExe.empty() && !FastStartsText(windows, mainExe))
    Offer(CurApp, list,
          u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows Nt\\Currentversion\\Appcompatflags\\Compatibility "
          u"Assistant\\Store\\ : " +
              mainExe,
          false);

  if (FAddPotData) {
    AppendStrings(list, CurApp.PotDataKeys());
    AppendStrings(list, CurApp.PotDataEntries());
  }
}

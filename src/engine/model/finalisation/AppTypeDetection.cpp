// The final type of a program: forced types, Microsoft components, Store and
// portable locations, and the weighing of installed against leftover signs.
#include "engine/discovery/helpers/FolderContents.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"

namespace {

constexpr int32_t kManyItems = 50;
constexpr float kLargeSizeMB = 100.0f;

Text PointsMark(TextView mark, int32_t leftover, int32_t normal) {
  return Text(mark) + IntToStr(leftover) + u" / " + IntToStr(normal);
}

const Text kSystemRegistryPrefixes[] = {
    u"hkey_local_machine\\*\\", u"hkey_local_machine\\.", u"hkey_local_machine\\all",
    u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\schedule\\"};
const Text kComponentWords[] = {u"runtime", u"framework", u"xaml", u"extension", u"distributab", u"vclib"};

bool IsSystemRegistryPrefix(TextView item) { return FastStartsWithAnyText(kSystemRegistryPrefixes, item); }

}  // namespace

void TApp::FinalizeData_DetectAppType(bool registerNames) {
  if (FAppTypeForced == TAppType::appPortable || FAppType == TAppType::appPortable) {
    if (!FUninstallRegKey.empty()) {
      FAppType = TAppType::appNormal;
      FAppTypeForced = TAppType::appNormal;
      FAppTypeSetID = u"FinalizeData_DetectAppType-1";
    }
    return;
  }
  if (FAppTypeForced != TAppType::appNotSet && FAppTypeForced != TAppType::appAppx) {
    FAppType = FAppTypeForced;
    return;
  }
  FAppType = FAppTypeForced == TAppType::appAppx ? TAppType::appAppx : TAppType::appNormal;
  FAppTypeSetID = u"FinalizeData_DetectAppType-2";

  if (FAppPublisher.empty() && FastStartsText(u"microsoft", FAppName))
    SetPublisher(u"Microsoft Corporation", u"FinalizeData_DetectAppType");
  if (FastStartsText(u"microsoft", FAppPublisher)) {
    InitBuiltinStringTrees();
    if (FastContainsText(u"Webview", FAppName) || FastContainsText(u"edge update", FAppName)) {
      FAppType = TAppType::appSystemComponent;
    } else if (TreeHolds(GLOB_BuiltinWindowsAppsAndGames, FAppName) ||
               TreeHolds(GLOB_BuiltinWindowsAppsAndGames, FAppNameNoVer) ||
               TreeHolds(GLOB_BuiltinWindowsAppsAndGames, FAppNameNoVerEx) || FastContainsText(u"Edge", FAppName) ||
               FastContainsText(u"Explorer", FAppName)) {
      FAppType = TAppType::appBuiltinSimpleApp;
    } else {
      if (FastContainsAnyText(kComponentWords, FAppName) &&
          (FastStartsText(u"c:\\windows", FMainAppDir) || FastContainsText(u"windowsapp", FMainAppDir) ||
           (FMainAppDir.empty() && FMainShortcut.empty())))
        FAppType = TAppType::appSystemComponent;
      if (FAppType == TAppType::appAppx && (FastStartsText(u"logon", FAppName) ||
                                            FastStartsText(u"desktop", FAppName) || FastEndsText(u"host", FAppName)))
        FAppType = TAppType::appSystemComponent;
    }
  }

  if (FAppType == TAppType::appNormal &&
      FastContainsText(u"\\WindowsApps\\", ConcatTexts({FMainAppDir, FMainExeFile})))
    FAppType = TAppType::appAppx;
  if (FUninstallRegKey.empty() &&
      FastContainsText(u"portable", ConcatTexts({FMainAppDir, FMainExeFile, FMainShortcut}))) {
    FAppType = TAppType::appPortable;
    return;
  }
  if (FAppTypeCannotBeLeftOver) {
    if (FAppType_Points_Normal == 0) {
      FAppType_Points_Leftover = 0;
      FAppType_Points_Normal = 10;
    }
    return;
  }
  for (const Text& dir : FDirs) {
    const bool package = FastContainsText(u"\\WindowsApps", dir) || FastContainsText(u"\\package", dir);
    const bool installedByPackage = package && !DirHasNoFiles(dir, 2, u"*.xml");
    const bool installedByExe = !installedByPackage && FastContainsText(u"\\program file", dir) && !DirHasNoExe(dir);
    if (!installedByPackage && !installedByExe) continue;
    FAppTypeCannotBeLeftOver = true;
    FAppType_Points_Leftover = 0;
    FAppType_Points_Normal = installedByPackage ? 11 : 12;
    FAppTypeSetID = PointsMark(installedByPackage ? u"FinalizeData_DetectAppType-4a: " : u"FinalizeData_DetectAppType-4b: ",
                               FAppType_Points_Leftover, FAppType_Points_Normal);
    return;
  }
  if ((FAppType != TAppType::appNormal && FAppType != TAppType::appAppx) || FAppType_Special_MS ||
      FastStartsText(u"microsoft", FAppPublisher) || FastStartsText(u"c:\\windows", FMainAppDir))
    return;

  {
    bool known = GLOB_NonLeftoverAppNames->Exists(FAppName);
    for (const Text* name : {&FAppNameNoVer, &FAppNameNoVerEx, &FFuzzyAppName1, &FFuzzyAppName2})
      known = known || (!name->empty() && GLOB_NonLeftoverAppNames->Exists(*name));
    if (!known) {
      for (const Text& elem : GetFuzzyNameSearchElems(true)) known = known || GLOB_NonLeftoverAppNames->Exists(elem);
    }
    if (known) {
      FAppTypeSetID = u"FinalizeData_DetectAppType-3";
      FAppTypeCannotBeLeftOver = true;
      return;
    }
  }

  int32_t l = 0;
  int32_t n = 0;
  auto sign = [&](bool installed, int32_t plus, int32_t minus) { installed ? n += plus : l += minus; };
  sign(!FUninstallString.empty(), FUninstallRegKey.empty() ? 1 : 3, 1);

  const bool mainDirExists = !FMainAppDir.empty() && DirExistsCached(FMainAppDir);
  const bool mainExeExists = !FMainExeFile.empty() && FileExistsCached(FMainExeFile);
  {
    // Kept rooms for the three forms, asked in this order. User-interface thread only.
    static Text target, dirGen, exeDirGen;
    target.clear();
    dirGen.clear();
    exeDirGen.clear();
    if (!FMainShortcut.empty()) GenericPathInto(ResolveShortcut(FMainShortcut), target);
    if (!FMainAppDir.empty()) GenericPathInto(FMainAppDir, dirGen);
    if (!FMainExeFile.empty()) GenericPathInto(ExtractParentPathView(FMainExeFile), exeDirGen);
    sign(!target.empty() && (FastSameOrPrefix(target, dirGen) || FastSameOrPrefix(target, exeDirGen)), 5, 1);
  }
  sign(mainDirExists, 1, 1);
  sign(mainExeExists, 2, 1);
  sign(!FUninstallRegKey.empty() && mainDirExists && !DirHasNoFiles(FMainAppDir, 1, u"*.exe"), 3, 1);
  sign(!FUninstallRegKey.empty() && !FUninstallerExe.empty() && FileExistsCached(FUninstallerExe), 3, 1);
  sign(mainDirExists && mainExeExists, FMainShortcut.empty() ? 2 : 3, 1);
  if (mainExeExists) {
    for (const TItemList* list : {&FRegEntries, &FRegKeys}) {
      for (const Text& item : *list) {
        if (n > l) break;
        if (IsSystemRegistryPrefix(item)) ++n;
      }
    }
  }
  if (FDirs.Count() + FFiles.Count() > kManyItems) ++n;
  if (l > n && GetInstallSizeMB() > kLargeSizeMB) n += 2;
  if (l > n && !FAppNameNoVer.empty() && IsNameInMoreThanOneApp(FAppNameNoVer)) n += 4;
  if (l > n && !FAppNameNoVerEx.empty() && FAppNameNoVerEx != FAppNameNoVer && IsNameInMoreThanOneApp(FAppNameNoVerEx))
    n += 4;
  if (!FMainAppDir.empty()) sign(!DirHasNoExe(FMainAppDir), 4, 1);

  FAppType_Points_Leftover = l;
  FAppType_Points_Normal = n;
  FAppTypeSetID = PointsMark(u"FinalizeData_DetectAppType-4: ", l, n);
  if (FAppType == TAppType::appNormal && l > 0 && l > n) FAppType = TAppType::appLeftover;
  if (FAppType == TAppType::appAppx && l >= 4 && l > n + 4) FAppType = TAppType::appLeftover;

  if (registerNames && FAppType != TAppType::appLeftover) {
    for (const Text& elem : GetFuzzyNameSearchElems(true)) GLOB_NonLeftoverAppNames->Add(elem);
    for (const Text* name : {&FFuzzyAppName1, &FFuzzyAppName2, &FFuzzyAppPublisher1, &FFuzzyAppPublisher2})
      if (!name->empty()) GLOB_NonLeftoverAppNames->Add(*name);
  }
}

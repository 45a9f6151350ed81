/*
 * Makes programs of the tools that come with Windows, in two passes. The first walks the known
 * shortcuts and keeps those that lead to an .exe under the Windows folder and whose own name or
 * target name is in the built-in list; the second looks for the modules of a fixed table on disk.
 * Both ask IsAppNameAdded before they create a program, fill it through FinishTool and call
 * RegisterApp last, when its data are complete.
 */
#include "engine/discovery/passes/builtin/BuiltinApps.h"

#include <memory>
#include <vector>

#include "data/lists/WindowsAppNames.h"
#include "data/lists/WindowsGames.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/FileVersionFacts.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/SystemModules.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kBuiltinCaller1 = u"FindOther_Installed_Windows_BuiltinApps_m1";
constexpr TextView kBuiltinCaller2 = u"FindOther_Installed_Windows_BuiltinApps_m2";
constexpr TextView kBuiltinPublisher = u"Microsoft Corporation";
// "a.exe" has 5 characters, the shortest target with a name before its extension; a bare ".exe"
// has 4 and is passed over.
constexpr int32_t kMinTargetLength = 5;

struct TBuiltinTool {
  const char16_t* FName;
  const char16_t* FModule;
};

const TBuiltinTool kTools[] = {
    {u"Notepad", u"notepad.exe"},
    {u"Calculator", u"calc.exe"},
    {u"Wordpad", u"Wordpad.exe"},
    {u"Remote Desktop Connection", u"mstsc.exe"},
    {u"Snipping Tool", u"SnippingTool.exe"},
    {u"Paint", u"mspaint.exe"},
};

bool IsNormalScan() { return GLOB_ScanMode == TScanMode::smNormal; }

std::vector<Text> TextsOf(TBuiltinTexts list) { return std::vector<Text>(list.begin(), list.end()); }

// The name as the built-in Windows app names, then the game names, spell it.
Text BuiltinSpelling(TextView name) {
  // Both lists are converted on the first call and kept, since the conversion copies every entry.
  static const std::vector<Text> apps = TextsOf(BuiltinList_WindowsAppNames());
  static const std::vector<Text> games = TextsOf(BuiltinList_WindowsGames());
  return ApplyCaseFromArray(ApplyCaseFromArray(name, apps), games);
}

bool IsBuiltinName(TextView name) {
  return !name.empty() && GLOB_BuiltinWindowsAppsAndGames != nullptr && GLOB_BuiltinWindowsAppsAndGames->Exists(name);
}

// A new built-in tool, entered into the store and the indexes once its data are in.
std::shared_ptr<TApp> NewTool(TextView name, TextView callerID) {
  std::shared_ptr<TApp> app = TApp::Create(name);
  app->SetDetectionSource(callerID);
  return app;
}

void FinishTool(TApp& app, TextView exe, TextView callerID) {
  app.SetPublisher(kBuiltinPublisher, callerID);
  const Text version = GetFileVersionCached(exe);
  // A file without version information leaves the program's version untouched instead of setting
  // an empty one.
  if (!version.empty()) app.SetVersion(version, callerID);
  app.SetAppType(TAppType::appBuiltinSimpleApp, callerID);
}

}  // namespace

void FindOther_Installed_Windows_BuiltinApps_m1() {
  if (!IsNormalScan()) return;
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  if (windows.empty()) return;
  const TStringList shortcuts = GLOB_AllShortcuts->GetKeys();
  for (const Text& shortcut : shortcuts) {
    // Tested again for each shortcut, so that the pass stops early when the scan mode changes
    // while it runs.
    if (!IsNormalScan()) return;
    if (GLOB_AllShortcuts_DoneAD->Exists(shortcut)) continue;
    Text target;
    GLOB_AllShortcuts->TryGetValue(shortcut, target);
    if (Length(target) < kMinTargetLength || !FastEndsText(u".exe", target) || !FastStartsText(windows, target))
      continue;
    // The shortcut's own name has precedence and the target's is the fallback: "My Notes.lnk"
    // leading to notepad.exe is looked up as "My Notes" first, then as "notepad".
    Text name = ExtractFileNameNoExt(shortcut);
    if (!IsBuiltinName(name)) name = ExtractFileNameNoExt(target);
    if (!IsBuiltinName(name)) continue;
    if (IsAppNameAdded(name, kBuiltinPublisher) || GLOB_AllShortcuts_DoneAD->Exists(name)) continue;
    // The done set holds bare names beside shortcut paths. The name goes in before the index test
    // below, so a second shortcut to the same tool is skipped even when that test turns this one
    // away.
    GLOB_AllShortcuts_DoneAD->Add(name);
    if (GLOB_AddedData_Name->Exists(FastLowerCase(name))) continue;
    std::shared_ptr<TApp> app = NewTool(BuiltinSpelling(name), kBuiltinCaller1);
    app->AddData(shortcut, TPathType::ptFile, kBuiltinCaller1, false);
    app->AddData(target, TPathType::ptFile, kBuiltinCaller1, false);
    FinishTool(*app, target, kBuiltinCaller1);
    RegisterApp(*app);
  }
}

void FindOther_Installed_Windows_BuiltinApps_m2() {
  if (!IsNormalScan()) return;
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  if (windows.empty()) return;
  for (const TBuiltinTool& tool : kTools) {
    if (!IsNormalScan()) return;
    const Text path = FindSystemModulePath(tool.FModule);
    // An empty path fails the first test because the Windows folder is not empty here, so a module
    // that was not found needs no test of its own.
    if (!FastStartsText(windows, path) || !FileExistsCached(path)) continue;
    if (IsAppNameAdded(tool.FName, kBuiltinPublisher)) continue;
    std::shared_ptr<TApp> app = NewTool(tool.FName, kBuiltinCaller2);
    app->SetPublisher(kBuiltinPublisher, kBuiltinCaller2);
    app->SetAppType(TAppType::appBuiltinSimpleApp, kBuiltinCaller2);
    app->AddData(path, TPathType::ptFile, kBuiltinCaller2, false);
    FinishTool(*app, path, kBuiltinCaller2);
    app->SetMainExeFile(path, kBuiltinCaller2, false);
    RegisterApp(*app);
  }
}

// The portable-apps platform and the programs in its folder.
#include "engine/discovery/helpers/TextFiles.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kPortablePlatformCaller = u"FindApps_Special_PortableApps_Platform";
constexpr TextView kPortableAppsCaller = u"FindApps_Special_PortableApps_Apps";

// Compared with the whole name: "App" is refused, while "App Launcher" gets past this list.
const Text kPortableRefusedNames[] = {u"microsoft", u"windows", u"app", u"software"};

// The value of `key` in `section` of an INI text; empty when absent.
Text IniValue(TextView ini, TextView section, TextView key) {
  // Stays false until the wanted section header is met, so keys above the first header are
  // ignored. The first matching key wins.
  bool inSection = false;
  TStringList lines;
  lines.SetText(ini);
  for (const Text& raw : lines) {
    const Text line = Trim(raw);
    if (line.empty() || line[0] == u';') continue;
    // One character cannot be both brackets, so the line has at least two here and size() - 2
    // cannot wrap around.
    if (line.front() == u'[' && line.back() == u']') {
      inSection = FastSameText(Trim(TextView(line).substr(1, line.size() - 2)), section);
      continue;
    }
    // Only the first "=" splits the line: "Publisher=A=B" gives the value "A=B".
    const size_t eq = line.find(u'=');
    if (inSection && eq != Text::npos && FastSameText(Trim(TextView(line).substr(0, eq)), key))
      return Trim(TextView(line).substr(eq + 1));
  }
  return Text();
}

// The app's name from its folder: without a trailing "portable"; empty when refused.
Text PortableAppName(TextView folder) {
  Text name = TrimCharsFromEnds(ExtractLastPathElement(folder), u" \\", false, false);
  // 8 is the length of "portable": "FooPortable" has 11 characters, keeps the first 3 and becomes
  // "Foo". A folder called just "Portable" ends up empty and fails the length test below.
  if (FastEndsText(u"portable", name)) name = Trim(TextView(name).substr(0, name.size() - 8));
  if (Length(name) <= 2 || FastSameTextAny(name, kPortableRefusedNames) || !IsValidAppName(name)) return Text();
  return name;
}

}  // namespace

// Tries the possible roots in sorted order and stops at the first whose platform folder exists and
// gives a program. It must run before FindApps_Special_PortableApps_Apps, which depends on the
// folder stored here.
void FindApps_Special_PortableApps_Platform() {
  TStringList roots;
  // Sorting and dropping duplicates are set before anything is added, so a root that several
  // sources name is tried once.
  roots.SetSorted(true);
  roots.SetDuplicates(TDuplicates::dupIgnore);
  roots.AddStrings(*GLOB_AllAppMainDirs);
  roots.AddStrings(*GLOB_AllUserAppDataDirs);
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  // The first three characters of the Windows folder are its drive root, such as "c:\".
  if (Length(windows) > 3) roots.Add(FastLowerCase(windows.substr(0, 3)));
  for (const platform::KnownFolder folder : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    const Text programFiles = KnownDir(folder);
    if (!programFiles.empty()) roots.Add(FastLowerCase(programFiles));
  }
  for (const Text& root : roots) {
    const Text platformDir = TrimIncludeTrailingBackslash(root) + u"PortableApps\\";
    const Text ownDir = platformDir + Text(kPortablePlatformFolder) + u"\\";
    if (!DirExistsCached(ownDir)) continue;
    TStringList paths;
    paths.Add(ownDir);
    TApp* app = AddPlatformProgram(kPortablePlatformProduct, kPortablePlatformPublisher, kKindPortableApps, paths,
                                   kPortablePlatformCaller, TAppType::appPortAppsComPlatform);
    if (app == nullptr) continue;
    // The outer folder is stored, not the platform's own: for the root "c:\" that is
    // "c:\PortableApps\", whose subfolders hold the apps. It is set only once the program exists,
    // so a refused root leaves it untouched.
    GLOB_PortableAppsPlatformDir = platformDir;
    app->SetMainAppDir(ownDir, kPortablePlatformCaller, true);
    const Text exe = ownDir + u"PortableAppsPlatform.exe";
    if (FileExistsCached(exe)) app->SetMainExeFile(exe, kPortablePlatformCaller, false);
    return;
  }
}

void FindApps_Special_PortableApps_Apps() {
  if (GLOB_PortableAppsPlatformDir.empty()) return;
  for (const Text& folder : GetSubDirs(GLOB_PortableAppsPlatformDir)) {
    const Text name = PortableAppName(folder);
    if (name.empty()) continue;
    // The executable must carry the full folder name, "portable" included:
    // "FooPortable\FooPortable.exe" makes the program "Foo". Subfolders without such a file are
    // passed over.
    const Text exe = folder + ExtractLastPathElement(folder) + u".exe";
    if (!FileExistsCached(exe)) continue;
    TStringList paths;
    paths.Add(folder);
    paths.Add(exe);
    TApp* app = AddPlatformProgram(name, kPortablePlatformPublisher, kKindPortableApps, paths, kPortableAppsCaller,
                                   TAppType::appPortAppsComApp);
    if (app == nullptr) continue;
    // The platform's publisher is the fallback; it stands when appinfo.ini is absent or states
    // none.
    Text publisher(kPortablePlatformPublisher);
    Text version;
    const Text appInfo = folder + u"App\\AppInfo\\appinfo.ini";
    if (FileExistsCached(appInfo)) {
      const Text ini = ReadTextFile(appInfo);
      Text stated = IniValue(ini, u"Details", u"Publisher");
      const size_t comma = stated.find(u',');
      // Only the part before the first comma is kept: "Foo Team, Bar" becomes "Foo Team". A text
      // that starts with a comma stays whole, as cutting it would leave nothing.
      if (comma != Text::npos && comma > 0) stated = Trim(TextView(stated).substr(0, comma));
      if (!stated.empty()) publisher = stated;
      version = IniValue(ini, u"Version", u"DisplayVersion");
    }
    app->SetPublisher(publisher, kPortableAppsCaller);
    if (!version.empty()) app->SetVersion(version, kPortableAppsCaller);
    if (app->DetectionSource().empty()) app->SetDetectionSource(kPortableAppsCaller);
    app->SetMainAppDir(folder, kPortableAppsCaller, true);
    app->SetMainExeFile(exe, kPortableAppsCaller, false);
  }
}

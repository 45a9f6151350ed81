// The Windows Installer's cache folders ("{GUID}\", the icons of a product),
// given to the program they are named after.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/traces/TraceNames.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr TextView kInstallerCacheCaller = u"FindApps_Files_From_Windows_Installer";

struct TInstallerProductKey {
  platform::RegRoot FRoot;
  const char16_t* FRootText;
  const char16_t* FPath;
};
// Where the Windows Installer registers a product by its packed code.
const TInstallerProductKey kInstallerProductKeys[] = {
    {platform::RegRoot::LocalMachine, u"HKEY_LOCAL_MACHINE\\", u"SOFTWARE\\Classes\\Installer\\Products\\"},
    {platform::RegRoot::CurrentUser, u"HKEY_CURRENT_USER\\", u"SOFTWARE\\Microsoft\\Installer\\Products\\"}};

// Whether the product is still registered, and the program that owns its
// registration (nullptr when none or several do).
bool IsRegisteredProduct(TextView guid, TApp*& owner) {
  owner = nullptr;
  bool registered = false;
  auto note = [&](platform::RegRoot root, TextView rootText, const Text& key) {
    if (!KeyOpens(root, key)) return;
    registered = true;
    if (owner == nullptr) owner = FindApp_ByDataPath(Text(rootText) + key + u"\\");
  };
  for (const TUninstallRoot& root : kUninstallRoots)
    for (const char16_t* path : kUninstallKeyPaths) note(root.FRoot, root.FRootText, Text(path) + Text(guid));
  const Text packed = PackedProductCode(guid);
  if (!packed.empty())
    for (const TInstallerProductKey& key : kInstallerProductKeys) note(key.FRoot, key.FRootText, Text(key.FPath) + packed);
  return registered;
}

// The program a cache folder's files are named after; none when any file
// carries a Windows marker, whichever is listed first: a Windows product's
// cache may also hold an icon named like a program.
TApp* ProgramNamedByFiles(TextView folder) {
  TApp* named = nullptr;
  for (const Text& file : GetDirFiles(folder, u"*")) {
    const Text name = ExtractFileNameNoExt(file);
    if (GLOB_MSWindowsMarkers != nullptr && GLOB_MSWindowsMarkers->HasMatch(name)) return nullptr;
    if (named == nullptr && !IsInvalidSearchElem(name)) named = FindApp_ByName(name, u"");
  }
  return named;
}

}  // namespace

void FindApps_Files_From_Windows_Installer() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  if (windows.empty()) return;
  for (const Text& folder : GetSubDirs(windows + u"Installer\\")) {
    const Text guid = ExtractLastPathElement(folder);
    if (!FastStartsText(u"{", guid)) continue;
    TApp* owner = nullptr;
    // A product still installed needs its cache to repair and uninstall
    // itself: only the program of that product may take it.
    if (!IsRegisteredProduct(guid, owner)) owner = ProgramNamedByFiles(folder);
    if (owner != nullptr && !owner->IsMicrosoftApp()) owner->AddData(folder, TPathType::ptDir, kInstallerCacheCaller, true);
  }
}

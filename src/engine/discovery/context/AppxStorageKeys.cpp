// The subkeys of the Store registry keys, built once per run.
#include "engine/discovery/candidates/RegistrySubKeys.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/EngineGlobals.h"

namespace {

// The key paths end with a backslash because subkey names are appended to them directly.
constexpr TextView kRepositoryFamilies =
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Families\\";
constexpr TextView kRepositoryPackages =
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\";
// Kept out of kStoreKeys because its entries are taken one level deeper, below each package's own
// subkey.
constexpr TextView kPackageState =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Appx\\PackageState\\";

// Just the direct subkeys of these keys are collected, never the keys themselves. The 32-bit view
// under Wow6432node is a path of its own, so it is covered only where it has an entry here.
const TextView kStoreKeys[] = {
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\PackageRepository\\Packages\\",
    kRepositoryFamilies,
    kRepositoryPackages,
    u"HKEY_CLASSES_ROOT\\ActivatableClasses\\Package\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\SecurityManager\\CapAuthz\\ApplicationsEx\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432node\\Microsoft\\SecurityManager\\CapAuthz\\ApplicationsEx\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModel\\StateRepository\\Cache\\Package\\Index\\PackageFullName\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModel\\StateRepository\\Cache\\PackageFamily\\Index\\PackageFamilyName\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432node\\Microsoft\\Windows\\CurrentVersion\\AppModel\\StateRepository\\Cache\\Package\\Index\\PackageFullName\\",
    u"HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.BackgroundTasks\\PackageId\\",
    u"HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.Launch\\PackageId\\",
    u"HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.Protocol\\PackageId\\",
    u"HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.Search\\PackageId\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Phone\\ShellUI\\WindowSizing\\",
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\PolicyCache\\",
    kRepositoryFamilies,
    kRepositoryPackages,
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\PackageRepository\\Extensions\\ProgIDs\\",
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\SystemAppData\\"};

}  // namespace

// A filled list ends the call at once, which makes repeated calls cheap. The test is on the
// content, so a run that found nothing is repeated by the next call.
void InstalledApps_Init_GLOB_AppxStorageKeys() {
  if (!GLOB_AppxStorageKeys->Empty()) return;
  for (TextView key : kStoreKeys) {
    // Stores the full path with a closing backslash: a subkey "abc" of
    // "HKEY_CLASSES_ROOT\ActivatableClasses\Package\" becomes
    // "HKEY_CLASSES_ROOT\ActivatableClasses\Package\abc\".
    for (const Text& name : SubKeyNames(key)) GLOB_AppxStorageKeys->Add(Text(key) + name + u'\\');
  }
  for (const Text& package : SubKeyNames(kPackageState)) {
    const Text packageKey = Text(kPackageState) + package + u'\\';
    // Two levels are walked here: a package P with the subkeys A and B adds
    // "...\PackageState\P\A\" and "...\PackageState\P\B\". The key of P is not added itself, so a
    // package without subkeys leaves no entry.
    for (const Text& name : SubKeyNames(packageKey)) GLOB_AppxStorageKeys->Add(packageKey + name + u'\\');
  }
}

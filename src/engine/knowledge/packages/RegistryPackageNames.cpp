// Builds the two sets that the helper unit reads from the registry (InstalledAppsHelper.h).

#include <vector>

#include "data/lists/RegistryPackageKeys.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Applies to derived variants alone: a subkey's own name enters the package set at whatever length
// it has.
constexpr size_t kMinVariantLength = 8;
constexpr size_t kMinClassNameLength = 8;
constexpr size_t kMaxClassNameLength = 255;

// A variant equal to the name is already in the list, and one under 8 units is dropped as too
// short to tell names apart.
void AddIfOtherAndLong(std::vector<Text>& names, const Text& variant, const Text& name) {
  if (variant != name && variant.size() >= kMinVariantLength) names.push_back(variant);
}

// Reads the first and last unit, so the name must not be empty; the caller's length test comes
// first.
bool StartsOrEndsWithAnyOf(const Text& name, TextView chars) {
  return chars.find(name.front()) != TextView::npos || chars.find(name.back()) != TextView::npos;
}

}  // namespace

void InitRegistryPackageNamesTree() {
  const TRegistryReader reader;
  std::vector<Text> names;
  for (TextView key : BuiltinList_RegistryPackageKeys()) {
    std::vector<std::u16string> subkeys;
    // A key that cannot be listed is passed over, and the remaining keys still fill the set.
    if (reader.EnumSubKeys(platform::RegRoot::LocalMachine, key, subkeys) != platform::Status::Ok) continue;
    for (const std::u16string& subkey : subkeys) {
      const Text name = FastTrimLowerCase(subkey);
      if (name.empty()) continue;
      names.push_back(name);
      AddIfOtherAndLong(names, CleanPackageName(name, false), name);
      AddIfOtherAndLong(names, CleanPackageName(name, true), name);
    }
  }
  delete GLOB_RegistryPackageNames;  // only a test builds it twice
  GLOB_RegistryPackageNames = new TFastStringTree(TextList(names));
}

// Looks names up in GLOB_RegistryPackageNames, so InitRegistryPackageNamesTree must have run
// before.
void InitClassesRootKeyNamesTree() {
  const TRegistryReader reader;
  std::vector<Text> names;
  std::vector<std::u16string> rootKeys;
  if (reader.EnumSubKeys(platform::RegRoot::ClassesRoot, u"", rootKeys) == platform::Status::Ok) {
    for (const std::u16string& rootKey : rootKeys) {
      Text name = FastTrimLowerCase(rootKey);
      if (name.size() < kMinClassNameLength || name.size() > kMaxClassNameLength) continue;
      if (name.front() == u'{' || name.back() == u'}' || StartsOrEndsWithAnyOf(name, u"-._")) continue;
      if (FastStartsText(u"appx", name) || name == u"calculator" || GLOB_RegistryPackageNames->Exists(name)) continue;
      name = TrimToAlphaNumPlus(name, false);
      // Asked again because trimming can turn a decorated key into a package name that the first
      // look-up missed.
      if (GLOB_RegistryPackageNames->Exists(name)) continue;
      names.push_back(name);
      AddIfOtherAndLong(names, TrimToLetters(name, false), name);
    }
  }
  delete GLOB_ClassesRootKeyNames;
  // If the root could not be listed, the set is built empty, so the pointer is still set.
  GLOB_ClassesRootKeyNames = new TFastStringTree(TextList(names));
}

/*
 * Lists the Store package folders and fills a cache that leads from a package's cleaned name to
 * the spellings it may appear under. Folder names are lower-cased, staging folders are skipped,
 * and the variants built from the cleaned name are stored as one text together with the folder's
 * own name. When a package turns up again, its stored text is read back and merged first.
 */
#include "engine/knowledge/packages/PackageFolderVariants.h"

#include <exception>
#include <optional>

#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "foundation/containers/StringList.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

constexpr TextView kWindowsAppsFolder = u"C:\\Program Files\\WindowsApps\\";
constexpr size_t kShortNameLimit = 25;
constexpr size_t kMinCleanedLength = 5;
const Text kStagingPrefixes[] = {u"deleted", u"resources", u"modifi", u"merged", u"moved", u"mutable", u"projected"};

// The current user's own Packages folder: from the real local AppData folder,
// since the profile folder's name differs from the account for renamed and
// domain profiles.
std::optional<Text> UserPackagesFolder() {
  std::u16string localAppData;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::LocalAppData, localAppData) !=
          platform::Status::Ok ||
      localAppData.empty())
    return std::nullopt;
  return TrimIncludeTrailingBackslash(localAppData) + u"Packages\\";
}

std::optional<TStringList> PackageFolders() {
  try {
    TStringList folders = ListSubDirs(kWindowsAppsFolder, false);
    // Without a known local AppData folder the machine-wide list stands alone.
    if (const std::optional<Text> packages = UserPackagesFolder()) AddSubDirsToList(*packages, folders, false);
    return folders;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The length limit keeps real packages whose longer full names happen to begin with one of these
// words.
bool IsStagingFolder(const Text& name) {
  return name.size() < kShortNameLimit && FastStartsWithAnyText(TextList(kStagingPrefixes), name);
}

}  // namespace

void FillAppxPackagesCacheBuiltin() {
  const std::optional<TStringList> folders = PackageFolders();
  if (!folders) return;
  for (const Text& folder : *folders) {
    const Text name = FastTrimLowerCase(ExtractLastPathElement(folder));
    if (IsStagingFolder(name)) continue;
    const Text cleaned = CleanPackageName(name, true);
    // Cleaning checks the length before it removes the last noise parts, so a core shorter than
    // this can still come back.
    if (cleaned.size() < kMinCleanedLength) continue;
    TStringList variants = BuildPackageNameVariants(cleaned);
    variants.Add(name);
    Text known;
    if (GLOB_AppxPackagesCache_Builtin->TryGetValue(cleaned, known)) {
      // Two folders of one package (two versions, or machine and user): their variants merge.
      TStringList earlier;
      earlier.SetText(known);
      TStringList merged;
      // A TStringList ignores duplicates only while sorted, so both settings come before the
      // strings are added.
      merged.SetSorted(true);
      merged.SetDuplicates(TDuplicates::dupIgnore);
      merged.AddStrings(variants);
      merged.AddStrings(earlier);
      variants = merged;
    }
    GLOB_AppxPackagesCache_Builtin->AddValue(cleaned, variants.GetText());
  }
}

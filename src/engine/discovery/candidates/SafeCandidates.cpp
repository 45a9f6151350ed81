// The candidates whose own name holds a known program name element or publisher.
#include <optional>
#include <vector>

#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/context/ContextListing.h"
#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "foundation/containers/FoldedTextMap.h"
#include "foundation/containers/TextPool.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// "<parent's name>\<name>", the text an add-on's folder or key is known by,
// written in `room`, which the caller keeps from path to path.
TextView ParentAndNameInto(TextView path, TextView name, Text& room) {
  room.assign(ExtractLastPathElementView(ExtractParentPathView(path)));
  room += u'\\';
  room += name;
  return room;
}

// IsPotentialSoftwareName for the safe-candidate steps, which meet most names
// several times (a program's folders and keys share them). What fixed tables
// answer holds for the scan, and so does a name found among the programs: their
// names only grow during a scan. A name not found is looked up again, since the
// look-up that missed may have brought the known names up to date. The names
// are pooled, not a heap block each: a large machine asks about tens of
// thousands, which would scatter through the heap and be freed one by one.
// Emptied with every scan's start and end; user-interface thread only.
class TPotentialNameMemo {
 public:
  bool IsPotential(TextView name) {
    using enum TPotentialNameVerdict;
    const uint32_t number = FNames.Intern(name);
    if (number >= FVerdicts.size()) FVerdicts.resize(number + 1);
    if (!FVerdicts[number]) FVerdicts[number] = PotentialSoftwareNameVerdict(name);
    if (*FVerdicts[number] != kIfKnownName) return *FVerdicts[number] == kYes;
    if (!engine::AppModelQueries().HasKnownAppName(name, true, false)) return false;
    FVerdicts[number] = kYes;
    return true;
  }
  void Clear() {
    FNames = TTextPool();
    std::vector<std::optional<TPotentialNameVerdict>>().swap(FVerdicts);
  }
  bool Empty() const { return FVerdicts.empty(); }

 private:
  TTextPool FNames;  // case counts, as the verdicts may depend on it
  std::vector<std::optional<TPotentialNameVerdict>> FVerdicts;  // by the name's number in FNames
};

TPotentialNameMemo& PotentialNames() {
  static TPotentialNameMemo& memo = engine::MakeRegistered<TPotentialNameMemo>(
      u"SafeCandidatePotentialNames", engine::ContainerLifetime::EmptiedByClearAll,
      [](TPotentialNameMemo& names) { names.Clear(); }, [](TPotentialNameMemo& names) { return names.Empty(); });
  return memo;
}

bool IsSafeCandidate(TextView path, TextView name, Text& room) {
  return PotentialNames().IsPotential(name) && !IsCommonSharedDataPath(path) &&
         !ContainsAddonWord(ParentAndNameInto(path, name, room)) && IsOutsideBrowserData(path);
}

void KeepSafe(TextView path, TextView name, TStringList& safeList) {
  GLOB_AllSafePaths->Add(Text(path));
  safeList.Add(Text(path));
  GLOB_AllPotentialSoftwareSafeTops->Add(name);
}

// The file's folder and base name in lower case, written in `room`, which the
// caller keeps from file to file.
TextView FolderAndBaseNameInto(TextView file, Text& room) {
  const size_t slash = file.rfind(u'\\');
  room.assign(file.substr(0, slash == TextView::npos ? 0 : slash + 1));
  room += ExtractFileNameNoExtView(file);
  FastLowerCaseInPlace(room);
  return room;
}

}  // namespace

void InstalledApps_Init_AllPotentialSoftwareDirsSafe() {
  Text room;
  for (const Text& folder : GLOB_AllPotentialSoftwareDirsAll->Strings()) {
    const TextView name = ExtractLastPathElementView(folder);
    if (IsSafeCandidate(folder, name, room)) KeepSafe(folder, name, *GLOB_AllPotentialSoftwareDirsSafe);
  }
}

void InstalledApps_Init_AllPotentialSoftwareKeysSafe() {
  Text room;
  for (const Text& key : GLOB_AllPotentialSoftwareKeysAll->Strings()) {
    const TextView name = ExtractLastPathElementView(key);
    if (GLOB_DynBadSearchElems->Exists(name) || GLOB_DynRiskySearchElems->Exists(name)) continue;
    if (IsSafeCandidate(key, name, room)) KeepSafe(key, name, *GLOB_AllPotentialSoftwareKeysSafe);
  }
}

void InstalledApps_Init_AllPotentialSoftwareFilesSafe() {
  TStringList files;
  for (const TStringList* folders : {GLOB_AllPotentialSoftwareDirsSafe, GLOB_AllUserDirs}) {
    for (const Text& folder : folders->Strings()) AddFilesOfDir(folder, files);
  }
  files.AddStrings(*GLOB_AllUserDirFiles);
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings()) {
    // The .NET usage logs name the executables that ran.
    AddFilesOfDir(appData + u"Microsoft\\Clr_v4.0\\Usagelogs\\", files);
    AddFilesOfDir(appData + u"Microsoft\\Clr_v4.0_32\\Usagelogs\\", files);
  }
  // Names of one folder's files end alike, which crowds a string cache's
  // buckets into its node-per-text fallback: a flat folded table spreads them.
  FoldedTextMap done(static_cast<size_t>(files.Count()));
  const auto firstSeen = [&done](TextView base) { return !base.empty() && done.Set(base, TextView()); };
  Text room;
  for (const Text& file : files) {
    if (!FastEndsText(u".exe", file) && !FastEndsText(u".exe.log", file)) continue;
    firstSeen(FolderAndBaseNameInto(file, room));
    if (PotentialNames().IsPotential(ExtractFileNameNoExtView(file)) &&
        !FastContainsText(u"\\start menu\\programs\\accessories\\", file) && IsOutsideBrowserData(file))
      GLOB_AllPotentialSoftwareFilesSafe->Add(file);
  }
  for (const Text& file : files) {
    // A library beside an executable of the same base name is not taken.
    if (!firstSeen(FolderAndBaseNameInto(file, room))) continue;
    if (PotentialNames().IsPotential(ExtractFileNameNoExtView(file)) && IsValidFilePath(file, false, false) &&
        IsOutsideBrowserData(file))
      GLOB_AllPotentialSoftwareFilesSafe->Add(file);
  }
}

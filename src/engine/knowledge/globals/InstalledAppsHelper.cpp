/*
 * Builds the word trees, searches and caches behind the name, package and path rules, then enters
 * them in the container register. The first start call does the work in order: it creates each
 * container, fills the fixed ones from the built-in lists, installs the item reducer, and
 * registers everything last. The two trees read from the registry may be left for later, with a
 * flag telling that they are still due. Starts and finishes are counted in pairs, and the last
 * finish leaves the containers in place.
 */
#include "engine/knowledge/globals/InstalledAppsHelper.h"

#include <vector>

#include "data/lists/CompanySuffixes.h"
#include "data/lists/DataFileExtensions.h"
#include "data/lists/ClassesSubkeys.h"
#include "data/lists/GenericClassKeys.h"
#include "data/lists/GenericPathWords.h"
#include "data/lists/GenericRootPaths.h"
#include "data/lists/JunkTextMarkers.h"
#include "data/lists/MSPackageNames.h"
#include "data/lists/RejectNames.h"
#include "data/lists/UninstallerFileWords.h"
#include "data/lists/WinMsResData.h"
#include "data/lists/WindowsAppNames.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/packages/PackageFolderVariants.h"
#include "engine/knowledge/globals/ScrambledData.h"
#include "engine/knowledge/facts/SystemNames.h"
#include "foundation/text/TextShaping.h"

// These pointers stay null until InstalledApps_Helper_Init has run, so nothing may look through
// them earlier.
TFastStringCache* GLOB_KnownGoodAppNames = nullptr;
TFastStringCache* GLOB_KnownGoodAppPubs = nullptr;
TFastStringPathTrimmer* GLOB_PathTrimmer = nullptr;
TFastStringTree* GLOB_GenericPathWords = nullptr;
TFastStringStringDictionary* GLOB_MSResStrCache1 = nullptr;
TFastStringStringDictionary* GLOB_MSResStrCache2 = nullptr;
TFastStringStringDictionary* GLOB_BuiltinWinMsResData = nullptr;
TFastStringStringDictionary* GLOB_ItemAppNameCache = nullptr;
TFastStringTree* GLOB_GenericClassKeys = nullptr;
TFastStringTree* GLOB_BuiltinMSPackageNames = nullptr;
TFastRingBuffer* GLOB_PackageNameCache = nullptr;
TFastStringTree* GLOB_CompanySuffixes = nullptr;
TFastStringTree* GLOB_BuiltinWindowsAppNames = nullptr;
TFastStringTree* GLOB_CompanySuffixesAndOr = nullptr;
TFastStringSearch* GLOB_JunkTextMarkers = nullptr;
TFastStringTree* GLOB_BuiltinRejectNames = nullptr;
TFastStringTree* GLOB_RegistryPackageNames = nullptr;
TFastStringTree* GLOB_ClassesRootKeyNames = nullptr;
// False before the initialisation as well as after the build, so false alone does not prove that
// the two trees exist.
bool GLOB_RegistryNameTreesPending = false;
TFastStringTree* GLOB_DataFileExtensions = nullptr;
TFastStringTree* GLOB_UninstallerFileWordsTree = nullptr;
TFastStringTree* GLOB_GenericRootPaths = nullptr;
TFastStringStringDictionary* GLOB_AppxPackagesCache = nullptr;
TFastStringStringDictionary* GLOB_AppxPackagesCache_Builtin = nullptr;

namespace {

// Starts not yet matched by a finish; a plain counter, so both calls belong on one thread.
int32_t gStartCount = 0;

std::vector<Text> Texts(TBuiltinTexts texts) { return std::vector<Text>(texts.begin(), texts.end()); }

// Turns a list stored scrambled into plain text, keeping its order, so that the tree built from it
// can be asked with ordinary names.
std::vector<Text> Descrambled(TBuiltinTexts texts) {
  std::vector<Text> plain;
  plain.reserve(texts.size());
  for (TextView t : texts) plain.push_back(DescrambleDataString(t));
  return plain;
}

TFastStringTree* TreeOfTexts(const std::vector<Text>& texts) { return new TFastStringTree(TextList(texts)); }

// Splits each entry at its first colon while it is still scrambled, then descrambles the two
// halves separately. "ab:cd:ef" thus gives a key made from "ab" and a value made from "cd:ef".
void FillBuiltinWinMsResData() {
  constexpr size_t kMaxValue = 255;
  for (TextView entry : BuiltinList_WinMsResData()) {
    const size_t colon = entry.find(u':');
    // An entry without a colon still becomes a key, with an empty value.
    if (colon == TextView::npos) {
      GLOB_BuiltinWinMsResData->AddValue(DescrambleDataString(entry), u"");
      continue;
    }
    // A colon at the very end is harmless: substr may start at the text's length and gives an
    // empty value. Longer values are cut to 255 characters before descrambling.
    GLOB_BuiltinWinMsResData->AddValue(DescrambleDataString(entry.substr(0, colon)),
                                       DescrambleDataString(entry.substr(colon + 1, kMaxValue)));
  }
}

// The sets are built here once; the memos fill during the run and are never emptied.
void RegisterHelperState() {
  using engine::ContainerLifetime;
  engine::RegisterStringSet(GLOB_KnownGoodAppNames, u"GLOB_KnownGoodAppNames", ContainerLifetime::Kept);
  engine::RegisterStringSet(GLOB_KnownGoodAppPubs, u"GLOB_KnownGoodAppPubs", ContainerLifetime::Kept);
  engine::RegisterStringMap(GLOB_MSResStrCache1, u"GLOB_MSResStrCache1", ContainerLifetime::Kept);
  engine::RegisterStringMap(GLOB_MSResStrCache2, u"GLOB_MSResStrCache2", ContainerLifetime::Kept);
  engine::RegisterStringMap(GLOB_ItemAppNameCache, u"GLOB_ItemAppNameCache", ContainerLifetime::Kept);
  engine::RegisterRing(GLOB_PackageNameCache, u"GLOB_PackageNameCache", ContainerLifetime::Kept);
  engine::RegisterStringMap(GLOB_AppxPackagesCache, u"GLOB_AppxPackagesCache", ContainerLifetime::Kept);
  RegisterItemAppNameMemo();
  RegisterItemAppPartMemo();
  RegisterCachedSystemNames();
  // These are entered by name alone, with a check that answers true without looking at the
  // pointer. The two registry trees can therefore be listed here while they are still null.
  for (const char16_t* name :
       {u"GLOB_PathTrimmer", u"GLOB_GenericPathWords", u"GLOB_BuiltinWinMsResData", u"GLOB_GenericClassKeys",
        u"GLOB_BuiltinMSPackageNames", u"GLOB_CompanySuffixes", u"GLOB_BuiltinWindowsAppNames",
        u"GLOB_CompanySuffixesAndOr", u"GLOB_JunkTextMarkers", u"GLOB_BuiltinRejectNames",
        u"GLOB_RegistryPackageNames", u"GLOB_ClassesRootKeyNames", u"GLOB_DataFileExtensions",
        u"GLOB_UninstallerFileWordsTree", u"GLOB_GenericRootPaths", u"GLOB_AppxPackagesCache_Builtin"})
    engine::RegisterFixed(name, [] { return true; });
}

}  // namespace

void InstalledApps_Helper_Init(TRegistryNameTrees registryNames) {
  // The count rises even when the call returns early: a second start sees 1, builds nothing, yet
  // needs its own finish.
  if (gStartCount++ != 0) return;
  GLOB_KnownGoodAppNames = new TFastStringCache(u"GLOB_KnownGoodAppNames", 255);
  GLOB_KnownGoodAppPubs = new TFastStringCache(u"GLOB_KnownGoodAppPubs", 255);

  // One word list feeds both the trimmer and the tree, so the two cannot disagree about what is
  // generic.
  const std::vector<Text> pathWords = Texts(BuiltinList_GenericPathWords());
  GLOB_PathTrimmer = new TFastStringPathTrimmer(TextList(pathWords));
  GLOB_GenericPathWords = TreeOfTexts(pathWords);

  GLOB_MSResStrCache1 = new TFastStringStringDictionary(u"GLOB_MSResStrCache1", 1024);
  GLOB_MSResStrCache2 = new TFastStringStringDictionary(u"GLOB_MSResStrCache2", 1024);
  GLOB_BuiltinWinMsResData = new TFastStringStringDictionary(u"GLOB_BuiltinWinMsResData", 1024);
  GLOB_ItemAppNameCache = new TFastStringStringDictionary(u"GLOB_ItemAppNameCache", 1024);
  GLOB_ItemAppNameCache->AllowKeyReordering();  // only looked up
  FillBuiltinWinMsResData();

  GLOB_GenericClassKeys = TreeOfTexts(Texts(BuiltinList_GenericClassKeys()));
  GLOB_BuiltinMSPackageNames = TreeOfTexts(Descrambled(BuiltinList_MSPackageNames()));
  // A scan meets a package's items far apart: its names come back after thousands of others.
  GLOB_PackageNameCache = new TFastRingBuffer(4096);

  std::vector<Text> companyWords = Texts(BuiltinList_CompanySuffixes());
  GLOB_CompanySuffixes = TreeOfTexts(companyWords);
  GLOB_BuiltinWindowsAppNames = TreeOfTexts(Texts(BuiltinList_WindowsAppNames()));
  // The tree without these two words is already built above; appending them earlier would put them
  // into both trees.
  companyWords.push_back(u"and");
  companyWords.push_back(u"or");
  GLOB_CompanySuffixesAndOr = TreeOfTexts(companyWords);

  const std::vector<Text> junkMarkers = Texts(BuiltinList_JunkTextMarkers());
  GLOB_JunkTextMarkers = new TFastStringSearch(TextList(junkMarkers), false);
  GLOB_BuiltinRejectNames = TreeOfTexts(Descrambled(BuiltinList_RejectNames()));

  // Listing the classes root takes hundreds of registry reads: the program
  // does it while its window waits before the scan.
  GLOB_RegistryNameTreesPending = true;
  // The flag has to be set before this call, which returns at once when it is false. With Later,
  // both trees stay null until someone calls InitRegistryNameTrees.
  if (registryNames == TRegistryNameTrees::Now) InitRegistryNameTrees();

  std::vector<Text> extensions;
  for (TextView e : BuiltinList_DataFileExtensions()) extensions.push_back(TrimCharsFromEnds(e, u" .", false, false));
  GLOB_DataFileExtensions = TreeOfTexts(extensions);

  GLOB_UninstallerFileWordsTree = TreeOfTexts(Texts(BuiltinList_UninstallerFileWords()));

  std::vector<Text> rootPaths = Texts(BuiltinList_GenericRootPaths());
  // The classes subkeys join the root paths, so one lookup in the tree covers both lists.
  for (TextView subkey : BuiltinList_ClassesSubkeys()) rootPaths.emplace_back(subkey);
  GLOB_GenericRootPaths = TreeOfTexts(rootPaths);

  GLOB_AppxPackagesCache = new TFastStringStringDictionary(u"GLOB_AppxPackagesCache", 500);
  GLOB_AppxPackagesCache_Builtin = new TFastStringStringDictionary(u"GLOB_AppxPackagesCache_Builtin", 500);
  // Takes no arguments, so the dictionaries it works on must already stand in their globals.
  FillAppxPackagesCacheBuiltin();

  engine::TItemReducer reducer;
  reducer.Reduce = ReduceItemToAppPart;
  reducer.ReduceView = ReduceItemToAppPartViewKeepingWindow;
  reducer.ExtractNameAndPackage = ExtractAppNameAndPackageFromItem;
  engine::SetItemReducer(reducer);
  // Comes last because registering passes the current pointer values, which must no longer be
  // null.
  RegisterHelperState();
}

void InitRegistryNameTrees() {
  if (!GLOB_RegistryNameTreesPending) return;
  // Cleared before the builders run, so a nested call from inside them returns instead of starting
  // over.
  GLOB_RegistryNameTreesPending = false;
  InitRegistryPackageNamesTree();
  InitClassesRootKeyNamesTree();
}

void InstalledApps_Helper_Finalize() {
  // A finish without a start stops at the first test and never drives the count below zero. After
  // two starts, the first finish goes from 2 to 1 and returns; the second reaches 0 and clears.
  if (gStartCount == 0 || --gStartCount != 0) return;
  ClearCachedSystemNames();
}

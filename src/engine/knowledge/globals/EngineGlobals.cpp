/*
 * Defines the engine's global containers and values; InstalledApps_Init creates the containers and
 * enters them with a lifetime in the container register. Small helpers allocate one kind of
 * container, store it in its global and register it in the same step. From then on the lifetime
 * decides: InstalledApps_ClearAll and InstalledApps_ReleaseAll act on entries marked
 * EmptiedByClearAll, while the others wait for the next scan's start or their own builder, or
 * stay. The container pointers are null until InstalledApps_Init has run, so that call must
 * precede their use.
 */
#include "engine/knowledge/globals/EngineGlobals.h"

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/names/BadTermPrefixes.h"
#include "engine/knowledge/names/NameElems.h"

// --- Definitions, in the order of the header --------------------------------
TTextKeyedMap<std::shared_ptr<TApp>>* GLOB_AppList = nullptr;
// Goes up when the list's register entry empties it, so code that remembers something taken from
// the list can compare numbers and notice the change.
uint64_t GLOB_AppListGeneration = 0;
TFastStringStringDictionary* GLOB_AppList_UninstKeys = nullptr;
TFastStringStringDictionary* GLOB_AddedData_Name = nullptr;
TFastStringStringDictionary* GLOB_AddedData_NameEx = nullptr;
TFastStringStringDictionary* GLOB_AddedData_Pub = nullptr;
TFastStringStringDictionary* GLOB_AddedPublishers2 = nullptr;
TTextKeyedMap<int32_t>* GLOB_PublisherAppCount = nullptr;
TFastStringStringDictionary* GLOB_AddedData_Paths = nullptr;
TFastStringStringDictionary* GLOB_AddedData_ModelID = nullptr;
TFastStringStringDictionary* GLOB_AddedData_AppxOnly = nullptr;
TFastStringStringDictionary* GLOB_AllAddedParentPaths = nullptr;
TFastStringStringDictionary* GLOB_HeldContainers = nullptr;
TFastStringStringDictionary* GLOB_AllAddedPaths_MS = nullptr;
TFastStringCache* GLOB_ConflictingElems = nullptr;
TFastStringStringDictionary* GLOB_FuzzyElemsList = nullptr;
TFastStringCache* GLOB_FuzzyElemsBad = nullptr;
TFastStringCache* GLOB_MoreThanOneApp = nullptr;
TFastStringCache* GLOB_NonLeftoverAppNames = nullptr;
TStringList* GLOB_AllFoundAppNames = nullptr;
TFoldedPrefixSet* GLOB_FoundAppNamesSet = nullptr;
TStringList* GLOB_AllFoundAppNamesNonMS = nullptr;
TFoldedPrefixSet* GLOB_FoundNonMSNamesSet = nullptr;
TStringList* GLOB_AllFuzzyElemsAndPubs = nullptr;
std::vector<TAddDataIfExistsData>* GLOB_FindAdd_NoHits = nullptr;
TFastStringCache* GLOB_NoExpandExists = nullptr;

TFastStringCache* GLOB_DangerousData = nullptr;
TFastStringStringDictionary* GLOB_ShortcutCache1 = nullptr;
TFastStringStringDictionary* GLOB_ShortcutCache2 = nullptr;
TTextKeyedMap<int64_t>* GLOB_FileSizeCache = nullptr;
TFastStringStringDictionary* GLOB_AllShortcuts = nullptr;
TFastStringStringDictionary* GLOB_AllShortcutsRev = nullptr;
TFastStringStringDictionary* GLOB_AllShortcuts2 = nullptr;
TStringList* GLOB_AllShortcutFiles = nullptr;
TStringList* GLOB_AllShortcutDirs = nullptr;
TFastStringCache* GLOB_AllShortcuts_DoneAD = nullptr;
TStringList* GLOB_WindowsAppsDirNames = nullptr;
TStringList* GLOB_PackageDirs = nullptr;
TFastStringCache* GLOB_AllPackageDirSubDirsAD = nullptr;
TStringList* GLOB_AppxStorageKeys = nullptr;
TStringList* GLOB_AppxModelIDs = nullptr;
TFastStringStringDictionary* GLOB_AppxModelIDToExe = nullptr;
TFastStringStringDictionary* GLOB_AppxModelIDToName = nullptr;
TFastStringStringDictionary* GLOB_AppxModelIDToPub = nullptr;
TFastStringStringDictionary* GLOB_AppxModelIDToDir = nullptr;
TFastStringStringDictionary* GLOB_AppxModelIDToVer = nullptr;
TFastStringStringDictionary* GLOB_AppxClassToModelID = nullptr;
TTextKeyedMap<TStringList>* GLOB_AppxModelIDToAXC = nullptr;
TFastStringCache* GLOB_AppList_AppX = nullptr;
TFastStringCache* GLOB_AddedData_AppxTerms = nullptr;
TFastStringStringDictionary* GLOB_MuiCacheData = nullptr;
TFastStringCache* GLOB_AlreadyAddedSpecialAppNames = nullptr;
TFastStringStringDictionary* GLOB_DetectPubFromFile = nullptr;
TFastStringStringDictionary* GLOB_DetectDataFromManifest = nullptr;
TFastStringStringDictionary* GLOB_AllInstallerProductIDs = nullptr;
TStringList* GLOB_AllUserDirs = nullptr;
TStringList* GLOB_AllUserAppDataDirs = nullptr;
TStringList* GLOB_AllUserDirFiles = nullptr;
TStringList* GLOB_AllUserNames = nullptr;
TStringList* GLOB_AllUserSIDs = nullptr;
TStringList* GLOB_AllUserRootKeys = nullptr;
TStringList* GLOB_AllAppMainDirs = nullptr;
TStringList* GLOB_AllPotPortableAppDirs = nullptr;
TFastStringCache* GLOB_PortableAppsSkip = nullptr;
TStringList* GLOB_RunningExes = nullptr;
TStringList* GLOB_KnownExeDirs = nullptr;
TStringList* GLOB_KnownExeDirsPending = nullptr;
TStringList* GLOB_UninstallKeyPaths = nullptr;
TStringList* GLOB_TempItems = nullptr;
TStringList* GLOB_TempDirs = nullptr;
TStringList* GLOB_PathVarDirs = nullptr;
TStringList* GLOB_PathVarParentDirs = nullptr;
TStringList* GLOB_AllPotentialSoftwareDirsAll = nullptr;
TStringList* GLOB_AllPotentialSoftwareKeysAll = nullptr;
TStringList* GLOB_AllPotentialSoftwareDirsSafe = nullptr;
TStringList* GLOB_AllPotentialSoftwareKeysSafe = nullptr;
TStringList* GLOB_AllSafePaths = nullptr;
TStringList* GLOB_AllPotentialSoftwareFilesSafe = nullptr;
TFastStringCache* GLOB_AllPotentialSoftwareSafeTops = nullptr;
TStringList* GLOB_PotentiallyMissedEntries = nullptr;
TStringList* GLOB_PotentiallyMissedKeys = nullptr;
TStringList* GLOB_RegValueNames_Appx = nullptr;
TStringList* GLOB_RegValueNames_Paths = nullptr;
TStringList* GLOB_RegValueNames_Names = nullptr;
TFastStringCache* GLOB_DynBadSearchElems = nullptr;
TFastStringCache* GLOB_DynRiskySearchElems = nullptr;
TTextKeyedMap<TWindowsUpdate>* GLOB_WindowsUpdates = nullptr;
TStringList* GLOB_WindowsUpdateKeys = nullptr;
TStringList* GLOB_WindowsUpdateCodes = nullptr;
TFastStringStringDictionary* GLOB_WMIC_DATA_AppnameToLocation = nullptr;
TFastStringStringDictionary* GLOB_WMIC_DATA_AppnameToPublisher = nullptr;
TFastStringStringDictionary* GLOB_WMIC_DATA_AppnameToVersion = nullptr;
TTextKeyedMap<TDateTime>* GLOB_WMIC_DATA_AppnameToInstallDate = nullptr;
TFastStringStringDictionary* GLOB_EnvVars = nullptr;
TStringList* GLOB_DiagMessages = nullptr;
TStringList* GLOB_DiagAppIDs = nullptr;

TFastRingBuffer* GLOB_GenericPathCache = nullptr;
TFastRingBuffer* GLOB_InvalidSearchElemCache = nullptr;
TFastRingBuffer* GLOB_CommonAppNameCache = nullptr;
TFastRingBuffer* GLOB_ValidNameElemCache = nullptr;
TFastStringStringDictionary* GLOB_AppNameNoVer = nullptr;
TFastStringStringDictionary* GLOB_ReadRegDataCache = nullptr;
TFastStringStringDictionary* GLOB_SubKeyListCache = nullptr;
TFastStringStringDictionary* GLOB_ExeFileProdVerCache = nullptr;
TFastStringStringDictionary* GLOB_ExeFileVerCache = nullptr;
TFastStringStringDictionary* GLOB_ExeFilePubCache = nullptr;
TFastStringStringDictionary* GLOB_SystemFiles = nullptr;
TFastStringStringDictionary* GLOB_AppNameToPublisher = nullptr;
TFastStringStringDictionary* GLOB_AppNameToMainExe = nullptr;
TFastStringStringDictionary* GLOB_AppMainDirToMainExe = nullptr;
TFastStringStringDictionary* GLOB_AppMainDirToMainShortcut = nullptr;
TFastRingBuffer* GLOB_RegPathExistsCache = nullptr;
TFastRingBuffer* GLOB_RegKeyMissingCache = nullptr;
TFastRingBuffer* GLOB_FileExistsCache = nullptr;
TFastRingBuffer* GLOB_DirExistsCache = nullptr;
TFastRingBuffer* GLOB_DirMissingCache = nullptr;
TFastRingBuffer* GLOB_ProgressTextCache = nullptr;

TFastStringBeginSearch* GLOB_SystemClassPrefixes = nullptr;
TFastStringBeginSearch* GLOB_NonNamePrefixes = nullptr;
TFastStringSearch* GLOB_WebAppMarkers = nullptr;
TFastStringSearch* GLOB_UninstallerFileWords = nullptr;
TFastStringSearch* GLOB_MSWindowsMarkers = nullptr;
TFastStringSearch* GLOB_AddonWords = nullptr;
TFastStringSearch* GLOB_UserContentWords = nullptr;
TFastStringSearch* GLOB_WindowsSystemDirs = nullptr;

TRegistryReader* GLOB_Registry = nullptr;
// The value -1.0 means that no date is held. The register entry tests for exactly this number, so
// 0.0 would count as a date.
TDateTime GLOB_WindowsInstallDate = -1.0;
// These texts are objects and not pointers, so unlike the containers they exist before
// InstalledApps_Init. Their register entries hold their addresses.
Text GLOB_ProgressPath;
Text GLOB_LastNoHitData;
Text GLOB_ChocolateyInstallDir;
Text GLOB_PortableAppsPlatformDir;

namespace engine {
namespace {

using enum ContainerLifetime;

// The containers are created once and never freed: the whole run reads them.
void StringSet(TFastStringCache*& global, const char16_t* name, int32_t capacity, ContainerLifetime lifetime) {
  // The reference parameter sets the caller's global first, and the register then copies the
  // pointer. Assigning another object to the global later would leave the entry emptying the old
  // one.
  global = new TFastStringCache(name, capacity);
  RegisterStringSet(global, name, lifetime);
}

void StringMap(TFastStringStringDictionary*& global, const char16_t* name, int32_t capacity,
               ContainerLifetime lifetime) {
  // The name is used twice: the map takes it as its diagnostic label, and the register takes it as
  // the key for FindContainer.
  global = new TFastStringStringDictionary(name, capacity);
  RegisterStringMap(global, name, lifetime);
}

// A map whose keys nothing lists once the scan's passes are over: the end of the
// scan may reorder them as it packs the tables.
void LookUpMap(TFastStringStringDictionary*& global, const char16_t* name, int32_t capacity,
               ContainerLifetime lifetime) {
  StringMap(global, name, capacity, lifetime);
  // A map whose keys are still listed in a meaningful order after the scan has to be made with
  // StringMap instead.
  global->AllowKeyReordering();
}

// A look-up map from terms to AppIDs: each program's ID is held once, however
// many terms and indexes name it.
void ProgramIndex(TFastStringStringDictionary*& global, const char16_t* name, int32_t capacity,
                  ContainerLifetime lifetime) {
  // The static makes one pool on the first call and shares it with all later ones, so an ID stored
  // in both GLOB_AddedData_Name and GLOB_AddedData_Paths comes from the same pool. The static also
  // keeps the pool alive for the rest of the run.
  static const auto programIDs = std::make_shared<TSharedValuePool>();
  LookUpMap(global, name, capacity, lifetime);
  // Set right after creation, while the map is still empty, so no value has been stored outside
  // the pool.
  global->HoldValuesOnce(programIDs);
}

void Ring(TFastRingBuffer*& global, const char16_t* name, int32_t entries, ContainerLifetime lifetime) {
  // The ring itself takes only its number of entries; the name serves the register alone.
  global = new TFastRingBuffer(entries);
  RegisterRing(global, name, lifetime);
}

void SortedList(TStringList*& global, const char16_t* name, ContainerLifetime lifetime) {
  global = new TStringList();
  // All three settings are made while the list is empty, so each entry is added under the same
  // rules. Adding C:\Temp and then c:\temp keeps only the first, because the comparison ignores
  // case and duplicates are dropped.
  global->SetDuplicates(TDuplicates::dupIgnore);
  global->SetCaseSensitive(false);
  global->SetSorted(true);
  RegisterList(global, name, lifetime);
}

void PlainList(TStringList*& global, const char16_t* name, ContainerLifetime lifetime) {
  // Nothing is switched on here, so entries stay in the order they were added and may repeat. Code
  // that needs distinct entries has to test before it adds.
  global = new TStringList();
  RegisterList(global, name, lifetime);
}

void PrefixSet(TFoldedPrefixSet*& global, const char16_t* name, ContainerLifetime lifetime) {
  global = new TFoldedPrefixSet();
  // The lambdas capture this copy, so the entry stays tied to the object made here whatever the
  // global points to later.
  TFoldedPrefixSet* set = global;
  // ContainerHandle has no alternative for this type, hence the monostate. No release callback is
  // given either, so ReleaseContainers does no more than call Clear on such a set.
  RegisterContainer({name, lifetime, std::monostate{}, [set] { set->Clear(); }, [set] { return set->Size() == 0; }});
}

// Works for anything that has clear, empty and swap, so it serves vectors as well as keyed maps.
template <class T>
void Map(T*& global, const char16_t* name, ContainerLifetime lifetime) {
  global = new T();
  T* map = global;
  // The last callback gives back room that clear() may keep. Swapping with a fresh temporary moves
  // the old storage into the temporary, which frees it at the end of the statement.
  RegisterContainer({name, lifetime, std::monostate{}, [map] { map->clear(); }, [map] { return map->empty(); },
                     [map] { T().swap(*map); }});
}

// The type of the global picks the kind of search: TFastStringBeginSearch for the two prefix
// lists, TFastStringSearch for the lists that come through WordSearch.
template <class TSearch>
void Search(TSearch*& global, const char16_t* name, const std::vector<Text>& list) {
  global = new TSearch(TextList(list));
  // The object exists before it is registered, so the answer can be a constant. RegisterFixed
  // reverses it, and the entry never reports itself as empty.
  RegisterFixed(name, [] { return true; });
}

void WordSearch(TFastStringSearch*& global, const char16_t* name, std::initializer_list<Text> terms) {
  Search(global, name, std::vector<Text>(terms));
}

// Names each container after its own global, so its diagnostic CallerID cannot drift.
#define SN_NAME(global) global, u"" #global

// Most of these tables survive the scan and are emptied when the next one starts. Two are Kept,
// and the last two go with every clear-all.
void CreateScanResultContainers() {
  // Registered by hand and not through Map, because emptying this list must also raise the
  // generation number.
  GLOB_AppList = new TTextKeyedMap<std::shared_ptr<TApp>>();
  RegisterContainer({u"GLOB_AppList", EmptiedByScanStart, std::monostate{},
                     [] {
                       // Clearing drops the list's share in each program, so a TApp that other
                       // code still holds lives on. The number goes up even if the list was
                       // already empty.
                       GLOB_AppList->clear();
                       ++GLOB_AppListGeneration;
                     },
                     [] { return GLOB_AppList->empty(); }});
  // No emptying step of a scan touches a Kept table, so entries from earlier scans stay here after
  // GLOB_AppList has been emptied.
  LookUpMap(SN_NAME(GLOB_AppList_UninstKeys), 255, Kept);
  // The program indexes carry the same lifetime as GLOB_AppList, so the step that empties the list
  // also empties them. An index with a longer lifetime would go on naming programs that the list
  // no longer holds.
  ProgramIndex(SN_NAME(GLOB_AddedData_Name), 1000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AddedData_NameEx), 500, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AddedData_Pub), 1000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AddedPublishers2), 500, EmptiedByScanStart);
  Map(SN_NAME(GLOB_PublisherAppCount), EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AddedData_Paths), 1000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AddedData_ModelID), 1000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AddedData_AppxOnly), 1000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AllAddedParentPaths), 2000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_HeldContainers), 2000, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_AllAddedPaths_MS), 1000, EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_ConflictingElems), 200, EmptiedByScanStart);
  ProgramIndex(SN_NAME(GLOB_FuzzyElemsList), 1000, EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_FuzzyElemsBad), 2000, EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_MoreThanOneApp), 1000, Kept);
  StringSet(SN_NAME(GLOB_NonLeftoverAppNames), 500, EmptiedByScanStart);
  // The list and the prefix set beside it have the same lifetime, as does the NonMS pair below, so
  // neither outlasts the other when a scan starts.
  SortedList(SN_NAME(GLOB_AllFoundAppNames), EmptiedByScanStart);
  PrefixSet(SN_NAME(GLOB_FoundAppNamesSet), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllFoundAppNamesNonMS), EmptiedByScanStart);
  PrefixSet(SN_NAME(GLOB_FoundNonMSNamesSet), EmptiedByScanStart);
  // Appended as found, duplicates and all; read only through a sorted copy.
  PlainList(SN_NAME(GLOB_AllFuzzyElemsAndPubs), EmptiedByScanStart);
  // This one is a std::vector, whose clear() keeps its capacity, so the release callback made by
  // Map is what gives the room back at the end of a scan.
  Map(SN_NAME(GLOB_FindAdd_NoHits), EmptiedByClearAll);
  StringSet(SN_NAME(GLOB_NoExpandExists), 1000, EmptiedByClearAll);
}

// The lifetime is the choice to get right for each line. A table that is still read after the scan
// must not be marked EmptiedByClearAll, because InstalledApps_ReleaseAll empties those entries.
void CreateScanContextContainers() {
  StringSet(SN_NAME(GLOB_DangerousData), 32, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_ShortcutCache1), 1000, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_ShortcutCache2), 1000, EmptiedByClearAll);
  Map(SN_NAME(GLOB_FileSizeCache), EmptiedByClearAll);
  // Emptied when a scan starts, while the two maps below are Kept. Until it is filled again, an
  // entry in GLOB_AllShortcutsRev may have no counterpart here.
  StringMap(SN_NAME(GLOB_AllShortcuts), 1000, EmptiedByScanStart);
  LookUpMap(SN_NAME(GLOB_AllShortcutsRev), 1000, Kept);
  LookUpMap(SN_NAME(GLOB_AllShortcuts2), 1000, Kept);
  SortedList(SN_NAME(GLOB_AllShortcutFiles), Kept);
  SortedList(SN_NAME(GLOB_AllShortcutDirs), EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_AllShortcuts_DoneAD), 2000, EmptiedByClearAll);
  PlainList(SN_NAME(GLOB_WindowsAppsDirNames), Kept);
  SortedList(SN_NAME(GLOB_PackageDirs), EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_AllPackageDirSubDirsAD), 400, EmptiedByClearAll);
  SortedList(SN_NAME(GLOB_AppxStorageKeys), Kept);
  SortedList(SN_NAME(GLOB_AppxModelIDs), Kept);
  // The maps from here to GLOB_AppxModelIDToAXC are emptied together at the scan's start, but the
  // list GLOB_AppxModelIDs is Kept. A model ID still listed there can therefore have no entry in
  // these maps until they are refilled.
  StringMap(SN_NAME(GLOB_AppxModelIDToExe), 500, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_AppxModelIDToName), 500, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_AppxModelIDToPub), 500, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_AppxModelIDToDir), 500, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_AppxModelIDToVer), 500, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_AppxClassToModelID), 500, EmptiedByScanStart);
  // The values are whole string lists, and emptying the map destroys them, so a reference to one
  // must not be held across a scan's start.
  Map(SN_NAME(GLOB_AppxModelIDToAXC), EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_AppList_AppX), 1000, EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_AddedData_AppxTerms), 1000, EmptiedByScanStart);
  LookUpMap(SN_NAME(GLOB_MuiCacheData), 1000, EmptiedByScanStart);
  StringSet(SN_NAME(GLOB_AlreadyAddedSpecialAppNames), 200, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_DetectPubFromFile), 200, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_DetectDataFromManifest), 200, EmptiedByScanStart);
  // Made as a ProgramIndex although it stands apart from the others, so its values share their
  // pool of IDs.
  ProgramIndex(SN_NAME(GLOB_AllInstallerProductIDs), 200, EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllUserDirs), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllUserAppDataDirs), EmptiedByScanStart);
  PlainList(SN_NAME(GLOB_AllUserDirFiles), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllUserNames), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllUserSIDs), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllUserRootKeys), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_AllAppMainDirs), Kept);
  SortedList(SN_NAME(GLOB_AllPotPortableAppDirs), Kept);
  StringSet(SN_NAME(GLOB_PortableAppsSkip), 100, Kept);
  SortedList(SN_NAME(GLOB_RunningExes), EmptiedByClearAll);
  // This list and the pending one below are emptied in the same walk, so no pending folder is
  // carried over into the next scan.
  SortedList(SN_NAME(GLOB_KnownExeDirs), EmptiedByClearAll);
  PlainList(SN_NAME(GLOB_KnownExeDirsPending), EmptiedByClearAll);
  SortedList(SN_NAME(GLOB_UninstallKeyPaths), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_TempItems), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_TempDirs), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_PathVarDirs), EmptiedByClearAll);
  SortedList(SN_NAME(GLOB_PathVarParentDirs), EmptiedByClearAll);
  // This list and the next are empty once the scan has ended, while the Safe lists below stay
  // readable. Code that runs after the scan cannot compare the two groups.
  PlainList(SN_NAME(GLOB_AllPotentialSoftwareDirsAll), EmptiedByClearAll);
  PlainList(SN_NAME(GLOB_AllPotentialSoftwareKeysAll), EmptiedByClearAll);
  SortedList(SN_NAME(GLOB_AllPotentialSoftwareDirsSafe), Kept);
  SortedList(SN_NAME(GLOB_AllPotentialSoftwareKeysSafe), Kept);
  SortedList(SN_NAME(GLOB_AllSafePaths), Kept);
  PlainList(SN_NAME(GLOB_AllPotentialSoftwareFilesSafe), Kept);
  // ShrinkSurvivingContainers trims maps and lists only, so this Kept set holds on to its room at
  // the end of a scan.
  StringSet(SN_NAME(GLOB_AllPotentialSoftwareSafeTops), 1000, Kept);
  SortedList(SN_NAME(GLOB_PotentiallyMissedEntries), EmptiedByClearAll);
  SortedList(SN_NAME(GLOB_PotentiallyMissedKeys), EmptiedByClearAll);
  // Neither the scan's start nor a clear-all touches these three. As plain lists they accept
  // repeats, so a builder that did not empty them first would add its names behind the old ones.
  PlainList(SN_NAME(GLOB_RegValueNames_Appx), EmptiedByOwnBuilder);
  PlainList(SN_NAME(GLOB_RegValueNames_Paths), EmptiedByOwnBuilder);
  PlainList(SN_NAME(GLOB_RegValueNames_Names), EmptiedByOwnBuilder);
  StringSet(SN_NAME(GLOB_DynBadSearchElems), 100, EmptiedByClearAll);
  StringSet(SN_NAME(GLOB_DynRiskySearchElems), 100, EmptiedByClearAll);
  Map(SN_NAME(GLOB_WindowsUpdates), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_WindowsUpdateKeys), EmptiedByScanStart);
  SortedList(SN_NAME(GLOB_WindowsUpdateCodes), EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_WMIC_DATA_AppnameToLocation), 128, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_WMIC_DATA_AppnameToPublisher), 128, EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_WMIC_DATA_AppnameToVersion), 128, EmptiedByScanStart);
  // The dates need a typed map, because the string dictionaries of the three lines above hold
  // texts. It goes through Map and so has no typed handle in the register.
  Map(SN_NAME(GLOB_WMIC_DATA_AppnameToInstallDate), EmptiedByScanStart);
  StringMap(SN_NAME(GLOB_EnvVars), 200, EmptiedByClearAll);
  PlainList(SN_NAME(GLOB_DiagMessages), EmptiedByClearAll);
  // Kept, so the IDs entered here outlast the messages, which go with every clear-all.
  SortedList(SN_NAME(GLOB_DiagAppIDs), Kept);
  // The name is written out because SN_NAME would turn the argument with its address sign into a
  // name that begins with an ampersand.
  RegisterText(&GLOB_ChocolateyInstallDir, u"GLOB_ChocolateyInstallDir", EmptiedByOwnBuilder);
  RegisterText(&GLOB_PortableAppsPlatformDir, u"GLOB_PortableAppsPlatformDir", Kept);
}

// These tables remember answers so that a repeated question need not be worked out again. Those
// marked EmptiedByClearAll forget at both ends of a scan, so an answer about a file or key that
// has changed since the last scan is not reused.
void CreateAnswerCaches() {
  // The rings are given between 20 and 2000 entries.
  Ring(SN_NAME(GLOB_GenericPathCache), 100, EmptiedByClearAll);
  Ring(SN_NAME(GLOB_InvalidSearchElemCache), 2000, EmptiedByClearAll);
  Ring(SN_NAME(GLOB_CommonAppNameCache), 100, EmptiedByClearAll);
  Ring(SN_NAME(GLOB_ValidNameElemCache), 50, Kept);
  StringMap(SN_NAME(GLOB_AppNameNoVer), 1000, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_ReadRegDataCache), 1000, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_SubKeyListCache), 16, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_ExeFileProdVerCache), 1000, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_ExeFileVerCache), 500, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_ExeFilePubCache), 500, EmptiedByClearAll);
  StringMap(SN_NAME(GLOB_SystemFiles), 1000, EmptiedByClearAll);
  LookUpMap(SN_NAME(GLOB_AppNameToPublisher), 500, Kept);
  StringMap(SN_NAME(GLOB_AppNameToMainExe), 500, Kept);
  StringMap(SN_NAME(GLOB_AppMainDirToMainExe), 500, Kept);
  StringMap(SN_NAME(GLOB_AppMainDirToMainShortcut), 500, Kept);
  Ring(SN_NAME(GLOB_RegPathExistsCache), 20, EmptiedByClearAll);
  Ring(SN_NAME(GLOB_RegKeyMissingCache), 20, EmptiedByClearAll);
  Ring(SN_NAME(GLOB_FileExistsCache), 20, EmptiedByClearAll);
  // The only Kept ring among the five that record whether something exists or is missing: its
  // answers carry over from one scan to the next, while those in GLOB_DirMissingCache do not.
  Ring(SN_NAME(GLOB_DirExistsCache), 20, Kept);
  Ring(SN_NAME(GLOB_DirMissingCache), 20, EmptiedByClearAll);
  Ring(SN_NAME(GLOB_ProgressTextCache), 20, EmptiedByClearAll);
  // The memo has no global here, so the entry holds the addresses of two functions in place of
  // lambdas around an object.
  RegisterContainer({u"AttributeMemo", EmptiedByClearAll, std::monostate{}, &EmptyAttributeMemo, &AttributeMemoEmpty});
}

void CreateFixedSearches() {
  Search(SN_NAME(GLOB_SystemClassPrefixes), SystemClassPrefixList());
  // Each term is the beginning of a text: hkey_ covers hkey_local_machine and hkey_users, and s-1-
  // covers Windows security identifiers such as s-1-5-18.
  Search(SN_NAME(GLOB_NonNamePrefixes), std::vector<Text>{u"hkey_", u"s-1-", u"controlset", u"default$windows",
                                                          u"windows.", u"harddiskvolume", u"appx"});
  // One term is part of a folder path and the other part of a command line, so the same search can
  // be asked about either kind of text. The second also occurs inside --uninstall-app-id=.
  WordSearch(SN_NAME(GLOB_WebAppMarkers), {u"\\user data\\default\\web applications", u"-uninstall-app-id="});
  // The terms are parts of words: instal covers install, installer and installation. Some overlap,
  // as every text that contains unins000 also contains unins0, so dropping a longer term does not
  // change whether a text matches.
  WordSearch(SN_NAME(GLOB_UninstallerFileWords),
             {u"uninst", u"unins0", u"uninst0", u"unins000", u"uninst000", u"unwise", u"update", u"helper", u"un_",
              u"setup", u"instal", u"unsetup", u"config", u"readme", u"website"});
  WordSearch(SN_NAME(GLOB_MSWindowsMarkers), {u"microsoft", u"\\windows", u"version=", u"windows."});
  // Each spelling needs a term of its own, because addin does not occur in add-in. Plurals need
  // none, since extensions contains extension.
  WordSearch(SN_NAME(GLOB_AddonWords), {u"plugin", u"plug-in", u"add-in", u"addin", u"addon", u"extension",
                                        u"template", u"module", u"preset", u"client"});
  WordSearch(SN_NAME(GLOB_UserContentWords),
             {u"document", u"download", u"picture", u"photo", u"important", u"movie", u"video", u"\\my ", u"\\files",
              u"backup", u"\\start menu", u"\\desktop"});
  // The terms use drive c: and the user folder x literally, so a real path has to be brought into
  // that form before it can match. The first ends in a backslash and so leaves out c:\windows.old;
  // the others have no such end and also cover longer folder names that begin alike.
  WordSearch(SN_NAME(GLOB_WindowsSystemDirs),
             {u"c:\\windows\\", u"c:\\Program Files\\Windows Defender", u"c:\\Program Files\\Windows Kits",
              u"c:\\Program Files\\Reference Assemblies\\Microsoft", u"c:\\Program Files\\Windows Mail",
              u"c:\\Program Files\\Windows Media Player", u"C:\\Program Files\\Common Files\\Microsoft",
              u"C:\\Program Files\\Common Files\\System", u"C:\\Program Files\\Internet Explorer",
              u"C:\\Program Files\\Microsoft\\Edge", u"C:\\Program Files\\ModifiableWindowsApps",
              u"C:\\Program Files\\Windows NT", u"C:\\Program Files\\Windows Photo Viewer",
              u"C:\\Program Files\\WindowsPowerShell", u"C:\\Users\\x\\AppData\\Local\\Microsoft"});
}

void RegisterUnitValues() {
  // Has the same lifetime as GLOB_FindAdd_NoHits, so both forget in the same step.
  RegisterText(&GLOB_LastNoHitData, u"GLOB_LastNoHitData", EmptiedByClearAll);
  RegisterText(&GLOB_ProgressPath, u"GLOB_ProgressPath", Kept);
  // The exact comparison works because the marker is assigned as a literal and never computed. The
  // entry is Kept, so the scan's emptying steps leave the date alone.
  RegisterContainer({u"GLOB_WindowsInstallDate", Kept, std::monostate{}, [] { GLOB_WindowsInstallDate = -1.0; },
                     [] { return GLOB_WindowsInstallDate == -1.0; }});
  // The scan's start step makes a new search engine; only the scan's passes ask
  // it, so it goes at the scan's end. The finish step makes a new name search.
  RegisterContainer({u"GLOB_AppDataSearchEngine", EmptiedByClearAll, std::monostate{},
                     [] { GLOB_AppDataSearchEngine.reset(); }, [] { return GLOB_AppDataSearchEngine == nullptr; }});
  // These callbacks read the global each time they run and capture no pointer. They have to,
  // because the search object is replaced during the run and a captured pointer would go stale.
  RegisterContainer({u"GLOB_KnownAppNamesSearch", EmptiedByOwnBuilder, std::monostate{},
                     [] {
                       delete GLOB_KnownAppNamesSearch;
                       // Without this the emptiness test would still report a search, and a second
                       // clear would delete the same object again.
                       GLOB_KnownAppNamesSearch = nullptr;
                     },
                     [] { return GLOB_KnownAppNamesSearch == nullptr; }});
}

#undef SN_NAME

}  // namespace

}  // namespace engine

void InstalledApps_Init() {
  static int32_t initCount = 0;
  // Only the first call does the work. Running the rest twice would replace every global with a
  // new container, while the register kept its entries for the old ones.
  if (initCount++ > 0) return;
  // The order of creation is also the order of registration, and so the order in which entries of
  // one lifetime are emptied. GLOB_AppList therefore goes before the indexes that refer to its
  // programs.
  engine::CreateScanResultContainers();
  engine::CreateScanContextContainers();
  engine::CreateAnswerCaches();
  engine::CreateFixedSearches();
  // The reader stays for the rest of the run, as InstalledApps_Finalize does not delete it.
  GLOB_Registry = new TRegistryReader();
  GLOB_WindowsInstallDate = -1.0;
  engine::RegisterUnitValues();
  BCP_RegisterTables();
}

// Leaves the result tables filled, as those wait for the next scan's start. This call suits a scan
// about to refill the containers, since only InstalledApps_ReleaseAll also asks them to give back
// their room.
void InstalledApps_ClearAll() { engine::EmptyContainers(engine::ContainerLifetime::EmptiedByClearAll); }
void InstalledApps_ReleaseAll() { engine::ReleaseContainers(engine::ContainerLifetime::EmptiedByClearAll); }

// Clears two texts and leaves the containers allocated, so code that still runs during shut-down
// can read them. InstalledApps_Init does not start over afterwards, because its call count is not
// reset.
void InstalledApps_Finalize() {
  static bool finalized = false;
  if (finalized) return;
  finalized = true;
  GLOB_LastNoHitData.clear();
  GLOB_ProgressPath.clear();
}

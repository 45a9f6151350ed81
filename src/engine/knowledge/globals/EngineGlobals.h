#pragma once
// The engine's named containers. InstalledApps_Init creates every one of them
// once at start-up and enters it, with its lifetime, in the register of
// EngineContainers.h; none is ever freed. All of them are used on the
// user-interface thread only; none is locked.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/knowledge/items/AddDataIfExistsData.h"
#include "engine/knowledge/facts/DateTime.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/facts/WindowsUpdate.h"
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/FoldedPrefixSet.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringBeginSearch.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/Text.h"
#include "foundation/text/TextKeyHash.h"

class TApp;

// The run-time library's generic dictionary: keys compared exactly, asked by
// views without a copy.
template <class TValue>
using TTextKeyedMap = std::unordered_map<Text, TValue, TTextKeyHash, std::equal_to<>>;

// Creates every container below, builds the fixed searches, sets GLOB_Registry
// and GLOB_WindowsInstallDate, and registers them with the detection tables.
// A second call does nothing.
void InstalledApps_Init();
// Empties every registered entry emptied at the start and at the end of every
// scan (GLOB_LastNoHitData among them).
void InstalledApps_ClearAll();
// As InstalledApps_ClearAll, giving back the room kept for a refill: at the end of a scan.
void InstalledApps_ReleaseAll();
// Clears the unit's texts; frees nothing. A second call does nothing.
void InstalledApps_Finalize();

// --- Scan result and the app index ---------------------------------------
// Emptied by the scan's start step only, so the result survives for display.
extern TTextKeyedMap<std::shared_ptr<TApp>>* GLOB_AppList;
// Counts the emptyings of GLOB_AppList: a loop that pumps messages over its
// programs stops when a pump let a new scan begin.
extern uint64_t GLOB_AppListGeneration;
// Kept across scans: an AppID found here may name a program of an earlier
// scan, so a reader checks that GLOB_AppList still holds it.
extern TFastStringStringDictionary* GLOB_AppList_UninstKeys;
extern TFastStringStringDictionary* GLOB_AddedData_Name;
extern TFastStringStringDictionary* GLOB_AddedData_NameEx;
extern TFastStringStringDictionary* GLOB_AddedData_Pub;
extern TFastStringStringDictionary* GLOB_AddedPublishers2;
extern TTextKeyedMap<int32_t>* GLOB_PublisherAppCount;
extern TFastStringStringDictionary* GLOB_AddedData_Paths;
extern TFastStringStringDictionary* GLOB_AddedData_ModelID;
extern TFastStringStringDictionary* GLOB_AddedData_AppxOnly;
extern TFastStringStringDictionary* GLOB_AllAddedParentPaths;
// A folder or key some program holds as data (lower case, no trailing "\")
// to the AppIDs of its holders, each between "|".
extern TFastStringStringDictionary* GLOB_HeldContainers;
extern TFastStringStringDictionary* GLOB_AllAddedPaths_MS;
extern TFastStringCache* GLOB_ConflictingElems;
extern TFastStringStringDictionary* GLOB_FuzzyElemsList;
extern TFastStringCache* GLOB_FuzzyElemsBad;
// Kept across scans: may still hold names of programs of an earlier scan.
extern TFastStringCache* GLOB_MoreThanOneApp;
extern TFastStringCache* GLOB_NonLeftoverAppNames;
extern TStringList* GLOB_AllFoundAppNames;
// The same names as a set; AddFoundAppName (CommonNames.h) fills both.
extern TFoldedPrefixSet* GLOB_FoundAppNamesSet;
extern TStringList* GLOB_AllFoundAppNamesNonMS;
// The same names as a set that answers which of them begins a text; AddFoundNonMSName
// (InvalidSearchElem.h) fills both.
extern TFoldedPrefixSet* GLOB_FoundNonMSNamesSet;
extern TStringList* GLOB_AllFuzzyElemsAndPubs;
// In order of arrival; emptied together with GLOB_LastNoHitData.
extern std::vector<TAddDataIfExistsData>* GLOB_FindAdd_NoHits;
extern TFastStringCache* GLOB_NoExpandExists;

// --- Scan context ----------------------------------------------------------
extern TFastStringCache* GLOB_DangerousData;
extern TFastStringStringDictionary* GLOB_ShortcutCache1;
extern TFastStringStringDictionary* GLOB_ShortcutCache2;
extern TTextKeyedMap<int64_t>* GLOB_FileSizeCache;
extern TFastStringStringDictionary* GLOB_AllShortcuts;
extern TFastStringStringDictionary* GLOB_AllShortcutsRev;
extern TFastStringStringDictionary* GLOB_AllShortcuts2;
extern TStringList* GLOB_AllShortcutFiles;
// Emptied by the last step of every scan: readers after a scan see none.
extern TStringList* GLOB_AllShortcutDirs;
extern TFastStringCache* GLOB_AllShortcuts_DoneAD;
extern TStringList* GLOB_WindowsAppsDirNames;
extern TStringList* GLOB_PackageDirs;
extern TFastStringCache* GLOB_AllPackageDirSubDirsAD;
extern TStringList* GLOB_AppxStorageKeys;
extern TStringList* GLOB_AppxModelIDs;
extern TFastStringStringDictionary* GLOB_AppxModelIDToExe;
extern TFastStringStringDictionary* GLOB_AppxModelIDToName;
extern TFastStringStringDictionary* GLOB_AppxModelIDToPub;
extern TFastStringStringDictionary* GLOB_AppxModelIDToDir;
extern TFastStringStringDictionary* GLOB_AppxModelIDToVer;
extern TFastStringStringDictionary* GLOB_AppxClassToModelID;
extern TTextKeyedMap<TStringList>* GLOB_AppxModelIDToAXC;
extern TFastStringCache* GLOB_AppList_AppX;
extern TFastStringCache* GLOB_AddedData_AppxTerms;
extern TFastStringStringDictionary* GLOB_MuiCacheData;
extern TFastStringCache* GLOB_AlreadyAddedSpecialAppNames;
extern TFastStringStringDictionary* GLOB_DetectPubFromFile;
// Manifest path to what it says, so every program pointing at a manifest gets its data.
extern TFastStringStringDictionary* GLOB_DetectDataFromManifest;
extern TFastStringStringDictionary* GLOB_AllInstallerProductIDs;
// The per-user lists are emptied when the next scan starts: the finalisation
// for display, after the scan, still reads them.
extern TStringList* GLOB_AllUserDirs;
extern TStringList* GLOB_AllUserAppDataDirs;
extern TStringList* GLOB_AllUserDirFiles;
extern TStringList* GLOB_AllUserNames;
extern TStringList* GLOB_AllUserSIDs;
extern TStringList* GLOB_AllUserRootKeys;
extern TStringList* GLOB_AllAppMainDirs;
extern TStringList* GLOB_AllPotPortableAppDirs;
extern TFastStringCache* GLOB_PortableAppsSkip;
extern TStringList* GLOB_RunningExes;
// Read through KnownExeDirs(), which first files what waits in the pending list;
// only the scan's running-programs steps read them, so the scan's end gives them up.
extern TStringList* GLOB_KnownExeDirs;
extern TStringList* GLOB_KnownExeDirsPending;
extern TStringList* GLOB_UninstallKeyPaths;
// Emptied by the scan's start step only.
extern TStringList* GLOB_TempItems;
extern TStringList* GLOB_TempDirs;
extern TStringList* GLOB_PathVarDirs;
extern TStringList* GLOB_PathVarParentDirs;
extern TStringList* GLOB_AllPotentialSoftwareDirsAll;
extern TStringList* GLOB_AllPotentialSoftwareKeysAll;
extern TStringList* GLOB_AllPotentialSoftwareDirsSafe;
extern TStringList* GLOB_AllPotentialSoftwareKeysSafe;
extern TStringList* GLOB_AllSafePaths;
extern TStringList* GLOB_AllPotentialSoftwareFilesSafe;
extern TFastStringCache* GLOB_AllPotentialSoftwareSafeTops;
extern TStringList* GLOB_PotentiallyMissedEntries;
extern TStringList* GLOB_PotentiallyMissedKeys;
// Emptied by their own builder at every scan start.
extern TStringList* GLOB_RegValueNames_Appx;
extern TStringList* GLOB_RegValueNames_Paths;
extern TStringList* GLOB_RegValueNames_Names;
extern TFastStringCache* GLOB_DynBadSearchElems;
extern TFastStringCache* GLOB_DynRiskySearchElems;
extern TTextKeyedMap<TWindowsUpdate>* GLOB_WindowsUpdates;
extern TStringList* GLOB_WindowsUpdateKeys;
extern TStringList* GLOB_WindowsUpdateCodes;
extern TFastStringStringDictionary* GLOB_WMIC_DATA_AppnameToLocation;
extern TFastStringStringDictionary* GLOB_WMIC_DATA_AppnameToPublisher;
extern TFastStringStringDictionary* GLOB_WMIC_DATA_AppnameToVersion;
extern TTextKeyedMap<TDateTime>* GLOB_WMIC_DATA_AppnameToInstallDate;
extern TFastStringStringDictionary* GLOB_EnvVars;
// Diagnostic lines of the engine; never shown or written.
extern TStringList* GLOB_DiagMessages;
extern TStringList* GLOB_DiagAppIDs;

// --- Answer caches of the rules and system facts ----------------------------
extern TFastRingBuffer* GLOB_GenericPathCache;
extern TFastRingBuffer* GLOB_InvalidSearchElemCache;
extern TFastRingBuffer* GLOB_CommonAppNameCache;
extern TFastRingBuffer* GLOB_ValidNameElemCache;
extern TFastStringStringDictionary* GLOB_AppNameNoVer;
extern TFastStringStringDictionary* GLOB_ReadRegDataCache;
extern TFastStringStringDictionary* GLOB_SubKeyListCache;
extern TFastStringStringDictionary* GLOB_ExeFileProdVerCache;
extern TFastStringStringDictionary* GLOB_ExeFileVerCache;
extern TFastStringStringDictionary* GLOB_ExeFilePubCache;
extern TFastStringStringDictionary* GLOB_SystemFiles;
extern TFastStringStringDictionary* GLOB_AppNameToPublisher;
extern TFastStringStringDictionary* GLOB_AppNameToMainExe;
extern TFastStringStringDictionary* GLOB_AppMainDirToMainExe;
extern TFastStringStringDictionary* GLOB_AppMainDirToMainShortcut;
extern TFastRingBuffer* GLOB_RegPathExistsCache;
extern TFastRingBuffer* GLOB_RegKeyMissingCache;
extern TFastRingBuffer* GLOB_FileExistsCache;
// Kept across scans; the removal reads it too.
extern TFastRingBuffer* GLOB_DirExistsCache;
extern TFastRingBuffer* GLOB_DirMissingCache;
extern TFastRingBuffer* GLOB_ProgressTextCache;

// --- Fixed searches, never emptied -----------------------------------------
// Class-name prefixes derived from the bad-term prefixes (BadTermPrefixes.h).
extern TFastStringBeginSearch* GLOB_SystemClassPrefixes;
extern TFastStringBeginSearch* GLOB_NonNamePrefixes;
extern TFastStringSearch* GLOB_WebAppMarkers;
extern TFastStringSearch* GLOB_UninstallerFileWords;
extern TFastStringSearch* GLOB_MSWindowsMarkers;
extern TFastStringSearch* GLOB_AddonWords;
extern TFastStringSearch* GLOB_UserContentWords;
extern TFastStringSearch* GLOB_WindowsSystemDirs;

// --- Other globals of the unit ---------------------------------------------
extern TRegistryReader* GLOB_Registry;
// -1 until the install date has been read.
extern TDateTime GLOB_WindowsInstallDate;
// The item the engine touched last, shown by the scan's progress step.
extern Text GLOB_ProgressPath;
// The term of the item queued last in GLOB_FindAdd_NoHits.
extern Text GLOB_LastNoHitData;
// The platform folders their client finders found (with a trailing "\"): the
// Chocolatey install folder, emptied by its finder at every run, and the
// "PortableApps\" folder of the portable-apps platform, kept for the run.
extern Text GLOB_ChocolateyInstallDir;
extern Text GLOB_PortableAppsPlatformDir;

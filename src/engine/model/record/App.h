#pragma once
// TApp: one program the scan found (installed program, platform or game, Store
// package, built-in tool, Windows update or leftover): its identity, names,
// publisher, anchors, Store identity, type and data, each item with the step
// that added it.
//
// Ownership. A program is made by TApp::Create and owned by one store,
// GLOB_AppList (AppID -> std::shared_ptr<TApp>); every index of the app model
// maps a term to an AppID and reaches the program through that store. A new
// scan starts a new generation: its start step empties GLOB_AppList, and the
// programs of the previous scan are freed once nothing shows them any more.
// The window and the data review dialog keep a std::shared_ptr to each program
// they show. Everything else (passes, attribution, finalisation, the detection
// validation) may hold a plain TApp* or TApp& only for the duration of a call,
// or for the running scan while GLOB_AppList holds the program.
//
// Deletion is logical (DeleteApp): the object stays in the store and in every
// index that names its AppID.
//
// Not safe across threads: programs are made and changed on the user-interface
// thread only; no field is locked.
//
// Operations marked "later" are declared for their callers and filled by the
// work that builds their concern (anchors, Store identity, data, report, index,
// finalisation, expansion); until then they have no definition.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/knowledge/detection/BCPAppView.h"
#include "engine/knowledge/facts/DateTime.h"
#include "engine/knowledge/items/DataKinds.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/names/PublisherSimilarity.h"
#include "engine/model/names/NameFormVerdicts.h"
#include "engine/model/record/AppType.h"
#include "engine/model/record/ItemList.h"
#include "engine/model/record/ItemSourceMap.h"
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/FastStringTree.h"
#include "foundation/containers/SmallTextMap.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

struct TAppRegistrationMemo;
class TListedItemOwners;

class TApp : public TBCPAppView, public std::enable_shared_from_this<TApp> {
  struct TPassKey {};

 public:
  // Makes a program from a display name and sets up its names and fuzzy terms.
  // It is not registered anywhere: that is the creator's (RegisterApp).
  static std::shared_ptr<TApp> Create(TextView appName);
  // Only through Create (the pass key keeps the constructor out of reach).
  TApp(TPassKey, TextView appName);
  ~TApp() override;
  TApp(const TApp&) = delete;
  TApp& operator=(const TApp&) = delete;

  // Empties the program in place; it stays in the store and the indexes.
  void DeleteApp(TextView callerID);
  // Gives back the room its item maps and lists hold beyond their texts, once the scan stops adding.
  void ShrinkItemRecords() {
    FAllData.ShrinkToFit();
    FAllDataEx.ShrinkToFit();
    for (TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries, &FPotData_DIR, &FPotData_FILE, &FPotData_KEY,
                            &FPotData_ENTRY})
      list->ShrinkToFit();
    FFuzzyTerms.ShrinkToFit();
    FHasFuzzyElemExList.ShrinkToFit();
  }
  // Frees the engines of its own searches, which a later search builds again:
  // after the scan most programs are not searched until they are shown.
  void ReleaseSearchEngines();

  // --- Identity, names and publisher -----------------------------------------
  const Text& Name() const { return FAppName; }
  const Text& NameNoVersion() const { return FAppNameNoVer; }
  const Text& NameNoVersionEx() const { return FAppNameNoVerEx; }
  const Text& NameForFilename() const { return FNameForFilename; }
  const Text& Publisher() const { return FAppPublisher; }
  const Text& PublisherEx() const { return FAppPublisherEx; }
  // The similarity keys of Publisher(), worked out again only when it changed.
  const TPublisherKeys& PublisherKeys() const;
  // What RegisterApp derived from this program's texts (AppRegistrationMemo.h).
  TAppRegistrationMemo& RegistrationMemo();
  bool HasRegistrationMemo() const { return FRegistrationMemo != nullptr; }
  void ForgetRegistrationMemo();
  const Text& FuzzyAppName1() const { return FFuzzyAppName1; }
  const Text& FuzzyAppName2() const { return FFuzzyAppName2; }
  const Text& FuzzyAppPub1() const { return FFuzzyAppPublisher1; }
  const Text& FuzzyAppPub2() const { return FFuzzyAppPublisher2; }
  const Text& DetectionSource() const { return FDetectionSource; }
  void SetDetectionSource(TextView value) { FDetectionSource = Text(value); }
  const Text& InstallerProductID() const { return FInstallerProductID; }
  void SetInstallerProductID(TextView value) { FInstallerProductID = Text(value); }
  bool FixedName() const { return FFixedName; }

  // A validated publisher and everything that depends on it.
  void SetPublisher(TextView str, TextView callerID);
  // Both texts as they are, without checks or further effects.
  void SetPublisherEx(TextView publisherStr, TextView publisherExStr);
  // The Store-based renaming leaves the name alone from now on.
  void SetFixedName(TextView callerID);
  // Trimmed, and cut before a "(" that no ")" follows: 'Foo (x64' -> 'Foo'.
  static Text CutAtUnclosedBracket(TextView text);

  // --- Anchors (later) --------------------------------------------------------
  const Text& MainAppDir() const { return FMainAppDir; }
  const Text& MainExeFile() const { return FMainExeFile; }
  const Text& MainShortcut() const { return FMainShortcut; }
  const Text& MainShortcutTarget() const { return FMainShortcutTarget; }
  const Text& UninstallKey() const { return FUninstallRegKey; }
  const Text& UninstalString() const { return FUninstallString; }
  const Text& UninstalExe() const { return FUninstallerExe; }
  // The command came from a per-user uninstall entry, which any process of
  // that user can write, elevated or not.
  bool UninstallStringPerUser() const { return FUninstallStringPerUser; }
  const Text& Version() const { return FVersion; }
  void SetMainAppDir(TextView str, TextView callerID, bool byPassValidation);
  void SetMainExeFile(TextView str, TextView callerID, bool byPassValidation);
  void SetMainShortcut(TextView str, TextView callerID);
  void SetUninstallString(TextView str, TextView callerID, bool fromPerUserEntry = false);
  void SetVersion(TextView str, TextView callerID);
  void SetInstallDate(TDateTime dt, TextView callerID);
  void SetInstallDate(TextView str, TextView callerID);

  // --- Type -------------------------------------------------------------------
  TAppType AppType() const { return FAppType; }
  void SetAppType(TAppType appType, TextView callerID);  // later
  bool IsMicrosoftApp() const { return FAppType_Special_MS; }
  bool IsAntivirusApp() const { return FAppType_Special_AV; }
  bool IsFakeLeftover() const { return FAppType_Special_FL; }
  int32_t AppType_Points_Leftover() const { return FAppType_Points_Leftover; }
  int32_t AppType_Points_Normal() const { return FAppType_Points_Normal; }
  const Text& AppTypeSetID() const { return FAppTypeSetID; }

  // --- Store package identity (later) ------------------------------------------
  const Text& AppxPackageName1() const { return FPackageName1; }
  const Text& AppxPackageName2() const { return FPackageName2; }
  const Text& AppxPackageName3() const { return FPackageName3; }
  const Text& AppxClassKey() const { return FPackageName4; }
  void SetAppxPackageName1(TextView value) { SetPackageNameDo1(value); }
  void SetAppxPackageName2(TextView value) { SetPackageNameDo2(value); }
  void SetAppxPackageName3(TextView value) { SetPackageNameDo3(value); }
  void SetAppxClassKey(TextView value) { SetPackageNameDo4(value); }
  const Text& AppxBasedName() const { return FAutoFixedAppxAppName; }
  const Text& AppxUninst() const { return FUninstalStringAppx; }
  // Takes only a command made by MakeAppxUninstallCommand (or the empty text):
  // the command reaches PowerShell, so nothing else may be stored.
  void SetAppxUninst(TextView value);
  TStringList GetAllAppxIds() const;

  // --- Data (later) ------------------------------------------------------------
  const TItemList& Dirs() const { return FDirs; }
  const TItemList& Files() const { return FFiles; }
  const TItemList& RegKeys() const { return FRegKeys; }
  const TItemList& RegEntries() const { return FRegEntries; }
  const TItemList& PotDataDirs() const { return FPotData_DIR; }
  const TItemList& PotDataFiles() const { return FPotData_FILE; }
  const TItemList& PotDataKeys() const { return FPotData_KEY; }
  const TItemList& PotDataEntries() const { return FPotData_ENTRY; }
  // True when the item passed the tests, whether or not it could be listed.
  bool AddData(TextView str, TPathType inputType, TextView callerID, bool byPassValidation);
  bool AddDataNoBypass(TextView str, TPathType inputType, TextView callerID);
  // AddData for a caller that has just found `validated` a valid detection for
  // this program: an item spelt the same is not asked about again.
  bool AddValidatedData(TextView str, TPathType inputType, TextView callerID, TextView validated);
  void AddPotData(TextView str, TPathType inputType, TextView callerID);
  bool CanAddData(TextView str, TextView callerID, bool potDataMode);
  bool HasData(TextView str, int32_t fuzzySearchLevel);
  // The stored item that matched, or empty.
  Text HasDataEx(TextView str, int32_t fuzzySearchLevel);
  // Without potential data, an item that is only potential data counts as none.
  bool HasDataOrParentData(TextView str, bool includingPotentialData = true);
  void RemoveData(TextView str, TextView callerID, bool fuzzy);
  // Takes the item off the potential data only, for good: it stays known to
  // the program, so no later expansion offers it again, but with no source.
  void DropPotentialData(TextView item);
  Text GetDataSource(TextView str) const;
  int32_t CountMatchingPaths(TextView subStr) const;
  int64_t GetPathCount() const;
  int64_t GetPotPathCount() const;
  int64_t GetShortcutCount() const;
  TStringList GetAllAddedData(bool includingPotentialData) const;
  TStringList GetCurrentlyRunningFilenames() const;
  TStringList GetAutoStartData() const;
  TDateTime GetInstallDate() const;
  uint64_t GetInstallSizeB();
  float GetInstallSizeMB();
  // The size in bytes when it was measured since the program last changed; none otherwise.
  std::optional<uint64_t> MeasuredInstallSizeB() const {
    return FInstallSizeB != 0 ? std::optional<uint64_t>(FInstallSizeB) : std::nullopt;
  }
  // The lengths of the names, publishers and anchors joined by ":"; unless
  // `minimalState`, the data counts in front.
  Text GetStateHash(bool minimalState) const;

  // --- Fuzzy name data ----------------------------------------------------------
  const TStringList& FuzzyTerms() const { return FFuzzyTerms; }
  // Chooses the four short fuzzy forms and rebuilds the fuzziest search.
  void SetupFuzzyAppNameData();
  // Every text by which the program is recognised; regenerated when the
  // generation's inputs changed since the last generation.
  TStringList GetFuzzyNameSearchElems(bool onlyFromCache);
  // As above, without a copy: valid until the program's terms next change.
  const TStringList& FuzzyNameSearchElems(bool onlyFromCache);
  // Whether the program keeps `term` (in its term form) among its fuzzy terms:
  // a kept term is claimed, one another program holds is recorded as a conflict.
  bool ClaimFuzzyTerm(const Text& term) const;
  // What the generation reads: the conflict count, the Store id count, the
  // names and publishers, and the anchors' last elements.
  struct TFuzzyGenInputs {
    bool taken = false;
    int32_t conflicts = 0;
    int32_t storeIds = 0;
    Text texts;  // the names, then the anchors' last elements lower-cased, each closed by U+0001
  };
  TFuzzyGenInputs GetFuzzyNameSearchElemsState() const;
  // Compared in place, text by text: nothing is built.
  bool FuzzyGenInputsAre(const TFuzzyGenInputs& inputs) const;
  bool HasName(TextView str);
  bool HasElem(TextView str);
  bool HasElemFuzzyMatch(TextView str);
  bool HasNameFuzzyMatch(TextView str) const;
  bool HasNameOrPubFuzzyMatch(TextView str);
  // 1-based position of the first extended element in `str`; 0 for none.
  int32_t HasNameFuzzyMatchEx_Idx(TextView str);
  // Length of the longest extended element occurring from `start_idx` - 1 on.
  int32_t HasNameFuzzyMatchEx_Longest(TextView str, int32_t start_idx) const;

  // --- Report (later) -------------------------------------------------------------
  Text AsString(bool listDirContents);
  void AsString_SaveToFile(TextView filename, bool listDirContents, TextView additionalData);

  // --- Finalisation (later) --------------------------------------------------------
  // For display, once per program.
  void Finalize_PrepareForShowing();
  // The scan-time detectors, in the order the scan's finish step runs them.
  void AutoFixAppxAppName();
  void FinalizeData_DetectAppType(bool registerNames);
  void FinalizeData_DetectMainDir();
  void FinalizeData_DetectMainDir_AutoFix();
  void FinalizeData_DetectMainShortcut();
  void FinalizeData_DetectMainExe();
  void FinalizeData_DetectInstallDate();
  void FinalizeData_DetectVersion();
  void FinalizeData_DetectPublisher();
  void FinalizeData_DetectData_FromAppxManifest(TextView manifestPath);
  bool IsPlatformChildPair(const TApp& other) const;
  bool AppNamesRelated(const TApp& other) const;
  bool IsPotentialConflictApp() const override { return FAppType_Special_PC; }

  // --- Expansion (later) -------------------------------------------------------------
  bool NoExpand() const { return FNoExpand; }
  void SetNoExpand(bool value) { FNoExpand = value; }
  bool NoFinalize() const { return FNoFinalize; }
  void SetNoFinalize(bool value) { FNoFinalize = value; }
  bool Expandeded() const { return FExpandAlreadyDone; }
  // Only the first call does anything, and only in a normal scan.
  void ExpandData();
  bool ExpandData_HasTimeLeft();
  bool HasParentData(TextView path);
  uint64_t ReadRegQWord(platform::RegRoot root, TextView subKey, TextView valueName);
  // Whether a candidate item names this program (Store identity, names, publisher).
  bool IsPathOfApp(TextView item);
  // Whether a key and its subkeys mention nothing but this program.
  bool RegKeyMentionsOnlyApp(TextView key);

  // --- The program view of the detection validation ----------------------------------
  Text AppName() const override { return FAppName; }
  Text AppID() const override { return FAppID; }
  Text AppPublisherEx() const override { return FAppPublisherEx; }
  TAppReferenceStrings ReferenceStrings() const override;
  void CopyReferenceStrings(TAppReferenceStrings& strings, Text& publisherEx) const override;
  // The names change as the scan learns more: compared where they lie.
  bool ReferenceStringsUnchanged(TextList handed, TextView publisherEx) const override;
  bool HasNameAndID() const override { return !FAppName.empty() && !FAppID.empty(); }
  bool HasAppxModelIDMatch(TextView modelId) const override;  // later
  bool MayMatchAppxModelID() const override;

 private:
  // The fields ReferenceStrings() hands out, in its order.
  std::array<const Text*, std::tuple_size_v<TAppReferenceStrings>> ReferenceFields() const;

  // Anchors.
  // The main folder may move up to `parent`: it is not the install folder an
  // uninstall entry names, and `parent` holds no other program's folder.
  bool MainAppDirMayClimb(TextView folder, TextView parent);

  // Names and publisher.
  void Init_SetupAppNames();
  bool AllowNameWordSplit() const;
  void SetupOwnNameSearches();
  void AddToFoundAppNames();
  // The kept answer of `judge` about one of the three name forms (0: the name,
  // 1: without version, 2: the second form).
  bool NameFormVerdict(size_t form, TNameFormVerdicts::TQuestion question, bool (*judge)(TextView));
  Text SynonymOf(TextView name) const;

  // Fuzzy terms.
  void AddFuzzyTermsFrom(TextView source, TStringList& list) const;
  void SetupFuzzyTerms();
  void FilterFuzzyTerms(TStringList& list) const;
  void BuildFuzzyTermsAll();
  void BuildFuzziestSearch();
  void BuildAllFuzzyNameAndPubElemsFSS();
  void BuildHasFuzzyElemExList();
  bool IsFuzzyTerm(TextView lower);

  // Special flags (the finalisation refreshes them too).
  void DetectSpecialFlags();

  // Store package identity (later).
  void SetPackageNameDo1(TextView value);
  void SetPackageNameDo2(TextView value);
  void SetPackageNameDo3(TextView value);
  void SetPackageNameDo4(TextView value);
  // The common writer of the three package names.
  void SetPackageNameDo(Text& field, TextView value);
  void SetupPackageNameForSearching(TextView key);
  // Rebuilds the id tree when the registered ids changed since it was built.
  void BuildAppxIDTree();

  // Data (later).
  // The thread's spare room the generic forms of offered items are written in.
  static TRoomHome<Text>& OfferedGenericRoomHome();
  // What the tests of one offered item share, each made once. One per offer,
  // on the thread that offers.
  struct TOfferedItemForms {
    bool canonical = false;  // the item is known to be its own canonical spelling
    TextView generic;        // GetGenericPath of the item, mostly the item itself; empty until made
    // The generic form when it is not the item: in the thread's spare room,
    // which keeps its size from offer to offer, unless an offer made meanwhile holds it.
    TLentRoom<Text> genericRoom{OfferedGenericRoomHome()};
    bool notShared = false;  // IsCommonSharedDataPath of the item answered false
    TextView validated;      // a text the caller found a valid detection for this program
  };
  bool AddOfferedData(TextView str, TPathType inputType, TextView callerID, bool byPassValidation,
                      TOfferedItemForms& forms);
  bool ValidateDataPath(TextView item, TextView lower, TPathType& kind, TextView callerID, const TOfferedItemForms& forms);
  // CanAddData, filling in the forms it made.
  bool CanAddData(TextView str, TextView callerID, bool potDataMode, TOfferedItemForms& forms);
  bool ContainsOtherPP(TextView item);
  // Another program holds a folder or key the item lies in, deeper than any
  // this program holds around it: only a wider one (the maker's) leads here.
  bool ReachesOnlyThroughWiderContainer(TextView item) const;
  bool HasDataExact(TextView key) const;
  // The item is among the potential data only, not the confirmed.
  bool IsPotentialOnly(TextView item) const;
  Text HasDataFuzzy(TextView text, int32_t level);
  Text GetDataCountsState() const;
  void CompactData();
  static void RemoveSubPaths(TItemList& list);
  void RemoveItemsInsideContainers(const TItemList& containers, TItemList& items);
  static bool HasAncestorInCache(TextView item, const TFastStringCache& cache);

  // Expansion passes. Each pass adds to the program itself, or appends its
  // candidates to `result` for the driver to add.
  bool ExpandMark(TextView tag, TextView item);
  // The item itself is the program's, not merely inside one of its items.
  bool IsOwnItem(TextView item) const;
  void ExpandData_Dirs(const TStringList& items, TStringList& result);
  void ExpandData_Files(const TStringList& items, TStringList& result);
  void ExpandData_Files_Shortcuts();
  void ExpandData_Files_Shortcut_Targets();
  void ExpandData_via_ExeFiles();
  void ExpandData_via_TempPaths();
  void ExpandData_via_PotentiallyMissedData();
  void ExpandData_RegKeys(const TStringList& items, TStringList& result);
  void ExpandData_RegEntries(const TStringList& items, TStringList& result);
  void ExpandData_RegKeys_Classes(const TStringList& items, TStringList& result);
  void ExpandData_RegKeys_Classes_m1(const TStringList& items, TStringList& result);
  void ExpandData_RegKeys_Classes_m2(const TStringList& items, TStringList& result);
  void ExpandData_RegKeys_Classes_m3(const TStringList& items, TStringList& result);
  void ExpandData_RegKeys_Classes_m4(const TStringList& items, TStringList& result);
  void ExpandData_via_SoftKeys();
  void ExpandData_via_RegEntries();
  void ExpandData_Reg_ByMainExe();
  void ExpandData_Reg_FileExts();
  void ExpandData_Reg_FileExts_m1();
  void ExpandData_Reg_FileExts_m2();
  void ExpandData_via_AllSafePaths_Main();
  void ExpandData_via_AllSafePaths_GetElems(TStringList& nameElems, TStringList& pubElems);
  void ExpandData_via_AllSafePaths(const TStringList& nameElems, const TStringList& pubElems);
  void ExpandData_via_AllSafePaths_DoFiles(const TStringList& nameElems, const TStringList& pubElems);
  void ExpandData_PotData_m1();
  void ExpandData_PotData_m2();
  void DetectAppxPackage();
  void ExpandData_via_AppX();
  void ExpandData_via_AppX_m1();
  void ExpandData_via_AppX_m2();
  void ExpandData_via_AppX_m3();
  void ExpandData_Misc();
  void ExpandData_Cycles();
  // A candidate the pass did not see on the machine is never added.
  void AddDataIfExists(TextView item, TPathType kind, TextView callerID);

  // Finalisation (later).
  // Sets the done flag of the finalisation for display; false when it was set
  // already or the program has no name or AppID.
  bool StartPreparationForShowing();
  // The finalisation for display past its flag, without preparing others first.
  void PrepareOwnDataForShowing();
  // Gives up a main folder or main executable that is no longer among this
  // program's data while another program holds it: an add-on that shares its
  // suite's folder must not name the suite's folder or program as its own.
  void ReleaseAnchorsHeldByOthers();
  // Prepares first the unprepared programs that hold some of this program's
  // potential data.
  void PrepareProgramsSharingPotentialData();
  bool HoldsAnyOf(const TStringList& items) const;
  // Files every item of this program's lists in the table.
  void FileListedItems(TListedItemOwners& listed) const;
  void FinalizeData();
  void FinalizeData_AutoFix_WrongLeftOverDetection();
  void FinalizeData_AutoFix_Win10_ChromeCrap();
  void FinalizeData_CrossValidate();
  bool IsWebApp() const;
  // The four package names, for the Store tables.
  TStringList PackageNameList() const;
  // A backslash followed by the name or one of its reduced forms occurs in `text`.
  bool NamesProgram(TextView text) const;
  void FinalizeData_DetectMainDir_SteamGame();
  void FinalizeData_DetectMainDir_Primary();
  void FinalizeData_DetectMainDir_m1();
  void FinalizeData_DetectMainDir_m2();
  void FinalizeData_DetectMainDir_m3();
  void FinalizeData_DetectMainDir_m4();
  void FinalizeData_DetectMainDir_m5();
  void FinalizeData_DetectMainDir_FallBack();
  void FinalizeData_DetectMainExe_m1();
  void FinalizeData_DetectMainExe_m2();
  void FinalizeData_DetectMainExe_m3();
  void FinalizeData_DetectMainExe_m4();
  void FinalizeData_DetectMainExe_m5();
  void AddExeNameVariants(TextView exe, TStringList& names, TFastStringStringDictionary& nameToExe);
  void FinalizeData_DetectInstallDate_m1();
  void FinalizeData_DetectInstallDate_m2();
  void FinalizeData_DetectInstallDate_FailSafe();
  void FinalizeData_DetectPublisher_Primary();
  void FinalizeData_DetectPublisher_Main();
  void FinalizeData_DetectPublisher_FromAppX();
  void FinalizeData_DetectPublisher_FromString(TextView text);
  Text GetPublisherFromExeFile(TextView exe);
  Text GetPublisherFromTextFile(TextView file);

  // Identity.
  Text FAppID;
  Text FDetectionSource;
  Text FInstallerProductID;

  // Names.
  Text FAppName;
  Text FAppNameNoVer;
  Text FAppNameNoVerEx;
  Text FNameForFilename;
  Text FAppPublisher;
  Text FAppPublisherEx;
  mutable TPublisherKeys FPublisherKeys;
  bool FFixedName = false;
  std::unique_ptr<TAppRegistrationMemo> FRegistrationMemo;

  // Fuzzy name data; the searches and the term set are absent until built.
  TStringList FFuzzyTerms;
  // A set of a program's few terms: one small table rather than a bucket each.
  std::unique_ptr<TSmallTextMap> FFuzzyTermsAll;
  int32_t FFuzzyTermsAllSize = 0;
  TFuzzyGenInputs FLastFuzzyGenState;
  Text FFuzzyAppName1;
  Text FFuzzyAppName2;
  Text FFuzzyAppPublisher1;
  Text FFuzzyAppPublisher2;
  std::unique_ptr<TFastStringSearch> FOwnNameFSS;
  std::unique_ptr<TFastStringSearch> FOwnNamePubFSS;
  std::unique_ptr<TFastStringSearch> FFuzziestFSS;
  TStringList FHasFuzzyElemExList;
  std::unique_ptr<TFastStringSearch> FHasFuzzyElemEx_FSS;
  std::unique_ptr<TFastStringSearch> FAllFuzzyNameAndPubElems_FSS;

  // Anchors.
  Text FMainAppDir;
  Text FMainExeFile;
  Text FMainShortcut;
  Text FMainShortcutTarget;
  Text FUninstallRegKey;
  Text FUninstallString;
  bool FUninstallStringPerUser = false;
  Text FUninstallerExe;
  Text FVersion;
  TDateTime FInstallDate = 0;
  uint64_t FInstallSizeB = 0;

  // Store package identity.
  Text FPackageName1;
  Text FPackageName2;
  Text FPackageName3;
  Text FPackageName4;
  TStringList FAllAppxIDs_Main;
  TStringList FAllAppxIDs_Exp;
  std::unique_ptr<TFastStringTree> FAllAppxIDs_ST;
  int32_t FAllAppxIDs_Built = 0;
  Text FAutoFixedAppxAppName;
  Text FUninstalStringAppx;

  // Data.
  // Item to the step that recorded it; the expansion's records name the item
  // they came from, so they are held as they are.
  TItemSourceMap FAllData;
  TSmallTextMap FAllDataEx;
  // Their texts are held in FAllData.
  TItemList FDirs{FAllData};
  TItemList FFiles{FAllData};
  TItemList FRegKeys{FAllData};
  TItemList FRegEntries{FAllData};
  TItemList FPotData_DIR{FAllData};
  TItemList FPotData_FILE{FAllData};
  TItemList FPotData_KEY{FAllData};
  TItemList FPotData_ENTRY{FAllData};
  // Made by the first removal: most programs never lose an item.
  std::unique_ptr<TFastStringCache> FRemovedData;
  int32_t FOrigPathCount_D = 0;
  int32_t FOrigPathCount_F = 0;
  int32_t FOrigPathCount_K = 0;
  int32_t FOrigPathCount_E = 0;
  TFastRingBuffer FContainsOtherPP;

  // Type.
  TAppType FAppType = TAppType::appNotSet;
  TAppType FAppTypeForced = TAppType::appNotSet;
  Text FAppTypeSetID;
  int32_t FAppType_Points_Leftover = 0;
  int32_t FAppType_Points_Normal = 0;
  bool FAppTypeCannotBeLeftOver = false;
  bool FAppType_Special_MS = false;
  bool FAppType_Special_AV = false;
  bool FAppType_Special_PC = false;
  bool FAppType_Special_FL = false;

  // Run state of expansion and finalisation.
  bool FNoExpand = false;
  bool FNoFinalize = false;
  bool FExpandAlreadyDone = false;
  bool FExpandAborted = false;
  uint64_t FExpandStarted = 0;
  // The expansion's memos, made by its first question: most programs are not
  // expanded before they are shown, and the finalisation for display gives them up.
  struct TExpansionMemos {
    explicit TExpansionMemos(int32_t tableHint);
    TFastStringCache expandedAlready;
    TFastStringCache pathDoesNotExist;
  };
  TExpansionMemos& ExpansionMemos();
  std::unique_ptr<TExpansionMemos> FExpansionMemos;
  bool FFinalizeDone = false;
  bool FFinalizeDone_DMEM3 = false;
  bool FFinalizeDone_DMEM4 = false;
  // Made by the first cross-validation, at display.
  std::unique_ptr<TFastStringCache> FCrossValidated;
  // The memo in `held`, made first if need be.
  static TFastStringCache& MadeMemo(std::unique_ptr<TFastStringCache>& held, const char16_t* name);
};

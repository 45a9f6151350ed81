#include <cstring>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "engine/model/index/AppRegistrationMemo.h"
#include "engine/model/index/FuzzyElemOwners.h"
#include "engine/model/index/PublisherIndex.h"
#include "engine/model/record/AppID.h"
#include "engine/model/record/NameCleaning.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr int32_t kProgramTableHint = 16;

// Equal code units compared as memory: the validation asks this of every item
// a program is offered, and the text comparison walks unit by unit.
bool SameReferenceUnits(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

}  // namespace

std::shared_ptr<TApp> TApp::Create(TextView appName) {
  auto app = std::make_shared<TApp>(TPassKey{}, appName);
  // The name set-up may register the program (through SetPublisher), so it runs
  // once the store can share it.
  app->Init_SetupAppNames();
  app->SetupFuzzyTerms();
  app->BuildFuzzyTermsAll();
  return app;
}

TApp::TApp(TPassKey, TextView appName)
    : FAppID(NewAppID()),
      FFuzzyTerms(SortedUniqueList()),
      FAllAppxIDs_Main(SortedUniqueList()),
      FAllAppxIDs_Exp(SortedUniqueList()),
      // A program holds a handful of items as a rule: its tables start small and grow.
      FContainsOtherPP(40),
      FAppTypeSetID(u"not-set") {
  FNameForFilename = NameForFilenameOf(appName);
  if (FNameForFilename.empty()) FNameForFilename = FAppID;
  FAppType_Special_MS = FastStartsText(u"microsoft", appName);
  FAppName = CleanDisplayName(appName);
}

TApp::TExpansionMemos::TExpansionMemos(int32_t tableHint)
    : expandedAlready(u"FExpandedAlready", tableHint), pathDoesNotExist(u"FPathDoesNotExist", tableHint) {}

// Named by the field only: a name that carries the ID costs every program a copy of it.
TFastStringCache& TApp::MadeMemo(std::unique_ptr<TFastStringCache>& held, const char16_t* name) {
  if (!held) held = std::make_unique<TFastStringCache>(name, kProgramTableHint);
  return *held;
}

TApp::TExpansionMemos& TApp::ExpansionMemos() {
  if (!FExpansionMemos) FExpansionMemos = std::make_unique<TExpansionMemos>(kProgramTableHint);
  return *FExpansionMemos;
}

TApp::~TApp() {
  // Only a built search entered the table.
  if (FHasFuzzyElemEx_FSS) FuzzyElemOwners().Forget(this);
}

void TApp::DeleteApp(TextView) {
  for (Text* text : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx, &FNameForFilename, &FAppPublisher, &FMainAppDir,
                     &FMainShortcut, &FMainShortcutTarget, &FMainExeFile, &FUninstallRegKey, &FUninstallString,
                     &FUninstallerExe, &FVersion})
    text->clear();
  FUninstallStringPerUser = false;
  IndexAppPublisher(*this);
  FAppType = TAppType::appNotSet;
  FAppTypeForced = TAppType::appNotSet;
  FNoExpand = true;
  FNoFinalize = true;
  for (TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries, &FPotData_DIR, &FPotData_FILE, &FPotData_KEY,
                          &FPotData_ENTRY})
    list->Clear();
  FAllData.Clear();
  FAllDataEx.Clear();
  if (FRemovedData) FRemovedData->Clear();
  FFuzzyTerms.Clear();
  if (FFuzzyTermsAll) FFuzzyTermsAll->Clear();
}

std::array<const Text*, std::tuple_size_v<TAppReferenceStrings>> TApp::ReferenceFields() const {
  return {&FAppName,     &FAppNameNoVer, &FAppNameNoVerEx, &FAppPublisher,       &FAppPublisherEx,
          &FMainAppDir,  &FMainExeFile,  &FMainShortcut,   &FMainShortcutTarget, &FPackageName1,
          &FPackageName2, &FPackageName3, &FPackageName4};
}

TAppReferenceStrings TApp::ReferenceStrings() const {
  TAppReferenceStrings strings;
  const auto fields = ReferenceFields();
  for (size_t k = 0; k < fields.size(); ++k) strings[k] = *fields[k];
  return strings;
}

void TApp::CopyReferenceStrings(TAppReferenceStrings& strings, Text& publisherEx) const {
  const auto fields = ReferenceFields();
  for (size_t k = 0; k < fields.size(); ++k) strings[k].assign(*fields[k]);
  publisherEx.assign(FAppPublisherEx);
}

bool TApp::ReferenceStringsUnchanged(TextList handed, TextView publisherEx) const {
  const auto fields = ReferenceFields();
  if (handed.size() != fields.size() || !SameReferenceUnits(FAppPublisherEx, publisherEx)) return false;
  for (size_t k = 0; k < fields.size(); ++k)
    if (!SameReferenceUnits(*fields[k], handed[k])) return false;
  return true;
}

TStringList TApp::GetAllAppxIds() const {
  TStringList ids = SortedUniqueList();
  ids.AddStrings(FAllAppxIDs_Main);
  return ids;
}

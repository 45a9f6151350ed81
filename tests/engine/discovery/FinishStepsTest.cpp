#include <memory>

#include "engine/discovery/ProgressFixture.h"
#include "engine/discovery/ScanSinks.h"
#include "engine/discovery/scan/FinishAlgorithms.h"
#include "engine/discovery/scan/ScanFinish.h"
#include "engine/model/record/App.h"
#include "engine/knowledge/names/NameQualityScores.h"
#include "engine/knowledge/names/PublisherSimilarity.h"

namespace {

// A program with the app model's operations, each recording what it was asked.
// Not safe across threads.
struct FakeProgram {
  Text FName, FNameNoVer, FDetection = u"test", FUninst, FAppxUninst, FMainDir, FMainExe, FUninstExe, FUninstKey;
  Text FPub, FPubEx, FVersion, FShortcut, FPkg1, FPkg2, FPkg3, FClassKey, FID;
  bool FMS = false, FNoFinalize = false, FExpanded = false;
  int64_t FPaths = 1, FPotPaths = 0;
  TAppType FType = TAppType::appNormal;
  TStringList FData;
  std::vector<Text> FCalls;

  const Text& Name() const { return FName; }
  const Text& NameNoVersion() const { return FNameNoVer; }
  const Text& NameNoVersionEx() const { return FNameNoVer; }
  const Text& DetectionSource() const { return FDetection; }
  const Text& UninstalString() const { return FUninst; }
  const Text& AppxUninst() const { return FAppxUninst; }
  const Text& MainAppDir() const { return FMainDir; }
  const Text& MainExeFile() const { return FMainExe; }
  const Text& UninstalExe() const { return FUninstExe; }
  const Text& UninstallKey() const { return FUninstKey; }
  const Text& Publisher() const { return FPub; }
  const Text& PublisherEx() const { return FPubEx; }
  const Text& Version() const { return FVersion; }
  const Text& MainShortcut() const { return FShortcut; }
  const Text& AppxPackageName1() const { return FPkg1; }
  const Text& AppxPackageName2() const { return FPkg2; }
  const Text& AppxPackageName3() const { return FPkg3; }
  const Text& AppxClassKey() const { return FClassKey; }
  Text AppID() const { return FID; }
  bool IsMicrosoftApp() const { return FMS; }
  TAppType AppType() const { return FType; }
  bool NoFinalize() const { return FNoFinalize; }
  bool Expandeded() const { return FExpanded; }
  int64_t GetPathCount() const { return FPaths; }
  int64_t GetPotPathCount() const { return FPotPaths; }
  TStringList GetAllAddedData(bool) const { return FData; }
  bool AddData(TextView item, TPathType, TextView, bool) {
    FData.Add(Text(item));
    return true;
  }
  void DeleteApp(TextView caller) {
    FCalls.push_back(u"DeleteApp " + Text(caller));
    FName.clear();
    FData.Clear();
  }
  void SetPublisher(TextView v, TextView) { FPub = Text(v); }
  void SetPublisherEx(TextView v, TextView ex) {
    FPub = Text(v);
    FPubEx = Text(ex);
  }
  void SetUninstallString(TextView v, TextView) { FUninst = Text(v); }
  void SetVersion(TextView v, TextView) { FVersion = Text(v); }
  void SetMainAppDir(TextView v, TextView, bool) { FMainDir = Text(v); }
  void SetMainExeFile(TextView v, TextView, bool) { FMainExe = Text(v); }
  void SetMainShortcut(TextView v, TextView) { FShortcut = Text(v); }
  void SetAppxPackageName1(TextView v) { FPkg1 = Text(v); }
  void SetAppxPackageName2(TextView v) { FPkg2 = Text(v); }
  void SetAppxPackageName3(TextView v) { FPkg3 = Text(v); }
  void SetAppxClassKey(TextView v) { FClassKey = Text(v); }
  void SetAppType(TAppType type, TextView) { FType = type; }
  void AutoFixAppxAppName() { FCalls.push_back(u"AutoFixAppxAppName"); }
  void FinalizeData_DetectAppType(bool registerNames) {
    FCalls.push_back(registerNames ? u"DetectAppType(true)" : u"DetectAppType(false)");
  }
  void FinalizeData_DetectMainDir() { FCalls.push_back(u"MainDir"); }
  void FinalizeData_DetectMainDir_AutoFix() { FCalls.push_back(u"MainDirFix"); }
  void FinalizeData_DetectMainShortcut() { FCalls.push_back(u"Shortcut"); }
  void FinalizeData_DetectMainExe() { FCalls.push_back(u"Exe"); }
  void FinalizeData_DetectInstallDate() { FCalls.push_back(u"Date"); }
  void FinalizeData_DetectVersion() { FCalls.push_back(u"Version"); }
  void FinalizeData_DetectPublisher() { FCalls.push_back(u"Publisher"); }
  void ExpandData() {
    FCalls.push_back(u"ExpandData");
    FExpanded = true;
  }
};

class FinishSteps : public ProgressCountingTest {
 protected:
  FakeProgram& Add(Text name) {
    auto app = std::make_shared<FakeProgram>();
    app->FName = name;
    app->FNameNoVer = name;
    app->FID = u"id" + IntToStr(int64_t(list.size()));
    list[app->FID] = app;
    return *app;
  }
  TProgramMap<FakeProgram> list;
  TStringList diag;
  RecordingBar bar;
  PublishedSinks sinks{&bar, nullptr, nullptr};
};

TEST_F(FinishSteps, AutoRemoveRemovesEveryInvalidEntryInOneCall) {
  for (int i = 0; i < 40; ++i) Add(u"ab");  // two characters: no valid name
  Add(u"No Source").FDetection.clear();
  FakeProgram& potential = Add(u"Only Potential Data");
  potential.FPaths = 0;
  potential.FPotPaths = 3;
  FakeProgram& empty = Add(u"Nothing At All");
  empty.FPaths = 0;
  list[u"dangling"] = nullptr;
  AutoRemoveInvalidPrograms(list, diag);
  ASSERT_EQ(list.size(), 1u) << "beyond 32 invalid entries too";
  EXPECT_EQ(list.begin()->second->Name(), u"Only Potential Data");
  EXPECT_EQ(diag.Count(), 43);
  EXPECT_TRUE(diag.IndexOf(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-1 detected!") >= 0);
  EXPECT_TRUE(diag.IndexOf(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-3 detected! App: Nothing At All") >= 0);
  EXPECT_TRUE(diag.IndexOf(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-2 detected! App: No Source") >= 0);
}

TEST_F(FinishSteps, MergeTakesSecondViewsAtTheReferencesLocation) {
  FakeProgram& ref = Add(u"Vendor Editor");
  ref.FMainDir = u"C:\\Program Files\\Vendor Editor\\";
  ref.FPub = u"Vendor Inc.";
  ref.FData.Add(u"C:\\Program Files\\Vendor Editor\\");
  FakeProgram& portable = Add(u"Editor");
  portable.FType = TAppType::appPortable;
  portable.FMainDir = u"C:\\Program Files\\Vendor Editor\\";
  portable.FPub = u"Someone Else";
  portable.FVersion = u"2.1";
  portable.FData.Add(u"C:\\Users\\Bob\\AppData\\Roaming\\Vendor Editor\\");
  FakeProgram& sub = Add(u"Editor Helper");
  sub.FMainDir = u"C:\\Program Files\\Vendor Editor\\Helper\\";
  FakeProgram& deep = Add(u"Editor Deep");
  deep.FMainDir = u"C:\\Program Files\\Vendor Editor\\Tools\\Deep\\";
  FakeProgram& deepExe = Add(u"Editor Deep Exe");
  deepExe.FMainDir = u"C:\\Program Files\\Vendor Editor\\Tools\\Other\\";
  deepExe.FMainExe = u"C:\\Program Files\\Vendor Editor\\Tools\\run.exe";
  FakeProgram& otherKey = Add(u"Editor Other Entry");
  otherKey.FMainDir = u"C:\\Program Files\\Vendor Editor\\";
  otherKey.FUninstKey = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other\\";
  ref.FUninstKey = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Editor\\";
  FakeProgram& ms = Add(u"Editor Runtime");
  ms.FMainDir = u"C:\\Program Files\\Vendor Editor\\";
  ms.FMS = true;

  // The map's order decides which of two references absorbs a program: here only one can be.
  for (FakeProgram* other : {&sub, &deep, &deepExe, &otherKey}) other->FType = TAppType::appPortable;
  MergeFalseLeftoverPrograms(list);
  EXPECT_EQ(portable.Name(), u"") << "merged and emptied; the next removal drops it";
  EXPECT_EQ(sub.Name(), u"") << "a direct subfolder merges";
  EXPECT_EQ(deep.Name(), u"Editor Deep") << "two levels below does not";
  EXPECT_EQ(deepExe.Name(), u"") << "unless its executable's folder's parent is the location";
  EXPECT_EQ(otherKey.Name(), u"Editor Other Entry") << "another uninstall entry";
  EXPECT_EQ(ms.Name(), u"Editor Runtime");
  EXPECT_EQ(ref.Publisher(), u"Vendor Inc.") << "the reference keeps its own";
  EXPECT_EQ(ref.Version(), u"2.1") << "and takes what it lacks";
  EXPECT_GE(ref.FData.IndexOf(u"C:\\Users\\Bob\\AppData\\Roaming\\Vendor Editor\\"), 0);
  EXPECT_EQ(portable.FCalls.back(),
            u"DeleteApp Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers, RefApp: Vendor Editor");
}

TEST_F(FinishSteps, AProgramMergesLaterThroughAFolderItTookInAMerge) {
  // R stands at its uninstall key only until X, at that key and in a folder,
  // merges into it; S, at the folder's parent and walked after R, then takes R.
  FakeProgram& x = Add(u"Alpha Tool Helper");
  Add(u"Alpha Tool");
  Add(u"Beta Tool");
  std::vector<FakeProgram*> walked;
  for (auto& [key, app] : list)
    if (app.get() != &x) walked.push_back(app.get());
  FakeProgram& r = *walked[0];
  FakeProgram& s = *walked[1];
  const Text key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Alpha\\";
  r.FUninstKey = key;
  x.FUninstKey = key;
  x.FType = TAppType::appPortable;
  x.FMainDir = u"C:\\Program Files\\Vendor\\Alpha\\";
  x.FVersion = u"3.0";
  s.FMainDir = u"C:\\Program Files\\Vendor\\";
  MergeFalseLeftoverPrograms(list);
  EXPECT_EQ(x.Name(), u"");
  EXPECT_EQ(r.Name(), u"") << "merged through the folder it took from X";
  EXPECT_EQ(s.Version(), u"3.0");
}

TEST_F(FinishSteps, NoMergeThroughASharedOrSystemLocation) {
  // Two unrelated programs whose uninstallers sit in the system folder.
  FakeProgram& first = Add(u"First Tool");
  first.FUninstExe = u"C:\\Windows\\System32\\msiexec.exe";
  FakeProgram& second = Add(u"Second Tool");
  second.FUninstExe = u"C:\\Windows\\System32\\msiexec.exe";
  FakeProgram& third = Add(u"Third Tool");
  third.FMainDir = u"C:\\Program Files\\";
  FakeProgram& fourth = Add(u"Fourth Tool");
  fourth.FMainDir = u"C:\\Program Files\\Fourth Tool\\";
  MergeFalseLeftoverPrograms(list);
  for (auto* app : {&first, &second, &third, &fourth}) EXPECT_FALSE(app->Name().empty()) << testing::PrintToString(app->FID);
}

TEST_F(FinishSteps, PublishersUnifyTowardsTheBetterScore) {
  FakeProgram& lower = Add(u"Tool One");
  lower.FPub = u"vendor";
  FakeProgram& upper = Add(u"Tool Two");
  upper.FPub = u"Vendor";
  UnifyProgramPublishers(list);
  EXPECT_EQ(lower.Publisher(), u"vendor") << "case alone changes nothing";
  EXPECT_EQ(upper.Publisher(), u"Vendor");

  list.clear();
  FakeProgram& plain = Add(u"Tool Three");
  plain.FPub = u"Acme Software";
  FakeProgram& full = Add(u"Tool Four");
  full.FPub = u"Acme Software GmbH";
  full.FPubEx = u"Acme";
  FakeProgram& ms = Add(u"Tool Five");
  ms.FPub = u"Acme Software Ltd";
  ms.FMS = true;
  ASSERT_TRUE(IsSimilarPublisher(plain.FPub, full.FPub));
  const bool fullWins = GetPublisherQualityScore(full.FPub) > GetPublisherQualityScore(plain.FPub);
  UnifyProgramPublishers(list);
  if (fullWins) {
    EXPECT_EQ(plain.Publisher(), u"Acme Software GmbH");
    EXPECT_EQ(plain.PublisherEx(), u"Acme");
  } else {
    EXPECT_EQ(full.Publisher(), u"Acme Software");
  }
  EXPECT_EQ(ms.Publisher(), u"Acme Software Ltd") << "Microsoft's programs take no part";
}

TEST_F(FinishSteps, FinalisationStepsByTenthsOfTheList) {
  const struct {
    int programs;
    int32_t steps;  // the loop's, between its opening and closing steps
  } cases[] = {{25, 12}, {7, 7}, {0, 0}};
  for (const auto& c : cases) {
    list.clear();
    for (int i = 0; i < c.programs; ++i) Add(u"Program");
    GLOB_ProgressVal = 0;
    FinalizeEveryProgram(list);
    EXPECT_EQ(GLOB_ProgressVal, c.steps + 2) << c.programs << " programs";
  }
}

TEST_F(FinishSteps, EachProgramIsCompletedOnceAndLeftoversExpanded) {
  FakeProgram& normal = Add(u"Normal");
  FakeProgram& fixed = Add(u"Fixed");
  fixed.FNoFinalize = true;
  fixed.FType = TAppType::appLeftover;
  FinalizeEveryProgram(list);
  EXPECT_EQ(normal.FCalls, (std::vector<Text>{u"AutoFixAppxAppName", u"DetectAppType(false)", u"MainDir", u"MainDirFix",
                                              u"Shortcut", u"Exe", u"MainDir", u"MainDirFix", u"Shortcut", u"Exe",
                                              u"Date", u"Version", u"Publisher", u"DetectAppType(true)"}));
  EXPECT_EQ(fixed.FCalls, (std::vector<Text>{u"AutoFixAppxAppName", u"DetectAppType(true)", u"ExpandData",
                                             u"DetectAppType(true)"}));
  FakeProgram& untyped = Add(u"Untyped");
  untyped.FType = TAppType::appNotSet;
  SetDefaultProgramTypes(list);
  EXPECT_EQ(untyped.AppType(), TAppType::appNormal);
}

TEST_F(FinishSteps, TheScanProgramsGoThroughTheSameWalks) {
  GLOB_AppList->clear();
  const std::shared_ptr<TApp> tooShort = TApp::Create(u"ab");
  tooShort->SetDetectionSource(u"test");
  (*GLOB_AppList)[tooShort->AppID()] = tooShort;
  Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers();
  Main_InstalledApps_GenerateList_FinalizeList_AutoRemove();
  EXPECT_TRUE(GLOB_AppList->empty());
  EXPECT_EQ(GLOB_DiagMessages->IndexOf(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-2 detected! App: ab"), 0);
}

}  // namespace

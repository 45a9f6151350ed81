// Finalisation of programs: for display, the type, publisher, version and date
// detectors, the cross-validation between programs and the type texts.
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/finalisation/FileDateTime.h"
#include "engine/model/finalisation/PathElemVariants.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "support/TickingPump.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Holds no hive and ends in a backslash: a test appends the subkey name, then either passes the
// hive as a RegRoot to the fake registry or puts its long name in front for AddData.
constexpr TextView kUninstallRoot = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Register returns a bare pointer to a program that the store GLOB_AppList owns under its AppID.
// It dangles once the store is emptied, so a test that empties the store must first take the
// shared pointer out of it.
class Finalisation : public ModelDataTest {
 protected:
  // A program made by the app index, as the passes make one.
  TApp* Register(TextView name, TextView publisher = TextView()) {
    TApp* app = FindApp_AddOrGetApp(name, publisher, 1, TStringList(), u"test", TAppType::appNotSet);
    // ASSERT_NE cannot stand in a function that returns a value, so a null pointer is reported
    // here and still handed back. A caller that uses the result checks it again.
    EXPECT_NE(app, nullptr) << TextToUtf8(name);
    return app;
  }
};

TEST(AppTypeTexts, EveryMemberAndThePlatformGroups) {
  EXPECT_EQ(AppTypeToStr(TAppType::appLeftover), u"appLeftover");
  EXPECT_EQ(AppTypeToStr(TAppType::appPortAppsComApp), u"appPortAppsComApp");
  EXPECT_EQ(AppTypeToStr(TAppType::appNotSet), u"appNotSet");
  // A number without a member must give the text "error". A new member with the value 18 and a
  // text of its own would make this line fail.
  EXPECT_EQ(AppTypeToStr(static_cast<TAppType>(18)), u"error");
  EXPECT_EQ(AppTypeToStr(static_cast<TAppType>(200)), u"error");
  // The family group is the wider one: a Steam game belongs to the family without being a platform
  // itself, while store apps and Windows updates are outside it.
  EXPECT_FALSE(IsPlatformAppType(TAppType::appSteamGame));
  EXPECT_TRUE(IsPlatformFamilyAppType(TAppType::appSteamGame));
  EXPECT_TRUE(IsPlatformAppType(TAppType::appChocolateyPlatform));
  EXPECT_FALSE(IsPlatformAppType(TAppType::appAppx));
  EXPECT_FALSE(IsPlatformFamilyAppType(TAppType::appAppx));
  EXPECT_FALSE(IsPlatformFamilyAppType(TAppType::appWindowsUpdate));
}

TEST(PathElemVariants, SeparatorFormsWithoutDuplicates) {
  // The forms run from the name as it stands, through "-" and "_" as blanks, "_" and "." as blanks
  // and all three as blanks, to no separators at all (myapp20) and finally no trailing digits
  // (myapp). The blanks at both ends let a search for a word between blanks match the first and
  // last form too.
  EXPECT_EQ(GetPathElemVariants(u"my-app_2.0"), u" my-app_2.0 my app 2.0 my-app 2 0 my app 2 0 myapp20 myapp ");
  EXPECT_EQ(GetPathElemVariants(u"foo+ tools"), u" foo+ tools foo+tools fooplus tools ");
  EXPECT_EQ(GetPathElemVariants(u"Vendor\\Tool"), u" vendor tool vendortool ") << "a path's backslashes are blanks";
  // Without a separator each form would be the same text, so it is listed once.
  EXPECT_EQ(GetPathElemVariants(u"ab"), u" ab ");
}

TEST(FileDateTime, FileTimesStartIn1601) {
  // 2020-01-01 00:00 UTC is 132223104000000000 in file-time units, 43831 as a date-time.
  EXPECT_DOUBLE_EQ(FileTimeToDateTime(132223104000000000LL), 43831.0);
}

TEST_F(Finalisation, ShowingRunsOnceAndLeavesANamelessProgramAlone) {
  const auto app = MakeApp(u"Acme Writer");
  app->SetUninstallString(u"\"C:\\Program Files\\Acme\\uninst.exe\"", u"test");
  app->Finalize_PrepareForShowing();
  EXPECT_EQ(app->UninstalString(), u"C:\\Program Files\\Acme\\uninst.exe") << "one quoted path loses its quotes";
  app->SetUninstallString(u"\"C:\\Program Files\\Acme\\uninst.exe\" \"/x\"", u"test");
  app->Finalize_PrepareForShowing();
  EXPECT_EQ(app->UninstalString(), u"\"C:\\Program Files\\Acme\\uninst.exe\" \"/x\"") << "the second call does nothing";

  const auto gone = MakeApp(u"Gone Tool");
  gone->DeleteApp(u"test");
  gone->AsString(false);  // the first report builds the fuzzy caches
  // The report serves as a snapshot of the program, so a change to any field it prints shows up in
  // the comparison below.
  const Text before = gone->AsString(false);
  gone->Finalize_PrepareForShowing();
  EXPECT_EQ(gone->AsString(false), before);
}

TEST_F(Finalisation, QuotesStayOnACommandOfSeveralQuotedParts) {
  const auto app = MakeApp(u"Acme Writer");
  app->SetUninstallString(u"\"C:\\Acme\\u.exe\" \"/S\"", u"test");
  app->Finalize_PrepareForShowing();
  EXPECT_EQ(app->UninstalString(), u"\"C:\\Acme\\u.exe\" \"/S\"");
}

TEST_F(Finalisation, ABrowserWebAppBecomesALeftoverOfItsRegistrationOnly) {
  const Text key = u"HKEY_CURRENT_USER\\" + Text(kUninstallRoot) + u"abc\\";
  m.reg.CreateKey(RegRoot::CurrentUser, Text(kUninstallRoot) + u"abc");
  m.fs.AddFile(u"C:\\Users\\x\\Site\\site.ico", "x");
  const Text command = u"C:\\Program Files\\Google\\Chrome\\Application\\chrome_proxy.exe --uninstall-app-id=abc";
  // The first case has both signs, a name that is not the browser's and a command with
  // --uninstall-app-id. The second keeps the command but bears the browser's own name, and the
  // third has an ordinary browser command line, so neither may become a leftover.
  struct Case {
    TextView name;
    TextView command;
    bool fixed;
  } cases[] = {{u"Some Site", command, true},
               {u"Google Chrome", command, false},
               {u"Other Site", u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe --profile=1", false}};
  for (const Case& c : cases) {
    const auto app = MakeApp(c.name);
    // A known type lets the command of a browser's web app in.
    app->SetAppType(TAppType::appNormal, u"test");
    app->AddData(key, TPathType::ptRegKey, u"test", true);
    app->AddData(u"C:\\Users\\x\\Site\\site.ico", TPathType::ptFile, u"test", true);
    app->SetUninstallString(c.command, u"test");
    app->Finalize_PrepareForShowing();
    SCOPED_TRACE(TextToUtf8(c.name));
    EXPECT_EQ(app->AppType() == TAppType::appLeftover, c.fixed);
    if (!c.fixed) continue;
    EXPECT_EQ(app->AppType_Points_Leftover(), 69);
    EXPECT_EQ(app->AppType_Points_Normal(), 0);
    // The icon was added to the program and still exists on disk, yet it must leave the list: only
    // the uninstall key stays as something to remove.
    EXPECT_TRUE(app->Files().Empty());
    // Registry items are kept in lower case, so the expected key is folded before the comparison.
    EXPECT_EQ(app->RegKeys().Strings(), std::vector<Text>{FastLowerCase(key)});
    EXPECT_EQ(app->Name(), c.name);
  }
}

TEST_F(Finalisation, ALeftoverWithUninstallKeyAndCommandIsInstalledForGood) {
  m.reg.CreateKey(RegRoot::LocalMachine, Text(kUninstallRoot) + u"AcmeWriter");
  const auto app = MakeApp(u"Acme Writer");
  // The key is created in the fake registry and also added to the program. Together with the
  // command below it contradicts the leftover type set by hand, and finalisation has to settle
  // that.
  app->AddData(u"HKEY_LOCAL_MACHINE\\" + Text(kUninstallRoot) + u"AcmeWriter\\", TPathType::ptRegKey, u"test", true);
  app->SetUninstallString(u"C:\\Acme\\uninst.exe", u"test");
  app->SetAppType(TAppType::appLeftover, u"test");
  app->Finalize_PrepareForShowing();
  EXPECT_EQ(app->AppType(), TAppType::appNormal);
  EXPECT_TRUE(app->IsFakeLeftover());
  EXPECT_EQ(app->AppTypeSetID(), u"FinalizeData_AutoFix_WrongLeftOverDetection");
  // The correction has to last: a later call that asks for the leftover type again must not undo
  // it.
  app->SetAppType(TAppType::appLeftover, u"later");
  EXPECT_EQ(app->AppType(), TAppType::appNormal);
}

TEST_F(Finalisation, AScanStartedByAPumpEndsTheLeftoverCheckWithoutFreeingWhatItWalks) {
  TApp* leftover = Register(u"Lonely Leftover Tool");
  ASSERT_NE(leftover, nullptr);
  leftover->SetAppType(TAppType::appLeftover, u"test");
  // These give the leftover check other programs to walk. Nothing but the store owns them, so
  // emptying it in the middle of the walk destroys them.
  for (TextView name : {u"Quillpad Editor", u"Brightloom Viewer", u"Sparrow Mail", u"Tidewater Maps"})
    Register(name);
  // The program being finalised is held by its caller; the others only by the store.
  const std::shared_ptr<TApp> held = GLOB_AppList->at(leftover->AppID());
  // Counts the handler's runs and also gives each fresh program a different name. It is declared
  // outside the block because it is read after the pump is gone.
  int pumps = 0;
  {
    testsupport::TickingPump ticking(250, 2000);
    // At every pump a handler starts a new scan, which empties the store and finds its first program.
    ticking.pump().onProcess = [&] {
      // Emptying the store frees the four other programs, while the one being finalised lives on
      // through held. A walk that kept bare pointers or iterators into the store across a pump
      // would now read freed memory.
      engine::FindContainer(u"GLOB_AppList")->FClear();
      // With one program in it the store is not empty after the pump, so a check for emptiness
      // alone would not notice that the scan has changed.
      std::shared_ptr<TApp> fresh = TApp::Create(u"Fresh Program " + IntToStr(pumps++));
      (*GLOB_AppList)[u"fresh"] = fresh;
    };
    held->Finalize_PrepareForShowing();
  }
  // Without at least one pump during finalisation the store would never have been replaced, and
  // the type check below would prove nothing.
  EXPECT_GE(pumps, 1);
  EXPECT_EQ(held->AppType(), TAppType::appLeftover) << "the check of a scan that is gone decides nothing";
}

TEST_F(Finalisation, ForcedAndPortableTypes) {
  const auto game = MakeApp(u"Space Game");
  // A type of this kind is settled when the program is found, and detection must not score it away
  // even though the test supplies no other evidence.
  game->SetAppType(TAppType::appSteamGame, u"test");
  game->FinalizeData_DetectAppType(true);
  EXPECT_EQ(game->AppType(), TAppType::appSteamGame);

  const auto portable = MakeApp(u"Pocket Editor");
  portable->SetAppType(TAppType::appPortable, u"test");
  portable->FinalizeData_DetectAppType(true);
  EXPECT_EQ(portable->AppType(), TAppType::appPortable);
  // The same program is detected again with an uninstall key added. A portable program has no such
  // registration, so the key outweighs the type set earlier, and the "-1" in the ID tells which
  // step decided.
  m.reg.CreateKey(RegRoot::LocalMachine, Text(kUninstallRoot) + u"Pocket");
  portable->AddData(u"HKEY_LOCAL_MACHINE\\" + Text(kUninstallRoot) + u"Pocket\\", TPathType::ptRegKey, u"test", true);
  portable->FinalizeData_DetectAppType(true);
  EXPECT_EQ(portable->AppType(), TAppType::appNormal);
  EXPECT_EQ(portable->AppTypeSetID(), u"FinalizeData_DetectAppType-1");
}

TEST_F(Finalisation, MicrosoftComponentsAndTools) {
  // The name fits two rules, the one for Microsoft components and the one for Edge, so it shows
  // which is asked first. The publisher is filled in by the same call, as the test gives none.
  const auto update = MakeApp(u"Microsoft Edge Update");
  update->FinalizeData_DetectAppType(false);
  EXPECT_EQ(update->AppType(), TAppType::appSystemComponent) << "rule a comes before the Edge rule";
  EXPECT_EQ(update->Publisher(), u"Microsoft Corporation");
  const auto edge = MakeApp(u"Microsoft Edge");
  edge->FinalizeData_DetectAppType(false);
  EXPECT_EQ(edge->AppType(), TAppType::appBuiltinSimpleApp);
  const auto runtime = MakeApp(u"Microsoft Desktop Runtime");
  runtime->FinalizeData_DetectAppType(false);
  EXPECT_EQ(runtime->AppType(), TAppType::appSystemComponent) << "no main folder and no shortcut";
}

TEST_F(Finalisation, AProgramWithoutSignsScoresSevenLeftoverPoints) {
  const auto app = MakeApp(u"Zorblax Studio");
  app->FinalizeData_DetectAppType(true);
  EXPECT_EQ(app->AppType(), TAppType::appLeftover);
  // The ID ends with the scores, leftover points first and normal points second: 7 / 0 makes a
  // leftover, while 4 / 11 in the next test makes an installed program.
  EXPECT_EQ(app->AppTypeSetID(), u"FinalizeData_DetectAppType-4: 7 / 0");
  EXPECT_FALSE(GLOB_NonLeftoverAppNames->Exists(u"zorblax studio")) << "a leftover registers nothing";
}

TEST_F(Finalisation, AnInstalledFolderAndItsRegisteredNames) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\Zorblax.exe", "MZ");
  m.reg.CreateKey(RegRoot::LocalMachine, Text(kUninstallRoot) + u"Zorblax");
  const auto app = MakeApp(u"Zorblax");
  app->SetMainAppDir(u"C:\\Program Files\\Zorblax\\", u"test", true);
  app->AddData(u"HKEY_LOCAL_MACHINE\\" + Text(kUninstallRoot) + u"Zorblax\\", TPathType::ptRegKey, u"test", true);
  // No file of this name exists in the fake file system, so the command points to an uninstaller
  // that is gone, although the folder, its program and the key are there.
  app->SetUninstallString(u"C:\\Program Files\\Zorblax\\gone.exe", u"test");
  // Scored without the folder list: the folder must not decide at step 8.
  app->FinalizeData_DetectAppType(true);
  EXPECT_EQ(app->AppType(), TAppType::appNormal);
  // Either of two steps may decide, and the type is normal in both cases. The registered names are
  // checked only when the scored step did.
  if (app->AppTypeSetID() == u"FinalizeData_DetectAppType-4: 4 / 11") {
    EXPECT_TRUE(GLOB_NonLeftoverAppNames->Count() > 0) << "an installed program registers its names";
  } else {
    EXPECT_EQ(app->AppTypeSetID(), u"FinalizeData_DetectAppType-4b: 0 / 12");
  }

  const auto other = MakeApp(u"Quuxware Pro");
  m.fs.AddFile(u"C:\\Program Files\\Quuxware\\q.exe", "MZ");
  other->AddData(u"C:\\Program Files\\Quuxware\\", TPathType::ptDir, u"test", true);
  other->FinalizeData_DetectAppType(false);
  EXPECT_EQ(other->AppTypeSetID(), u"FinalizeData_DetectAppType-4b: 0 / 12");
  // Takes away the file behind the first result. The second detection works on the same object, so
  // what was found out earlier must outlast the evidence.
  m.fs.Remove(u"C:\\Program Files\\Quuxware\\q.exe");
  other->FinalizeData_DetectAppType(false);
  EXPECT_NE(other->AppType(), TAppType::appLeftover) << "known to be installed for good";
}

TEST_F(Finalisation, VersionCandidatesAreScored) {
  // The first candidate is set on the program and the second comes from the table keyed by its
  // lower-case name. The second pair shows that the larger number does not simply win: 1.0 is
  // preferred to 2019.1.
  struct Case {
    std::vector<Text> candidates;
    Text expected;
  } cases[] = {{{u"1.0.0.0", u"2.5.1"}, u"2.5.1"}, {{u"2019.1", u"1.0"}, u"1.0"}};
  for (const Case& c : cases) {
    // The table is global and both rounds use the same program name, so 2.5.1 from the first round
    // would otherwise still be a candidate in the second.
    GLOB_WMIC_DATA_AppnameToVersion->Clear();
    const auto app = MakeApp(u"Zorblax Writer");
    app->SetVersion(c.candidates[0], u"test");
    GLOB_WMIC_DATA_AppnameToVersion->AddValue(u"zorblax writer", c.candidates[1]);
    app->FinalizeData_DetectVersion();
    EXPECT_EQ(app->Version(), c.expected);
  }
}

TEST_F(Finalisation, StoreInstallTimeIsReadAsA64BitValue) {
  const Text family = u"SOFTWARE\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\"
                      u"Repository\\Families\\Zindexa.Quorrapp_xyz";
  // This package version has no InstallTime, so the search must go on to the next subkey instead
  // of giving up at the first.
  m.reg.CreateKey(RegRoot::CurrentUser, family + u"\\Zindexa.Quorrapp_1.0_x64__xyz");
  // 2023-03-15 (44995) at midnight.
  m.reg.SetValue(RegRoot::CurrentUser, family + u"\\Zindexa.Quorrapp_2.0_x64__xyz",
                 RegValue::Qword(u"InstallTime", 133228800000000000ULL));
  const auto app = MakeApp(u"Zindexa Quorrapp");
  // The program's package name lacks the "_xyz" that ends the family key, so the key cannot be
  // found by comparing for equality.
  app->SetAppxPackageName1(u"Zindexa.Quorrapp");
  app->FinalizeData_DetectInstallDate();
  EXPECT_DOUBLE_EQ(app->GetInstallDate(), 44995.0) ;

  // The 64-bit view, not its Wow6432Node twin; other types read as 0.
  m.reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Fooware", RegValue::Qword(u"T", 64));
  // The same path and value name hold 32 in the 32-bit view, so the 64 read below can only have
  // come from the 64-bit one.
  m.reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Fooware", RegValue::Qword(u"T", 32), platform::RegView::Key32);
  m.reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Fooware", RegValue::Dword(u"D", 5));
  EXPECT_EQ(app->ReadRegQWord(RegRoot::LocalMachine, u"SOFTWARE\\Fooware", u"T"), 64u);
  EXPECT_EQ(app->ReadRegQWord(RegRoot::LocalMachine, u"SOFTWARE\\Fooware", u"D"), 0u);
  // A missing value also reads as 0, so a caller cannot tell it from a stored zero and has to take
  // 0 as no answer.
  EXPECT_EQ(app->ReadRegQWord(RegRoot::LocalMachine, u"SOFTWARE\\Fooware", u"missing"), 0u);
}

TEST_F(Finalisation, OnlyFilesGiveAFailSafeDate) {
  m.fs.AddFolder(u"C:\\Zorb\\Data");
  const auto folders = MakeApp(u"Zorblax Folders");
  folders->AddData(u"C:\\Zorb\\Data\\", TPathType::ptDir, u"test", true);
  folders->FinalizeData_DetectInstallDate();
  // 0.0 means that no date was found: a folder alone must not supply one.
  EXPECT_DOUBLE_EQ(folders->GetInstallDate(), 0.0);

  m.fs.AddFile(u"C:\\Zorb\\a.dat", "x");
  m.fs.AddFile(u"C:\\Zorb\\b.dat", "x");
  m.fs.SetTimes(u"C:\\Zorb\\a.dat", 133228800000000000LL, 0);  // 44995
  m.fs.SetTimes(u"C:\\Zorb\\b.dat", 133220160000000000LL, 0);  // 44985
  const auto files = MakeApp(u"Zorblax Files");
  files->AddData(u"C:\\Zorb\\a.dat", TPathType::ptFile, u"test", true);
  files->AddData(u"C:\\Zorb\\b.dat", TPathType::ptFile, u"test", true);
  files->FinalizeData_DetectInstallDate();
  // The earlier of the two file dates is taken. The later one, 44995, was added first, so the
  // result does not come from the order of the items.
  EXPECT_DOUBLE_EQ(files->GetInstallDate(), 44985.0);
}

TEST_F(Finalisation, PublisherFromAMicrosoftNameAndFromACopyrightLine) {
  const auto ms = MakeApp(u"Microsoft Zorblax Helper");
  ms->FinalizeData_DetectPublisher();
  EXPECT_EQ(ms->Publisher(), u"Microsoft Corporation");

  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\license.txt",
               "Zorblax License\r\n\r\nline\r\nline\r\nline\r\nline\r\nline\r\nCopyright 2020 Quuxco Ltd\r\n");
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\readme.txt", "Copyright 2020 Short Ltd\r\n\r\n\r\n\r\n");
  const auto app = MakeApp(u"Zorblax");
  app->SetMainAppDir(u"C:\\Program Files\\Zorblax\\", u"test", true);
  app->AddData(u"C:\\Program Files\\Zorblax\\readme.txt", TPathType::ptFile, u"test", true);
  app->FinalizeData_DetectPublisher();
  EXPECT_EQ(app->Publisher(), u"Quuxco Ltd") << "a file of five lines is not read";
}

TEST_F(Finalisation, RemovedItemsStayRemovedAfterFinalisation) {
  m.fs.AddFile(u"C:\\Zorb\\cache.dat", "x");
  const auto app = MakeApp(u"Zorblax");
  // The item has to get in first, or the empty list at the end would say nothing about removal.
  ASSERT_TRUE(app->AddData(u"C:\\Zorb\\cache.dat", TPathType::ptFile, u"test", true));
  app->RemoveData(u"C:\\Zorb\\cache.dat", u"user", false);
  app->Finalize_PrepareForShowing();
  // The file still exists on disk, so the refusal comes from the remembered removal and not from a
  // missing file.
  EXPECT_FALSE(app->CanAddData(u"C:\\Zorb\\cache.dat", u"test", false));
  EXPECT_TRUE(app->Files().Empty());
}

TEST_F(Finalisation, OwnershipIndexesSurviveTheScansEndAndGoAtTheNextStart) {
  GLOB_AddedData_Paths->AddValue(u"c:\\zorb\\", u"id");
  GLOB_AllUserDirs->Add(u"c:\\users\\x\\");
  GLOB_MuiCacheData->AddValue(u"app:c:\\zorb\\z.exe", u"Zorb");
  GLOB_NonLeftoverAppNames->Add(u"zorb");
  // The end of a scan drops the programs but must leave these four containers filled, since they
  // are still needed to tell what belongs to whom. Only the start of the next scan empties them.
  InstalledApps_ClearAll();
  EXPECT_TRUE(GLOB_AddedData_Paths->Exists(u"c:\\zorb\\"));
  EXPECT_EQ(GLOB_AllUserDirs->Count(), 1);
  EXPECT_EQ(GLOB_MuiCacheData->Count(), 1);
  EXPECT_TRUE(GLOB_NonLeftoverAppNames->Exists(u"zorb"));
  engine::EmptyForScanStart();
  EXPECT_FALSE(GLOB_AddedData_Paths->Exists(u"c:\\zorb\\"));
  EXPECT_TRUE(GLOB_AllUserDirs->Empty());
  EXPECT_EQ(GLOB_MuiCacheData->Count(), 0);
  EXPECT_FALSE(GLOB_NonLeftoverAppNames->Exists(u"zorb"));
}

}  // namespace

namespace {

// The unnamed namespaces of one source file are one and the same, so RegRoot and RegValue, brought
// in near the top, can be used here too.
class AppReport : public ModelDataTest {};

TEST_F(AppReport, OneProgramLineByLine) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\Zorblax.exe", "MZ");
  m.fs.AddFolder(u"C:\\Program Files\\Zorblax\\Plugins");
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorblax";
  m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"DisplayName", u"Zorblax"));
  // A number where text is expected must still be printed, as "7", while a value that is absent
  // prints as "n/a".
  m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"InstallSource", 7));
  const auto app = MakeApp(u"Zorblax", u"Quuxco Labs");
  app->AddData(u"HKEY_LOCAL_MACHINE\\" + key + u"\\", TPathType::ptRegKey, u"t", true);
  app->SetMainAppDir(u"C:\\Program Files\\Zorblax\\", u"t", true);
  app->SetMainExeFile(u"C:\\Program Files\\Zorblax\\Zorblax.exe", u"t", true);
  // Potential paths are kept and counted apart from the program's own items. This folder is never
  // created, yet it is listed, in lower case.
  app->AddPotData(u"C:\\ProgramData\\Zorblax\\", TPathType::ptDir, u"t");

  TStringList lines;
  lines.SetText(app->AsString(false));
  const std::vector<Text> head = {
      u"Name: Zorblax",
      u"Publisher: Quuxco Labs",
      u"AppID: " + app->AppID(),
      u"App Type: appNotSet",
      u"FAppTypeForced: appNotSet",
      u"FAppTypeSetID: not-set",
      u"AppType_Points_Normal: 0",
      u"AppType_Points_Leftover: 0",
      u"FExpandAlreadyDone: 0",
      u"FExpandAborted: 0",
      u"",
      u"App Detection Source: ",
      u"App IsMicrosoft: 0",
      u"App IsAntivirusApp: 0",
      u"App IsPotentialConflictApp: " + Text(app->IsPotentialConflictApp() ? u"1" : u"0"),
      u""};
  // Stops the test before the loop below could index past the end of a short report.
  ASSERT_GT(lines.Count(), static_cast<int32_t>(head.size()));
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[static_cast<int32_t>(i)], head[i]) << "line " << i + 1;

  const std::vector<Text>& all = lines.Strings();
  // Finds the first line that begins with the given label in exactly the same case. If there is
  // none it records a failure and returns the number of lines, which is not a valid index.
  auto at = [&](TextView start) {
    for (size_t i = 0; i < all.size(); ++i)
      if (FastStartsText(start, all[i]) && all[i].compare(0, start.size(), start) == 0) return i;
    ADD_FAILURE() << "no line " << TextToUtf8(start);
    return all.size();
  };
  const size_t anchors = at(u"MainAppDir: ");
  // The block below has 21 lines, so its last index is anchors + 20. This also catches the value
  // that the search returns when it finds nothing.
  ASSERT_LT(anchors + 20, all.size());
  const std::vector<Text> middle = {
      u"MainAppDir: " + app->MainAppDir() + u" [1]",
      u"MainExeFile: " + app->MainExeFile() + u" [1]",
      u"MainShortcut: ",
      u"MainShortcutTarget: ",
      u"UninstallKey: " + app->UninstallKey(),
      u"UninstalExe: ",
      u"UninstalString: ",
      u"",
      u"UninstallKey.DisplayName: Zorblax",
      u"UninstallKey.InstallLocation: n/a",
      u"UninstallKey.InstallSource: 7",
      u"UninstallKey.Publisher: n/a",
      u"UninstallKey.DisplayIcon: n/a",
      u"UninstallKey.UninstallString: n/a",
      u"UninstallKey.QuietUninstallString: n/a",
      u"",
      u"",
      u"Removed Data: (none)",
      u"",
      u"Path Count: " + IntToStr(app->GetPathCount()),
      u"Pot Dir Count: 1"};
  for (size_t i = 0; i < middle.size(); ++i) EXPECT_EQ(all[anchors + i], middle[i]) << "line " << anchors + i + 1;
  const size_t potential = at(u"Potential Paths: ");
  EXPECT_EQ(all[potential], u"Potential Paths: c:\\programdata\\zorblax\\");
  const size_t exes = at(u"MainAppDir exe files: ");
  // Compared without regard to case, because what matters is which file is listed and not how its
  // path is spelled.
  EXPECT_TRUE(FastSameText(all[exes], u"MainAppDir exe files: C:\\Program Files\\Zorblax\\Zorblax.exe"))
      << TextToUtf8(all[exes]);
  EXPECT_TRUE(FastStartsText(u"MainAppDir subdir: ", all[at(u"MainAppDir subdir: ")]));
  // Called only for its check: a missing line is recorded as a failure, and the position is not
  // needed.
  at(u"Fuzzy Elements: ");
  // Counted from the end, so the length of the sections before it does not matter: the end marker
  // is followed by one empty line.
  EXPECT_EQ(all[all.size() - 2], u"[end]");
  EXPECT_EQ(all.back(), u"");
}

TEST_F(AppReport, WithoutFolderOrKeyAndSavedWhole) {
  const auto app = MakeApp(u"Zorblax");
  const Text report = app->AsString(true);
  // A section with nothing behind it is left out as a whole, unlike a single missing registry
  // value, which keeps its line.
  EXPECT_EQ(report.find(u"MainAppDir exe files"), Text::npos);
  EXPECT_EQ(report.find(u"UninstallKey."), Text::npos);
  EXPECT_NE(report.find(u"\r\nRemoved Data: (none)\r\n"), Text::npos);
  EXPECT_NE(report.find(u"\r\n\r\nListDirContents:\r\n"), Text::npos);

  m.fs.AddFolder(u"C:\\Reports");
  app->AsString_SaveToFile(u"C:\\Reports\\zorblax.txt", false, u"  from the test  ");
  std::string bytes;
  ASSERT_EQ(m.fs.ReadFileBytes(u"C:\\Reports\\zorblax.txt", bytes), platform::Status::Ok);
  // The extra text is trimmed and put on a line of its own before the report. Comparing all bytes
  // also rules out a byte-order mark, and it relies on AsString giving the same text when called
  // again.
  EXPECT_EQ(bytes, TextToUtf8(u"AdditionalData: from the test\r\n" + app->AsString(false)));
  EXPECT_EQ(m.fs.WritesTo(u"C:\\Reports\\zorblax.txt"), 1) << "written in one go";
}

}  // namespace

/*
 * Checks which items the two removal passes, Uninstall_PreProcess and Uninstall_PostProcess, take
 * from a program and in what order. Acme builds a program with its own data and with potential
 * data, the tests run the passes over a fake disk and registry, and the recorded calls, reports
 * and saved scripts are compared with exact lists. Both passes share the model: they read its
 * decision on potential data and advance its progress counter. A test therefore sets these values
 * before a pass and empties the calls where it wants to see one pass alone.
 */
#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"
#include "removal/run/RunFixture.h"

namespace {

class ProcessingPasses : public RunTest {
 protected:
  // Gives the program five items of its own (a folder, two files, a key and an entry) and four
  // potential ones, one of each kind. The expected lists in the tests are counted from these, so
  // an item added here changes them.
  std::shared_ptr<TApp> Acme() {
    std::shared_ptr<TApp> app = Program(u"Acme Tool");
    for (TextView file : {u"C:\\Acme\\acme.exe", u"C:\\Users\\Public\\Desktop\\Acme.lnk",
                          u"C:\\ProgramData\\acme.ini", u"C:\\ProgramData\\AcmeShared\\a.txt"})
      m.fs.AddFile(file, "x");
    m.reg.CreateKey(platform::RegRoot::LocalMachine, u"SOFTWARE\\Acme");
    m.reg.CreateKey(platform::RegRoot::CurrentUser, u"Software\\AcmeShared");
    m.reg.SetValue(platform::RegRoot::CurrentUser, u"Software\\Run", platform::RegValue::Sz(u"Acme", u"x"));
    m.reg.SetValue(platform::RegRoot::CurrentUser, u"Software\\Vendor", platform::RegValue::Sz(u"Acme", u"x"));
    app->AddData(u"C:\\Acme\\", TPathType::ptDir, u"test", true);
    app->AddData(u"C:\\Acme\\acme.exe", TPathType::ptFile, u"test", true);
    app->AddData(u"C:\\Users\\Public\\Desktop\\Acme.lnk", TPathType::ptFile, u"test", true);
    app->AddData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\", TPathType::ptRegKey, u"test", true);
    // An entry is written as its key with the closing backslash, then a colon between spaces, then
    // the name of the value.
    app->AddData(u"HKEY_CURRENT_USER\\Software\\Run\\ : Acme", TPathType::ptRegEntry, u"test", true);
    app->AddPotData(u"C:\\ProgramData\\AcmeShared\\", TPathType::ptDir, u"test");
    app->AddPotData(u"C:\\ProgramData\\acme.ini", TPathType::ptFile, u"test");
    app->AddPotData(u"HKEY_CURRENT_USER\\Software\\AcmeShared\\", TPathType::ptRegKey, u"test");
    app->AddPotData(u"HKEY_CURRENT_USER\\Software\\Vendor\\ : Acme", TPathType::ptRegEntry, u"test");
    return app;
  }
  // Keeps the order of the calls, leaves out those that save or run scripts, and lowers the case
  // so that only the items and their order are compared.
  std::vector<Text> Deletions() {
    std::vector<Text> found;
    for (const Text& c : calls)
      if (c.starts_with(u"Delete")) found.push_back(FastLowerCase(c));
    return found;
  }
};

TEST_F(ProcessingPasses, StagesTakeEachProgramsPotentialDataOnlyWhenItsOwnDecisionSaidSo) {
  std::shared_ptr<TApp> app = Acme();
  // With a total of 100 the number at the end of a report reads the same as a count and as a
  // share: the first counted item gives 1, the second 2.
  model.FMaxPathIdx = 100;
  run.Uninstall_PreProcess(*app);
  const std::vector<Text> preWithout = Deletions();
  // The first pass takes the shortcut, the folder and the key. The plain program file and the
  // registry entry are left to the second pass.
  EXPECT_EQ(preWithout, (std::vector<Text>{u"deleteshortcut c:\\users\\public\\desktop\\acme.lnk",
                                           u"deletedirorscript c:\\acme\\",
                                           u"delete_key hkey_local_machine\\software\\acme\\"}));
  // The shortcut counts no progress and makes no report.
  EXPECT_EQ(model.FCurPathIdx, 2);
  // Reported in the display case the review lists them in, not the scan's lower case.
  EXPECT_EQ(runHost.reports,
            (std::vector<Text>{u"Acme Tool|C:\\Acme\\|1", u"Acme Tool|HKEY_LOCAL_MACHINE\\Software\\Acme\\|2"}));

  calls.clear();
  // The model's global switch says yes (the last program added), this program's own decision no.
  model.FAddPotData = true;
  run.Uninstall_PostProcess(*app);
  // The second pass goes through files, folders, entries and keys in that order, and takes up the
  // shortcut, the folder and the key again although the first pass already had them.
  EXPECT_EQ(Deletions(), (std::vector<Text>{u"deletefileorscript c:\\acme\\acme.exe",
                                            u"deletefileorscript c:\\users\\public\\desktop\\acme.lnk",
                                            u"deletedirorscript c:\\acme\\",
                                            u"deleteentryorscript hkey_current_user\\software\\run\\ : acme",
                                            u"delete_key hkey_local_machine\\software\\acme\\"}));

  calls.clear();
  // The decision is kept per program, by its id. With it the first pass grows from three deletions
  // to five and the second from five to nine, which makes the fourteen rows below.
  model.FAddPotDataApps->Add(app->AppID());
  run.Uninstall_PreProcess(*app);
  run.Uninstall_PostProcess(*app);
  // Potential items are merged into their kind by path rather than put at its end: acme.ini stands
  // between acme.exe and the shortcut, and the keys of the current user come before those of the
  // machine.
  EXPECT_EQ(Deletions(), (std::vector<Text>{u"deleteshortcut c:\\users\\public\\desktop\\acme.lnk",
                                            u"deletedirorscript c:\\acme\\",
                                            u"deletedirorscript c:\\programdata\\acmeshared\\",
                                            u"delete_key hkey_current_user\\software\\acmeshared\\",
                                            u"delete_key hkey_local_machine\\software\\acme\\",
                                            u"deletefileorscript c:\\acme\\acme.exe",
                                            u"deletefileorscript c:\\programdata\\acme.ini",
                                            u"deletefileorscript c:\\users\\public\\desktop\\acme.lnk",
                                            u"deletedirorscript c:\\acme\\",
                                            u"deletedirorscript c:\\programdata\\acmeshared\\",
                                            u"deleteentryorscript hkey_current_user\\software\\run\\ : acme",
                                            u"deleteentryorscript hkey_current_user\\software\\vendor\\ : acme",
                                            u"delete_key hkey_current_user\\software\\acmeshared\\",
                                            u"delete_key hkey_local_machine\\software\\acme\\"}));
}

TEST_F(ProcessingPasses, TheProgressNamesEachItemAsTheReviewListsIt) {
  std::shared_ptr<TApp> app = Acme();
  // A folder inside a user's profile, so that the comparison also covers a path beyond the ones
  // Acme sets up.
  app->AddData(u"C:\\Users\\Ann\\AppData\\Roaming\\Acme Tool\\", TPathType::ptDir, u"test", true);
  // A separate model fills the host's memo with the list as the dialog shows it, and the reports
  // of the run are then looked up in that list.
  TShowDataModel review(host);
  review.AddAppData(*app, lomNormal);
  std::vector<Text> listed;
  // Every row ends with a line break, so the loop stops after the last one without losing a row.
  for (size_t start = 0, end; (end = host.memo.find(u"\r\n", start)) != Text::npos; start = end + 2)
    listed.push_back(host.memo.substr(start, end - start));
  model.FMaxPathIdx = 100;
  run.Uninstall_PreProcess(*app);
  run.Uninstall_PostProcess(*app);
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(runHost.reports.empty());
  for (const Text& report : runHost.reports) {
    // Cuts out what stands between the first and the last bar. In Acme Tool|C:\Acme\|1 the bars
    // are at 9 and 18, so 8 characters from position 10 give C:\Acme\.
    const Text item = report.substr(report.find(u'|') + 1, report.rfind(u'|') - report.find(u'|') - 1);
    EXPECT_NE(std::find(listed.begin(), listed.end(), item), listed.end()) << TextToUtf8(item);
  }
}

TEST_F(ProcessingPasses, ItemsTheDoorRefusesAreSkippedButCountedAndAnchorsLeftAlone) {
  std::shared_ptr<TApp> app = Acme();
  // Sets the main folder and program file as well, so that the test would notice if these were
  // deleted although the door refuses them.
  app->SetMainAppDir(u"C:\\Acme", u"test", true);
  app->SetMainExeFile(u"C:\\Acme\\acme.exe", u"test", true);
  model.FMaxPathIdx = 100;
  // The list was edited and showed every item: the door refuses them all.
  removable = [](TextView) { return false; };
  run.Uninstall_PreProcess(*app);
  run.Uninstall_PostProcess(*app);
  EXPECT_TRUE(Deletions().empty());
  // The first pass counts the folder and the key, not the shortcut; the second counts all five of
  // the program's own items. Refused items still move the progress on, so it can reach its planned
  // end.
  EXPECT_EQ(model.FCurPathIdx, 2 + 5);
  EXPECT_TRUE(runHost.reports.empty());
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty());
}

TEST_F(ProcessingPasses, AnchorsFollowTheStagesInTheirOrder) {
  std::shared_ptr<TApp> app = Program(u"Bare");
  app->SetMainAppDir(u"C:\\Bare", u"test", true);
  app->SetMainExeFile(u"C:\\Bare\\bare.exe", u"test", true);
  run.Uninstall_PreProcess(*app);
  run.Uninstall_PostProcess(*app);
  // The key may be empty, and then neither pass deletes one; the expected list is built to fit
  // both cases.
  const Text key = app->UninstallKey();
  // The folder anchor is also among the program's folders, so each pass meets it twice.
  std::vector<Text> expected{u"deletedirorscript c:\\bare\\", u"deletedirorscript c:\\bare\\"};
  if (!key.empty()) expected.push_back(u"delete_key " + FastLowerCase(key));
  expected.push_back(u"deletedirorscript c:\\bare\\");
  expected.push_back(u"deletedirorscript c:\\bare\\");
  // The program file is deleted in the second pass only, after the folder rows and before the
  // uninstall key.
  expected.push_back(u"deletefileorscript c:\\bare\\bare.exe");
  if (!key.empty()) expected.push_back(u"delete_key " + FastLowerCase(key));
  EXPECT_EQ(Deletions(), expected);
}

TEST_F(ProcessingPasses, ScriptsAreSavedRunAndAppendedToTheMainScript) {
  std::shared_ptr<TApp> app = Acme();
  model.FMaxPathIdx = 100;
  // Occupies the first row of the main script, so the rows of the pass have to start at index 1
  // and must not replace what was there.
  model.FBatFile.Add(u"@rem Main");
  run.Uninstall_PostProcess(*app);
  // Every key leaves its .reg row; the .reg file is imported by the pass's batch.
  EXPECT_EQ(saved[u"PostProcess.reg"],
            (std::vector<Text>{u"Windows Registry Editor Version 5.00",
                               u"-hkey_current_user\\software\\run\\ : acme",
                               u"[-hkey_local_machine\\software\\acme\\]"}));
  const std::vector<Text>& bat = saved[u"PostProcess.bat"];
  // Stops here on an empty script, since back and the index counted from the end need rows to
  // read.
  ASSERT_FALSE(bat.empty());
  EXPECT_EQ(bat.back(), u"@echo progress");
  EXPECT_EQ(bat[bat.size() - 2], u"@reg import \"PostProcess.reg\"");
  // The main script carries the pass's rows, without the progress echo.
  EXPECT_EQ(model.FBatFile.Count(), 1 + static_cast<int32_t>(bat.size()) - 1);
  EXPECT_EQ(model.FBatFile[1], u"@rem PostProcess");
  // The registry file has to be on disk before the batch that imports it, so it is saved first.
  EXPECT_EQ(CallsStarting(u"SaveScript"), (std::vector<Text>{u"SaveScript PostProcess.reg", u"SaveScript PostProcess.bat"}));
  EXPECT_EQ(CallsStarting(u"RunBatFile"), (std::vector<Text>{u"RunBatFile PostProcess.bat 300000"}));
}

TEST_F(ProcessingPasses, AProgramWithoutDataRunsNoScript) {
  std::shared_ptr<TApp> app = Program(u"Empty");
  run.Uninstall_PreProcess(*app);
  run.Uninstall_PostProcess(*app);
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty());
  EXPECT_TRUE(CallsStarting(u"SaveScript").empty());
  // Each pass still prepares its batch, even though with no items nothing is saved or run
  // afterwards.
  EXPECT_EQ(CallsStarting(u"Init_HelperFile_Batch"),
            (std::vector<Text>{u"Init_HelperFile_Batch PreProcess", u"Init_HelperFile_Batch PostProcess"}));
}

}  // namespace

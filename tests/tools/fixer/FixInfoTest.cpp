// The discrepancy fixer: the comparison of an uninstall key with the scan's
// findings, the editable report and the writes of what the user left in it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/mainwindow/MainFormFixture.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "support/EngineStart.h"
#include "tools/fixer/FixInfo.h"
#include "engine/model/record/App.h"
#include "platform/fake/FakeMessagePump.h"
#include "ui/window/core/Timer.h"

namespace {

using platform::RegRoot;
using platform::RegType;
using platform::RegValue;
using platform::RegView;

using formstest::kUninstall;

class FixInfoTest : public formstest::MainFormTest {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  void SetUp() override {
    UseSystemFolders();
  }

  // An uninstall key with the given values; answers its full notation.
  Text Key(TextView sub, std::vector<RegValue> values) {
    const Text path = Text(kUninstall) + Text(sub);
    FMachine.reg.CreateKey(RegRoot::LocalMachine, path, RegView::Key64);
    for (RegValue& v : values) FMachine.reg.SetValue(RegRoot::LocalMachine, path, std::move(v), RegView::Key64);
    return u"HKEY_LOCAL_MACHINE\\" + path + u"\\";
  }
  std::optional<RegValue> Value(TextView sub, TextView name) {
    RegValue value;
    if (FMachine.reg.ReadValue(RegRoot::LocalMachine, Text(kUninstall) + Text(sub), RegView::Key64, name, value) !=
        platform::Status::Ok)
      return std::nullopt;
    return value;
  }
  static TFixAppFacts Facts(TextView name, const Text& key, TextView version, uint64_t bytes,
                            TextView uninstall = u"C:\\App\\uninst.exe") {
    return TFixAppFacts{Text(name), key, Text(version), Text(uninstall), FixInfo_SizeKB(bytes)};
  }
};

TEST(VersionDiffersTest, LaxMatchesCountAsTheSame) {
  struct Case {
    TextView reg, app;
    bool differs;
  } const cases[] = {
      {u"5.1", u"5.1.0", false},   {u"3.2", u"4.0.1", true},   {u"3.2", u"3.2.1", false},
      {u"10.0", u"1", false},      {u"v2.0 beta", u"2", false}, {u"", u"1.0", true},
      {u"1.0", u"", false},        {u"7.4", u"7.5", true},      {u"2024.1", u"2023.12", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Version_Differs(c.reg, c.app), c.differs) << TextToUtf8(c.reg) << " / " << TextToUtf8(c.app);
    EXPECT_EQ(TMainForm::Version_Differs(c.reg, c.app), c.differs);
  }
}

// Each row: one program's key and analysis, and the report's lines that must
// appear (or none at all when it has no discrepancy).
TEST_F(FixInfoTest, EachItemIsComparedAsTheKeyTellsIt) {
  struct Case {
    const char* what;
    std::vector<RegValue> values;
    TextView version;
    uint64_t bytes;
    std::vector<TextView> expected;  // empty: no discrepancy
  };
  const RegValue uninst = RegValue::Sz(u"UninstallString", u"C:\\App\\uninst.exe");
  const RegValue size5000 = RegValue::Dword(u"EstimatedSize", 5000);
  const std::vector<Case> cases = {
      {"5.1 against 5.1.0", {RegValue::Sz(u"DisplayVersion", u"5.1"), uninst, size5000}, u"5.1.0", 5000 * 1024, {}},
      {"Major and Minor 3.2 against 4.0.1",
       {RegValue::Dword(u"VersionMajor", 3), RegValue::Dword(u"VersionMinor", 2), uninst, size5000},
       u"4.0.1",
       5000 * 1024,
       {u"Currently the software is reporting an incorrect version of: 3.2",
        u"Recommended fix: Change the version to: 4.0.1"}},
      {"Major and Minor 3.2 against 3.2.1",
       {RegValue::Dword(u"VersionMajor", 3), RegValue::Dword(u"VersionMinor", 2), uninst, size5000},
       u"3.2.1",
       5000 * 1024,
       {}},
      {"10.0 against 1", {RegValue::Sz(u"DisplayVersion", u"10.0"), uninst, size5000}, u"1", 5000 * 1024, {}},
      {"no version at all",
       {uninst, size5000},
       u"2.0",
       5000 * 1024,
       {u"Currently the software is not reporting any version information to Windows.",
        u"Recommended fix: Change the version to: 2.0"}},
      {"9 KiB is not examined", {RegValue::Sz(u"DisplayVersion", u"1.0"), uninst}, u"1.0", 9 * 1024, {}},
      {"5,000 KiB against 4,500", {RegValue::Dword(u"EstimatedSize", 4500), uninst}, u"", 5000 * 1024, {}},
      {"5,000 KiB against 3,900",
       {RegValue::Dword(u"EstimatedSize", 3900), uninst},
       u"",
       5000 * 1024,
       {u"Currently the software is reporting an incorrect size of: 4 MB",
        u"Recommended fix: Change the installation size to: 5 MB"}},
      {"no size at all",
       {uninst},
       u"",
       5000 * 1024,
       {u"Currently the software is not reporting any size information to Windows."}},
      // Windows reads EstimatedSize in KiB: a correct entry for a 1 GiB program stays.
      {"1 GiB written in KiB", {RegValue::Dword(u"EstimatedSize", 1048576), uninst}, u"", 1073741824, {}},
      {"only a QuietUninstallString",
       {RegValue::Sz(u"QuietUninstallString", u"\"C:\\App\\uninst.exe\" /S"), size5000},
       u"",
       5000 * 1024,
       {}},
      {"no uninstaller",
       {size5000},
       u"",
       5000 * 1024,
       {u"Currently the software is not reporting any uninstallation information to Windows.",
        u"Recommended fix: Change the uninstaller to: C:\\App\\uninst.exe"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Text sub = u"App" + IntToStr(++n);
    const Text key = Key(sub, c.values);
    TFixIssues issues;
    const bool found = FixInfo_Examine(Facts(u"Contoso Pad", key, c.version, c.bytes), issues);
    EXPECT_EQ(found, !c.expected.empty());
    Text report;
    issues.AppNameToIssues.TryGetValue(u"Contoso Pad", report);
    for (TextView line : c.expected) EXPECT_NE(report.find(Text(line) + u"\r\n"), Text::npos) << TextToUtf8(report);
    if (c.expected.empty()) continue;
    EXPECT_EQ(report.substr(0, report.find(u"\r\n")), u"Software: Contoso Pad");
    EXPECT_NE(report.find(u"Uninstaller registry key:\r\n" + key + u"\r\n"), Text::npos);
    EXPECT_EQ(report.substr(report.size() - 4), u"\r\n\r\n") << "the section ends with an empty line";
  }
}

TEST_F(FixInfoTest, ASizeFixCarriesKiB) {
  const Text key = Key(u"Sized", {RegValue::Sz(u"UninstallString", u"C:\\App\\uninst.exe")});
  TFixIssues issues;
  ASSERT_TRUE(FixInfo_Examine(Facts(u"Sized", key, u"", 1073741824), issues));
  ASSERT_EQ(issues.IssuesList.size(), 1u);
  EXPECT_EQ(issues.IssuesList[0].DataType, fdtSize);
  EXPECT_EQ(issues.IssuesList[0].iVal, 1048576u);
  EXPECT_EQ(issues.IssuesList[0].NewData, u"1024 MB");
}

TEST_F(FixInfoTest, ANameAlreadyReportedIsNotExaminedAgain) {
  const Text wrong = Key(u"Dup1", {RegValue::Sz(u"DisplayVersion", u"1.0")});
  const Text alsoWrong = Key(u"Dup2", {RegValue::Sz(u"DisplayVersion", u"1.0")});
  const Text right = Key(u"Dup3", {RegValue::Sz(u"DisplayVersion", u"2.0")});
  TFixIssues first;
  FixInfo_ExamineAll({Facts(u"Zorbtool", wrong, u"2.0", 0, u""), Facts(u"ZORBTOOL", alsoWrong, u"2.0", 0, u"")}, first);
  ASSERT_EQ(first.IssuesList.size(), 1u);
  EXPECT_EQ(first.IssuesList[0].RegKey, wrong);
  TFixIssues second;
  FixInfo_ExamineAll({Facts(u"Zorbtool", right, u"2.0", 0, u""), Facts(u"ZORBTOOL", alsoWrong, u"2.0", 0, u"")}, second);
  ASSERT_EQ(second.IssuesList.size(), 1u);
  EXPECT_EQ(second.IssuesList[0].RegKey, alsoWrong);
}

// A program with a wrong version, no size and no uninstaller on the page, as the command fills it.
TEST_F(FixInfoTest, FixWritesWhatTheReportStillRecommends) {
  Create();
  const Text key = Key(u"Contoso", {RegValue::Dword(u"VersionMajor", 3), RegValue::Dword(u"VersionMinor", 2)});
  TFixIssues issues;
  ASSERT_TRUE(FixInfo_Examine(Facts(u"Contoso Pad", key, u"4.0.1", 5000 * 1024), issues));
  ASSERT_EQ(issues.IssuesList.size(), 3u);
  TFixInfoForm& page = *FFix;
  page.SetData(issues.IssueAppNames, issues.AppNameToIssues, issues.IssuesList);
  EXPECT_EQ(page.cbSoftware->Items(), std::vector<Text>{u"Contoso Pad"});
  EXPECT_EQ(page.cbSoftware->ItemIndex(), 0);
  EXPECT_FALSE(page.memData->ReadOnly());

  // The user withdraws the uninstaller's recommendation.
  std::vector<Text> lines = page.memData->Lines();
  std::erase_if(lines, [](const Text& l) { return l.starts_with(u"Recommended fix: Change the uninstaller"); });
  page.memData->SetLines(lines);
  page.Show();
  page.btnFixClick();

  const std::optional<RegValue> size = Value(u"Contoso", u"EstimatedSize");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->type, RegType::Dword);
  EXPECT_EQ(size->number, 5000u);
  const std::optional<RegValue> version = Value(u"Contoso", u"DisplayVersion");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->type, RegType::Sz);
  EXPECT_EQ(version->text, u"4.0.1");
  EXPECT_EQ(Value(u"Contoso", u"VersionMajor")->number, 4u);
  EXPECT_EQ(Value(u"Contoso", u"VersionMinor")->number, 0u);
  EXPECT_FALSE(Value(u"Contoso", u"UninstallString")) << "a deleted line withdraws its change";
  EXPECT_FALSE(page.Visible());
  EXPECT_EQ(FHost.Messages, std::vector<Text>{u"The corrections for Contoso Pad were written to the registry."})
      << "the page says what it wrote before it closes";
}

// "Bar Foo" comes first in the report and holds the same recommendation line
// as "Foo"; the line deleted from Foo's section is Foo's alone.
TEST_F(FixInfoTest, AWithdrawnLineIsLookedForInItsOwnProgramsSection) {
  Create();
  const Text barFoo = Key(u"BarFoo", {RegValue::Sz(u"DisplayVersion", u"1.0")});
  const Text foo = Key(u"Foo", {RegValue::Sz(u"DisplayVersion", u"1.0")});
  TFixIssues issues;
  FixInfo_ExamineAll({Facts(u"Foo", foo, u"2.0", 0, u""), Facts(u"Bar Foo", barFoo, u"2.0", 0, u"")}, issues);
  TFixInfoForm& page = *FFix;
  page.SetData(issues.IssueAppNames, issues.AppNameToIssues, issues.IssuesList);
  std::vector<Text> lines = page.memData->Lines();
  ASSERT_EQ(lines[0], u"Software: Bar Foo");
  const auto fooHeader = std::find(lines.begin(), lines.end(), u"Software: Foo");
  ASSERT_NE(fooHeader, lines.end());
  const auto fooFix = std::find(fooHeader, lines.end(), u"Recommended fix: Change the version to: 2.0");
  ASSERT_NE(fooFix, lines.end());
  lines.erase(fooFix);
  page.memData->SetLines(lines);

  EXPECT_TRUE(page.IsFixStillListed(u"Bar Foo", u"Recommended fix: Change the version to: 2.0"));
  EXPECT_FALSE(page.IsFixStillListed(u"Foo", u"Recommended fix: Change the version to: 2.0"));
  page.btnFixClick();
  EXPECT_EQ(Value(u"BarFoo", u"DisplayVersion")->text, u"2.0");
  EXPECT_EQ(Value(u"Foo", u"DisplayVersion")->text, u"1.0");
  EXPECT_EQ(FHost.Messages, std::vector<Text>{u"The corrections for Bar Foo were written to the registry."});

  // Nothing left listed: nothing written, and it says so.
  FHost.Messages.clear();
  page.memData->SetLines({});
  page.btnFixClick();
  EXPECT_EQ(FHost.Messages, std::vector<Text>{u"Nothing was written: no correction is listed any more."});
}

class FixInfoCommandTest : public FixInfoTest {
 protected:
  void SetUp() override {
    FixInfoTest::SetUp();
    engine::EmptyForScanStart();
    GLOB_AppList->clear();
    const Text folder = u"C:\\Program Files\\Quillpad\\";
    FMachine.fs.AddFileOfSize(folder + u"Quillpad.exe", 3 * 1024 * 1024);
    FMachine.fs.AddFile(folder + u"uninst.exe", "MZ");
    Key(u"Quillpad", {RegValue::Sz(u"DisplayName", u"Quillpad Editor"),
                      RegValue::Sz(u"Publisher", u"Brightloom Software"), RegValue::Sz(u"DisplayVersion", u"1.2.3"),
                      RegValue::Sz(u"InstallLocation", folder),
                      RegValue::Sz(u"UninstallString", u"\"" + folder + u"uninst.exe\"")});
  }
  void TearDown() override {
    FMain.reset();
    GLOB_AppList->clear();
    engine::EmptyForScanStart();
  }
  TMainForm& Scanned() {
    TMainForm& form = Create();
    form.OnScanInit = [&form] { form.Scan_Init(); };
    form.Show();
    dynamic_cast<ui::ManualTimerService&>(ui::CurrentTimerService()).FireAll();
    EXPECT_EQ(form.FAppState, asMain);
    return form;
  }
};

TEST_F(FixInfoCommandTest, TheCommandShowsTheDiscrepanciesOnThePage) {
  TMainForm& form = Scanned();
  form.btnFixInfoClick();
  EXPECT_EQ(form.FAppState, asFix);
  EXPECT_TRUE(FFix->Showing());
  EXPECT_EQ(FFix->Parent(), form.pnlSubForm);
  EXPECT_EQ(FFix->memData->Line(0), u"Software: Quillpad Editor");
  EXPECT_NE(FFix->memData->GetText().find(u"not reporting any size information"), Text::npos);
  FFix->btnCloseClick();
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_FALSE(Value(u"Quillpad", u"EstimatedSize")) << "Close writes nothing";
  EXPECT_TRUE(FHost.Messages.empty());
}

TEST_F(FixInfoCommandTest, NoDiscrepancyCongratulatesAndStaysInTheList) {
  FMachine.reg.SetValue(RegRoot::LocalMachine, Text(kUninstall) + u"Quillpad", RegValue::Dword(u"EstimatedSize", 3072),
                        RegView::Key64);
  TMainForm& form = Scanned();
  form.btnFixInfoClick();
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_FALSE(FFix->Visible());
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_EQ(FHost.Messages[0], u"Congratulations! No discrepancies were found from Windows Settings > Apps.");
}

TEST_F(FixInfoCommandTest, ARegenerationAskedWhileTheProgramsAreExaminedStartsNoScan) {
  TMainForm& form = Scanned();
  // A program not finalised yet: its finalisation pumps messages, where the user presses F5.
  const std::shared_ptr<TApp> late = TApp::Create(u"Latecomer Tool");
  late->AddData(Key(u"Latecomer", {RegValue::Sz(u"DisplayName", u"Latecomer Tool")}), TPathType::ptRegKey, u"test",
                true);
  (*GLOB_AppList)[late->AppID()] = late;
  ASSERT_FALSE(late->UninstallKey().empty());
  platform::FakeMessagePump pump;
  pump.onProcess = [&form] { form.mnuRegenerateClick(); };
  const uint64_t generation = GLOB_AppListGeneration;
  {
    const platform::ScopedMessagePump scoped(pump);
    FMachine.time.Advance(1000);
    form.btnFixInfoClick();
  }
  EXPECT_GT(pump.processCalls, 0) << "the examination pumped";
  EXPECT_EQ(GLOB_AppListGeneration, generation) << "a scan began meanwhile";
  EXPECT_EQ(form.FAppState, asFix);
}

}  // namespace

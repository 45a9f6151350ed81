/*
 * Drives a TProcessCloser against a faked process table and checks which processes are still
 * listed afterwards. A test starts fake processes, may mark the moment the uninstaller was
 * launched, and then runs KillAllRunningProcesses, or it puts a path straight to
 * ShouldCloseProcess or ResolveProcessPath. The order inside a test carries meaning: a process
 * added before Launch counts as older than the uninstaller, and one added after it as younger. The
 * closer works on the fixture's model, whose name lists outlast a single call, so an earlier pass
 * can change the result of a later one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ReviewFixture.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/automation/Automator.h"
#include "removal/closing/ProcessClosing.h"

namespace {

// The closing backslash keeps a sibling folder whose name merely begins with acme from matching as
// a prefix. The tests spell the folder with capitals, so the comparison has to ignore case.
constexpr std::u16string_view kDataFolder = u"c:\\program files\\acme\\";

class ProcessClosing : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // The automator is a global, so a launch time set by an earlier test would otherwise decide
    // which processes count as younger here.
    GLOB_Automator = TAutomator{};
    // The test's own process sits in the table under selfId, so every pass of the closer meets it
    // as well.
    m.procs.Add({m.procs.selfId, 0, u"C:\\Program Files\\Sweepnova\\Sweepnova.exe"});
  }
  void TearDown() override {
    GLOB_Automator = TAutomator{};
    ReviewTest::TearDown();
  }
  // A process counts as running as long as a fresh snapshot lists its id, so ended processes are
  // recognised by their absence.
  bool Running(uint32_t id) {
    std::vector<platform::ProcessSnapshotEntry> entries;
    (void)m.procs.Snapshot(entries);
    return std::any_of(entries.begin(), entries.end(), [&](auto& e) { return e.id == id; });
  }
  // Session 1 stands for a user's session and 0 for that of the services. With pathReadable false
  // the process is still listed, but its path cannot be asked for.
  uint32_t Start(std::u16string path, uint32_t session = 1, bool pathReadable = true) {
    platform::FakeProcess p;
    p.imagePath = std::move(path);
    p.sessionId = session;
    p.pathReadable = pathReadable;
    return m.procs.Add(std::move(p));
  }
  // The uninstaller's launch: processes added from now on started after it.
  void Launch() { GLOB_Automator.LaunchTime = m.procs.Add({0, 0, u"C:\\x\\launched.exe"}) ? LastStart() : 0; }
  // Takes the greatest creation time of all listed processes. Launch calls it right after adding a
  // process, so the result is that process's start. Processes whose time cannot be read are passed
  // over, and with none readable the result is 0.
  uint64_t LastStart() {
    uint64_t latest = 0;
    std::vector<platform::ProcessSnapshotEntry> entries;
    (void)m.procs.Snapshot(entries);
    for (auto& e : entries) {
      uint64_t t = 0;
      if (m.procs.CreationTime(e.id, t) == platform::Status::Ok) latest = std::max(latest, t);
    }
    return latest;
  }

  // Declared in the derived class, so it is built after the fixture's model and destroyed before
  // it. The lambda answers whether a path belongs to the data being removed, here by its folder
  // alone.
  TProcessCloser closer{model, [](TextView path) { return FastStartsText(kDataFolder, path); }};
};

TEST_F(ProcessClosing, TheTenRulesDecideInTheirOrder) {
  struct Case {
    std::u16string path;
    bool anyProgram, startedAfterLaunch, close;
  };
  // The rows vary name, folder and flags against each other. For setup.exe: in Temp it is closed
  // only when started after the launch, while inside the Acme folder it is closed for its folder
  // although it started earlier. For msiexec.exe the Acme folder does not help, so its refusal
  // comes before the folder match.
  const Case cases[] = {
      {u"C:\\Program Files\\Acme\\acme.exe", true, false, true},
      {u"C:\\Program Files\\Other\\other.exe", true, false, false},
      {u"C:\\Program Files\\Sweepnova\\Sweepnova.exe", true, false, false},
      {u"C:\\Program Files\\Acme\\sweepnova.exe", true, false, false},  // our own name
      {u"C:\\Windows\\System32\\msiexec.exe", false, true, true},
      {u"C:\\Temp\\unins000.exe", false, true, true},
      {u"C:\\Temp\\Setup.exe", false, true, true},
      {u"C:\\Temp\\is-ABC.tmp", false, true, true},
      {u"C:\\Temp\\un_A.exe", false, true, true},
      // Started before the launch, or in the services' session: not for their names.
      {u"C:\\Windows\\System32\\msiexec.exe", false, false, false},
      {u"C:\\Temp\\setup.exe", false, false, false},
      // With no program, only the data's programs, never msiexec.
      {u"C:\\Program Files\\Acme\\msiexec.exe", true, false, false},
      {u"C:\\Program Files\\Acme\\setup.exe", true, false, true},
      {u"C:\\Program Files\\Acme\\readme.txt", true, false, false},
      {u"C:\\Program Files\\Acme\\explorer.exe", true, false, false},
      {u"C:\\Program Files\\Acme\\Antivirus.exe", true, false, false},
      {u"C:\\Program Files\\Acme\\VBoxTray.exe", true, false, false},
      {u"C:\\Program Files\\Acme\\vmware-user.exe", true, false, false},
      {u"C:\\Windows\\acme.exe", true, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(closer.ShouldCloseProcess(c.path, c.anyProgram, c.startedAfterLaunch), c.close)
        << testing::PrintToString(c.path) << " any " << c.anyProgram << " after " << c.startedAfterLaunch;
}

TEST_F(ProcessClosing, ProcessesAreMatchedByTheirOwnPathNotByAMappedName) {
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\launcher.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Program Files\\Other\\launcher.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\acmesvc.exe", 10);
  // The map is built from the files on disk, so they have to be there first. The two launchers
  // share one name and therefore one entry, and matching by name alone would treat both processes
  // alike.
  closer.Init_OnlyFilenameToFullPath();
  const uint32_t ours = Start(u"C:\\Program Files\\Acme\\launcher.exe");
  const uint32_t theirs = Start(u"C:\\Program Files\\Other\\launcher.exe");
  // A process whose path cannot be read falls back on the name map.
  const uint32_t unreadable = Start(u"C:\\Program Files\\Acme\\acmesvc.exe", 1, false);
  closer.KillAllRunningProcesses(true);
  EXPECT_FALSE(Running(ours));
  EXPECT_TRUE(Running(theirs));
  EXPECT_FALSE(Running(unreadable));
}

TEST_F(ProcessClosing, InstallerProcessesAreEndedOnlyWhenTheUninstallerStartedThem) {
  struct Case {
    const char* what;
    std::u16string path;
    bool afterLaunch;
    uint32_t session;
    bool ended;
  };
  const Case cases[] = {
      {"another installation's setup", u"C:\\Temp\\setup.exe", false, 1, false},
      {"an older msiexec", u"C:\\Windows\\System32\\msiexec.exe", false, 1, false},
      {"the installer service's msiexec", u"C:\\Windows\\System32\\msiexec.exe", true, 0, false},
      {"the uninstaller's msiexec client", u"C:\\Windows\\System32\\msiexec.exe", true, 1, true},
      {"the uninstaller's copy of itself", u"C:\\Users\\User\\AppData\\Local\\Temp\\~nsu.tmp\\Un_A.exe", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refused names are remembered between passes. Without this, the msiexec.exe refused in the
    // second and third rows would be skipped in the fourth, where it has to be ended.
    model.FSysProcessNames->Clear();
    uint32_t id = 0;
    if (!c.afterLaunch) id = Start(c.path, c.session);
    Launch();
    if (c.afterLaunch) id = Start(c.path, c.session);
    closer.KillAllRunningProcesses(false);
    EXPECT_EQ(Running(id), !c.ended);
    // Clears the table of a process the row left running, so that the next row starts without it.
    m.procs.Exit(id, 0);
  }
}

TEST_F(ProcessClosing, NothingIsEndedUnderADebuggerOrWithoutTheBox) {
  const uint32_t acme = Start(u"C:\\Program Files\\Acme\\acme.exe");
  m.debugging.SetAttached(true);
  closer.KillAllRunningProcesses(true);
  EXPECT_TRUE(Running(acme));
  m.debugging.SetAttached(false);
  // The second argument is the one that counts here: false spares the process and true ends it,
  // while the first stays false. The last pass also proves that the two held-back passes did not
  // note acme.exe as refused.
  model.chkAutoKillChanged(false, false);
  closer.KillAllRunningProcesses(true);
  EXPECT_TRUE(Running(acme));
  model.chkAutoKillChanged(false, true);
  closer.KillAllRunningProcesses(true);
  EXPECT_FALSE(Running(acme));
}

TEST_F(ProcessClosing, ANameRefusedBeforeTheUninstallerIsNotLookedAtAgain) {
  const uint32_t setup = Start(u"C:\\Temp\\setup.exe");
  closer.KillAllRunningProcesses(true);
  EXPECT_TRUE(Running(setup));
  Launch();
  // Taken alone this process would be ended, as a setup.exe in Temp that started after the launch.
  // It survives only because the first pass refused the same name.
  const uint32_t later = Start(u"C:\\Temp\\setup.exe");
  closer.KillAllRunningProcesses(false);
  EXPECT_TRUE(Running(later));
}

TEST_F(ProcessClosing, TheNameMapTakesTheTopLevelExecutablesOfTheProgramFolders) {
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\acme.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\ACMEUP.EXE", 10);
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\acme.dll", 10);
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\sub\\deep.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Program Files\\Zeta\\acme.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Windows\\System32\\tool.exe", 10);
  closer.Init_OnlyFilenameToFullPath();
  // The later folder of the sorted list wins a name both hold.
  EXPECT_EQ(closer.ResolveProcessPath(u"acme.exe"), u"C:\\Program Files\\Zeta\\acme.exe");
  // A dll directly in a program folder resolves too. ACMEUP.EXE, written in capitals, and the file
  // one folder further down do not, and a name that does not resolve comes back as it was given.
  EXPECT_EQ(closer.ResolveProcessPath(u"acme.dll"), u"C:\\Program Files\\Acme\\acme.dll");
  EXPECT_EQ(closer.ResolveProcessPath(u"acmeup.exe"), u"acmeup.exe");
  EXPECT_EQ(closer.ResolveProcessPath(u"deep.exe"), u"deep.exe");
  // The result does not carry the spelling the file was added with: System32 on the fake disk
  // comes back as system32.
  EXPECT_EQ(closer.ResolveProcessPath(u"tool.exe"), u"C:\\Windows\\system32\\tool.exe");
  const int32_t mapped = model.FFilenameToFull->Count();
  m.fs.AddFileOfSize(u"C:\\Program Files\\Acme\\new.exe", 10);
  closer.Init_OnlyFilenameToFullPath();  // built once
  EXPECT_EQ(model.FFilenameToFull->Count(), mapped);
  // The lookup of deep.exe above found no folder for it, and the name is held in this second list.
  EXPECT_TRUE(model.FFilenameNoDir->Exists(u"deep.exe"));
}

TEST_F(ProcessClosing, ProtectedNamesAreKnownInAnyCase) {
  // The names are asked for without .exe and in mixed spellings. The unknown name below guards
  // against a list that says yes to everything.
  for (TextView name : {u"explorer", u"SgrmBroker", u"SVCHOST", u"wininit"}) EXPECT_TRUE(model.FSysProcesses->Exists(name));
  EXPECT_FALSE(model.FSysProcesses->Exists(u"acme"));
}

}  // namespace

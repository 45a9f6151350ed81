/*
 * Tests the scan driver: which rows of the pass table run in each mode, what a failing step ends,
 * and which state a scan leaves behind. Many tests replace the passes by recorders that note each
 * row and may run an action in its place, such as a throw, a mode switch or the real pass. Tests
 * of the rows alone hand them to RunScanRows; those that need the start step, the finish step or
 * the busy flag install them and call Main_InstalledApps_GenerateList. Mode, progress and context
 * lists are globals, so tests that repeat a scan reset what they compare.
 */
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/discovery/ProgressFixture.h"
#include "engine/discovery/ScanSinks.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/registry/ClassRootKeyNames.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/vendors/SoftwareKeyPasses.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/model/index/AppIndex.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/discovery/scan/ScanPassTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/KnownExeDirs.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "support/EngineStart.h"
#include "support/SyntheticMachine.h"

namespace {

// Upper limit on the rows that can be recorded, as one recorder function is made for each index at
// compile time. The table has 104 rows; beyond 128 the constructor's at() throws.
constexpr size_t kMaxRows = 128;

// The pass list with every row replaced by a recorder: which rows the driver
// ran, and which of them did their work (their own gate open at their head).
// Not safe across threads; one at a time.
class RecordedScan {
 public:
  // SetScanRows hands back the rows that were set before, and the destructor restores them.
  RecordedScan() : FPrevious(SetScanRows({})) {
    gCurrent = this;
    // FRun is a plain function pointer and can carry no data, so each recorder has its row's index
    // built in as a template argument.
    const auto recorders = Recorders(std::make_index_sequence<kMaxRows>());
    for (const TScanRow& row : ScanPassTable()) {
      TScanRow copy = row;
      copy.FRun = recorders.at(FRows.size());
      FRows.push_back(copy);
    }
  }
  // Install gives the driver a span over FRows, so the previous rows have to be back in place
  // before that vector is destroyed.
  ~RecordedScan() {
    gCurrent = nullptr;
    SetScanRows(FPrevious);
  }
  std::span<const TScanRow> Rows() const { return FRows; }
  // Main runs these rows instead of the pass list.
  void Install() { SetScanRows(FRows); }

  // Names in the order the rows ran. A step that stands in the table twice, such as
  // InstalledApps_Init_RunningApps, appears twice.
  std::vector<Text> ran;
  std::vector<Text> worked;
  // An action belongs to a name and not to a row, so it runs at each row of that name.
  std::map<Text, std::function<void()>> actions;  // by step name, run when the row runs

 private:
  // Expands the indices 0 to 127 into the addresses of Hit<0> to Hit<127>.
  template <size_t... I>
  static std::array<void (*)(), kMaxRows> Recorders(std::index_sequence<I...>) {
    return {&Hit<I>...};
  }
  template <size_t I>
  static void Hit() {
    // The row is noted before its action runs, so a row whose action throws still counts as run.
    // The gate is also tested first: an action that switches the mode affects only the rows after
    // it, and the switching row is still judged by the old mode.
    RecordedScan& self = *gCurrent;
    const TScanRow& row = self.FRows[I];
    self.ran.push_back(row.FName);
    if (OwnGateOpen(row.FOwnGate, GLOB_ScanMode)) self.worked.push_back(row.FName);
    auto action = self.actions.find(row.FName);
    if (action != self.actions.end()) action->second();
  }
  // The recorders are static functions without an object, so they reach the live recorder through
  // this pointer. A second RecordedScan alive at the same time would take over the first one's
  // hits.
  static inline RecordedScan* gCurrent = nullptr;
  std::vector<TScanRow> FRows;
  std::span<const TScanRow> FPrevious;
};

class ScanDriverTest : public ProgressCountingTest {
 protected:
  // Turns the progress counter back into a number of steps, as one step adds 1, 2, 3 or 5
  // depending on the mode. In smFaster a counter of 108 gives 36 steps. The counter has to start
  // from 0 for this to hold.
  int32_t StepsOf(TScanMode mode) const {
    return GLOB_ProgressVal / (mode == TScanMode::smNormal ? 1 : mode == TScanMode::smFast ? 2 : mode == TScanMode::smFaster ? 3 : 5);
  }
  RecordingBar bar;
  // A bar is published even where no test looks at it, because the progress counter does not move
  // without one.
  PublishedSinks sinks{&bar, nullptr, nullptr};
};

TEST_F(ScanDriverTest, ThePassListHoldsItsRowsInOrder) {
  const auto rows = ScanPassTable();
  ASSERT_EQ(rows.size(), 104u) << "14 context steps and 90 passes";
  int32_t stepsAfter = 0;
  for (const TScanRow& row : rows) stepsAfter += row.FStepAfter ? 1 : 0;
  // 93 of the 104 rows are followed by a progress step; the three others are added outside the
  // rows, which makes 96.
  EXPECT_EQ(2 + stepsAfter + 1, 96) << "progress steps of a whole run";
  int32_t lastGroup = 0;
  for (const TScanRow& row : rows) {
    // Neighbouring rows may share a group, so only a step back to a lower group fails.
    EXPECT_GE(row.FGroup, lastGroup) << "groups run in order, each once";
    lastGroup = row.FGroup;
  }
  EXPECT_EQ(lastGroup, 15);
  EXPECT_EQ(Text(rows[0].FName), u"InstalledApps_Init_RunningApps");
  EXPECT_EQ(Text(rows[103].FName), u"FindApps_Files_From_AppIconCache");
}

TEST_F(ScanDriverTest, EachModeRunsItsRowsAndCountsItsSteps) {
  // Rows and progress steps are counted separately because not every row has a step: smFaster
  // drops 62 rows but only 60 steps, while smInstant drops two of each.
  const struct {
    TScanMode mode;
    size_t ran;
    int32_t steps;
  } cases[] = {
      {TScanMode::smNormal, 104, 96},
      {TScanMode::smFast, 104, 96},
      // C13, C14, P13 to P52, G10 and G11 to G15 stay out.
      {TScanMode::smFaster, 42, 36},
      // Only C13 and C14 stay out.
      {TScanMode::smInstant, 102, 94},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    RecordedScan scan;
    // RunScanRows takes the mode from the global, so the test sets it here, and clears the counter
    // that StepsOf divides.
    GLOB_ScanMode = c.mode;
    GLOB_ProgressVal = 0;
    RunScanRows(scan.Rows());
    EXPECT_EQ(scan.ran.size(), c.ran);
    EXPECT_EQ(StepsOf(c.mode), c.steps);
    const bool nugetRan = std::count(scan.worked.begin(), scan.worked.end(), u"FindApps_Special_Nuget_Apps") == 1;
    EXPECT_TRUE(nugetRan) << "the NuGet rows run in every mode";
    const bool shortcutsWorked =
        std::count(scan.worked.begin(), scan.worked.end(), u"FindApps_Files_From_Shortcuts_m1") == 1;
    // In smFast all 104 rows run, this one included, yet its own gate stays closed. That is why
    // running and working are recorded apart.
    EXPECT_EQ(shortcutsWorked, c.mode == TScanMode::smNormal);
  }
}

TEST_F(ScanDriverTest, SkipAnalysisInTheMiddleOfGroupFourLeavesOnlyTheRowsThatAlwaysWork) {
  RecordedScan scan;
  GLOB_ScanMode = TScanMode::smNormal;
  // The mode changes while the scan is under way, so the rows before this one were judged by
  // smNormal and the rows after it by smInstant.
  scan.actions[u"FindApps_Registry_Explorer_FileExts"] = [] { GLOB_ScanMode = TScanMode::smInstant; };
  RunScanRows(scan.Rows());
  // A scan begun in smInstant runs 102 rows; one switched to it here still runs all 104, and the
  // later rows decide at their own gates whether to work.
  EXPECT_EQ(scan.ran.size(), 104u) << "the driver's gates test only for smFaster";
  const auto switched = std::find(scan.worked.begin(), scan.worked.end(), u"FindApps_Registry_Explorer_FileExts");
  ASSERT_NE(switched, scan.worked.end());
  // The switching row is itself in the worked list, as its gate was tested before its action, so
  // the comparison starts one past it.
  const std::vector<Text> after(switched + 1, scan.worked.end());
  EXPECT_EQ(after, (std::vector<Text>{
                       u"FindApps_Files_From_ProgramFiles", u"HasKnownAppName", u"FindApps_Registry_Classes_Special",
                       u"FindApps_Registry_Classes_Generic_Mime",
                       u"FindApps_Special_Nuget_Platform", u"FindApps_Special_Nuget_Apps", u"FindApps_From_AppX",
                       u"FindApps_Registry_SoftwareKeys", u"FindApps_Files_From_Temp", u"FindApps_Dirs_From_Temp",
                       u"FindApps_FilesAndDirs_From_Temp", u"FindApps_Files_From_PathVar",
                       u"InstalledApps_Init_RunningApps", u"FindOther_Installed_Windows_Updates",
                       u"InstalledApps_Init_AllPotentialSoftwareDirsSafe",
                       u"InstalledApps_Init_AllPotentialSoftwareFilesSafe",
                       u"InstalledApps_Init_AllPotentialSoftwareKeysSafe", u"(list clean-up)",
                       u"FindApps_Leftovers_From_ProgDirs"}));
}

TEST_F(ScanDriverTest, APassThatThrowsEndsOnlyItsGroup) {
  RecordedScan scan;
  scan.actions[u"FindApps_Registry_Uninstall"] = [] { throw std::runtime_error("broken entry"); };
  // An int and not a std::exception, so the driver must stop any type of exception at the group's
  // edge.
  scan.actions[u"FindApps_Registry_Explorer_FileExts"] = [] { throw 42; };
  RunScanRows(scan.Rows());
  // Counts the rows that were reached. The two throwing rows would count as well, since a recorder
  // notes its row before the action throws.
  auto ran = [&](TextView name) { return std::count(scan.ran.begin(), scan.ran.end(), Text(name)); };
  EXPECT_EQ(ran(u"FindApps_PortableApps"), 0) << "the rest of G3";
  EXPECT_EQ(ran(u"FindApps_Files_From_Shortcuts_m1"), 1) << "G4 starts";
  EXPECT_EQ(ran(u"FindApps_Registry_MuiCache"), 1) << "only the second run, in G9";
  EXPECT_EQ(ran(u"FindApps_Special_Nuget_Apps"), 0) << "the end of G4 goes with it";
  EXPECT_EQ(ran(u"FindApps_From_AppX"), 1) << "G5 starts";
  EXPECT_EQ(ran(u"FindApps_Leftovers_From_ProgDirs"), 1);
}

TEST_F(ScanDriverTest, EachStepThatEndsTellsTheDebuggerItsTime) {
  RecordedScan scan;
  // Only this row moves the fake clock, so its line shows 1234 ms while rows that leave the clock
  // alone show 0.
  scan.actions[u"FindApps_Registry_Uninstall"] = [&] { m.time.Advance(1234); };
  scan.actions[u"FindApps_Registry_Explorer_FileExts"] = [] { throw 42; };
  scan.Install();
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  EXPECT_TRUE(m.debugging.OutputLines().empty()) << "nothing is kept while no debugger listens";

  m.debugging.SetAttached(true);
  // The first run's rows are dropped, as the line count at the end is compared with the second run
  // alone.
  scan.ran.clear();
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  const std::vector<std::u16string>& lines = m.debugging.OutputLines();
  auto told = [&](TextView line) { return std::count(lines.begin(), lines.end(), Text(line)); };
  EXPECT_EQ(told(u"scan: FindApps_Registry_Uninstall 1234 ms"), 1);
  EXPECT_EQ(told(u"scan: FindApps_PortableApps 0 ms"), 1);
  EXPECT_EQ(told(u"scan: FindApps_Registry_Explorer_FileExts 0 ms"), 0) << "it failed";
  EXPECT_EQ(told(u"scan: (start) 0 ms"), 1);
  EXPECT_EQ(told(u"scan: (finish) 0 ms"), 1);
  EXPECT_EQ(told(u"scan: (finish) FinalizeEveryProgram 0 ms"), 1) << "and the finish's own steps";
  constexpr std::u16string_view kFinishStep = u"scan: (finish) ";
  // After the same prefix, a digit means the time of the whole finish step, and anything else the
  // name of a step inside it. Only the named ones are counted here, so the total stays in the
  // comparison below.
  const auto finishSteps = std::count_if(lines.begin(), lines.end(), [&](const std::u16string& line) {
    return line.starts_with(kFinishStep) && !(line[kFinishStep.size()] >= u'0' && line[kFinishStep.size()] <= u'9');
  });
  // The failed row is in the recorded list but left no line, which takes one away; the start and
  // the finish add two. The sum is therefore one more than the recorded rows.
  EXPECT_EQ(lines.size() - finishSteps, scan.ran.size() + 1) << "every row that ended, the start and the finish";
}

// The class root is listed once while a scan runs: a key that appears after
// the first listing is unseen until the scan ends, and seen at once outside.
TEST_F(ScanDriverTest, TheClassRootIsListedOnceWhileAScanRuns) {
  m.reg.CreateKey(platform::RegRoot::ClassesRoot, u".first");
  RecordedScan scan;
  std::vector<Text> early;
  std::vector<Text> late;
  scan.actions[u"FindApps_Registry_Classes_Generic"] = [&] {
    early = ClassRootKeyNames();
    // Created after this pass has its list, so a later pass could see the key only through a fresh
    // listing.
    m.reg.CreateKey(platform::RegRoot::ClassesRoot, u".second");
  };
  scan.actions[u"FindApps_Registry_Classes_AppX"] = [&] { late = ClassRootKeyNames(); };
  scan.Install();
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  EXPECT_EQ(early, std::vector<Text>{u".first"});
  EXPECT_EQ(late, early);
  EXPECT_EQ(ClassRootKeyNames(), (std::vector<Text>{u".first", u".second"}));
  // With the scan over, a deletion shows at the next call too, not only the addition checked
  // above.
  m.reg.DeleteKey(platform::RegRoot::ClassesRoot, u".first");
  EXPECT_EQ(ClassRootKeyNames(), std::vector<Text>{u".second"});
}

TEST_F(ScanDriverTest, AContextStepThatThrowsEndsTheScanButTheFinishStepAndTheBusyFlagHold) {
  RecordedScan scan;
  scan.actions[u"InstalledApps_Init_Path"] = [] {
    // Gives the finish step something to empty; with an untouched list the check for emptiness
    // below would prove nothing.
    GLOB_RunningExes->Add(u"c:\\tool\\tool.exe");
    throw std::runtime_error("context");
  };
  scan.Install();
  // Unlike a throwing pass, which ends only its group, a throwing context step carries its
  // exception out to the caller. The finish work and the busy flag must hold on that way out as
  // well.
  EXPECT_THROW(Main_InstalledApps_GenerateList(TScanMode::smFast), std::runtime_error);
  EXPECT_FALSE(GLOB_ScanRunning);
  EXPECT_TRUE(GLOB_RunningExes->Empty()) << "the finish step emptied the context lists";
  EXPECT_EQ(std::count(scan.ran.begin(), scan.ran.end(), u"FindApps_Registry_Uninstall"), 0);

  // The next request is accepted.
  scan.actions.clear();
  // With the action gone and the list cleared, a count of 104 can come only from a second,
  // complete scan. A busy flag left set would have made this request return without running a row.
  scan.ran.clear();
  Main_InstalledApps_GenerateList(TScanMode::smFast);
  EXPECT_EQ(scan.ran.size(), 104u);
  EXPECT_EQ(GLOB_ScanMode, TScanMode::smFast);
}

TEST_F(ScanDriverTest, ARequestDuringAScanReturnsAtOnceAndLeavesTheMode) {
  RecordedScan scan;
  size_t nestedRows = 0;
  scan.actions[u"FindApps_Registry_Uninstall"] = [&] {
    // Taken after this row has been noted, so the difference counts only rows that the nested
    // request ran.
    const size_t before = scan.ran.size();
    // Asks for a mode other than the running one, so that a request which changed the global
    // before being turned away would show.
    Main_InstalledApps_GenerateList(TScanMode::smFaster);
    nestedRows = scan.ran.size() - before;
    EXPECT_EQ(GLOB_ScanMode, TScanMode::smFast);
  };
  scan.Install();
  Main_InstalledApps_GenerateList(TScanMode::smFast);
  EXPECT_EQ(nestedRows, 0u);
  EXPECT_FALSE(GLOB_ScanRunning);
}

}  // namespace

namespace {

// While the start step waits for the inventory job, the keys of the passes
// that read most are read: the candidate keys, the uninstall entries, and what
// the class, generic class, vendor, top-key, services and content passes of that scan offer, are what was read
// there, though the keys went before the passes ran; so are the candidate folders, listed once the keys are
// read. Without the wait the passes read them themselves.
TEST_F(ScanDriverTest, TheStartStepReadsAheadWhileItWaitsForTheInventoryJob) {
  StartEngineAsTheProgramDoes();
  m.fs.AddFolder(u"C:\\ProgramData");
  // An empty result means that the started process has no exit code yet, which leaves the start
  // step a job to wait for.
  m.procs.onStart = [](const platform::StartRequest&, uint32_t) { return std::optional<uint32_t>(); };  // runs on
  const Text key = u"CLSID\\{5EE9C0A7-0000-4000-8000-000000000001}";
  const Text vendorProduct = u"Software\\Quartzline\\Quartz Studio";
  const Text appPath = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quartz.exe";
  const Text uninstallEntry = Text(kUninstallKeyPaths[0]) + u"Basalt Viewer";
  // The generic class pass reads its values, a handler list and a verb below it.
  const Text rootKey = u"Quartz.Viewer";
  const Text handler = rootKey + u"\\shellex\\ContextMenuHandlers\\QuartzMenu";
  const Text command = rootKey + u"\\shell\\open\\command";
  // A service under the program files, and one that the system starts: its
  // start type, read ahead too, keeps it from being offered by its description.
  const Text services = u"SYSTEM\\CurrentControlSet\\Services\\";
  const Text service = services + u"QuartzSync";
  const Text systemService = services + u"QuartzFilter";
  // Listed by the content pass; kept from the top-key pass's offers, as the
  // content pass lists the application paths too.
  const Text overlay =
      u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ShellIconOverlayIdentifiers\\QuartzSyncOverlay";
  // Offered by the class, generic class, vendor, top-key and services passes.
  const Text offers[] = {u"HKEY_CLASSES_ROOT\\" + key + u"\\",
                         u"HKEY_CLASSES_ROOT\\" + handler + u"\\",
                         u"HKEY_CLASSES_ROOT\\" + rootKey + u"\\ : QuartzViewerPlugin",
                         u"HKEY_CLASSES_ROOT\\" + command + u"\\ : @",
                         u"HKEY_LOCAL_MACHINE\\" + vendorProduct + u"\\",
                         u"HKEY_LOCAL_MACHINE\\" + appPath + u"\\",
                         u"HKEY_LOCAL_MACHINE\\" + service + u"\\"};
  // Two rounds with opposite expectations. With cmd.exe present the inventory job starts, and the
  // reads made during the wait serve the passes; with the file gone there is no wait, and the
  // passes find the keys and folders already deleted. Each round creates them anew, since the
  // round before removed them.
  for (bool inventoryJob : {true, false}) {
    SCOPED_TRACE(inventoryJob);
    if (inventoryJob) {
      m.fs.AddFile(u"C:\\Windows\\System32\\cmd.exe", "MZ");
    } else {
      m.fs.Remove(u"C:\\Windows\\System32\\cmd.exe");
    }
    m.reg.CreateKey(platform::RegRoot::ClassesRoot, key + u"\\InprocServer32");
    m.reg.SetValue(platform::RegRoot::ClassesRoot, key + u"\\InprocServer32",
                   platform::RegValue::Sz(u"", u"C:\\Program Files\\Quartzline\\qlshell.dll"));
    m.reg.CreateKey(platform::RegRoot::ClassesRoot, handler);
    m.reg.SetValue(platform::RegRoot::ClassesRoot, rootKey, platform::RegValue::Sz(u"QuartzViewerPlugin", u""));
    m.reg.CreateKey(platform::RegRoot::ClassesRoot, command);
    m.reg.SetValue(platform::RegRoot::ClassesRoot, command,
                   platform::RegValue::Sz(u"", u"C:\\Program Files\\Quartzline\\qview.exe"));
    m.reg.CreateKey(platform::RegRoot::LocalMachine, overlay);
    m.reg.CreateKey(platform::RegRoot::LocalMachine, service);
    m.reg.SetValue(platform::RegRoot::LocalMachine, service,
                   platform::RegValue::Sz(u"ImagePath", u"\"C:\\Program Files\\Quartzline\\qsync.exe\""));
    m.reg.CreateKey(platform::RegRoot::LocalMachine, systemService);
    m.reg.SetValue(platform::RegRoot::LocalMachine, systemService,
                   platform::RegValue::Sz(u"ImagePath", u"C:\\Windows\\System32\\drivers\\qfilter.sys"));
    m.reg.SetValue(platform::RegRoot::LocalMachine, systemService, platform::RegValue::Dword(u"Start", 1));
    m.reg.SetValue(platform::RegRoot::LocalMachine, systemService, platform::RegValue::Sz(u"Description", u"Quartz Filter"));
    m.reg.CreateKey(platform::RegRoot::CurrentUser, u"Software\\Quartzline\\Tools");
    m.reg.CreateKey(platform::RegRoot::LocalMachine, vendorProduct);
    m.reg.CreateKey(platform::RegRoot::LocalMachine, appPath);
    m.reg.CreateKey(platform::RegRoot::LocalMachine, uninstallEntry);
    m.reg.SetValue(platform::RegRoot::LocalMachine, uninstallEntry, platform::RegValue::Sz(u"DisplayName", u"Basalt Viewer"));
    m.fs.AddFolder(u"C:\\Program Files\\Quartzline\\Plugins");
    RecordedScan scan;
    std::vector<Text> offered;
    bool candidateKept = false;
    // This is the first row of the table, so the deletions fall after the start step and before
    // the passes under test. What a pass still finds must have been read ahead.
    scan.actions[u"InstalledApps_Init_RunningApps"] = [&] {
      m.reg.DeleteKey(platform::RegRoot::ClassesRoot, key);
      m.reg.DeleteKey(platform::RegRoot::ClassesRoot, rootKey);
      m.reg.DeleteKey(platform::RegRoot::LocalMachine, overlay);
      m.reg.DeleteKey(platform::RegRoot::LocalMachine, service);
      m.reg.DeleteKey(platform::RegRoot::LocalMachine, systemService);
      m.reg.DeleteKey(platform::RegRoot::CurrentUser, u"Software\\Quartzline\\Tools");
      m.reg.DeleteKey(platform::RegRoot::LocalMachine, vendorProduct);
      m.reg.DeleteKey(platform::RegRoot::LocalMachine, appPath);
      m.reg.DeleteKey(platform::RegRoot::LocalMachine, uninstallEntry);
      m.fs.Remove(u"C:\\Program Files\\Quartzline\\Plugins");
    };
    bool entryListed = false;
    scan.actions[u"FindApps_Registry_Uninstall"] = [&] {
      // The recorder stands in place of the pass, so the action has to call the real one for an
      // entry to be listed at all.
      FindApps_Registry_Uninstall();
      entryListed = FindApp_ByName(u"Basalt Viewer", u"") != nullptr;
    };
    bool folderKept = false;
    scan.actions[u"InstalledApps_Init_AllPotentialSoftwareDirsAll"] = [&] {
      InstalledApps_Init_AllPotentialSoftwareDirsAll();
      // The list holds its folders in lower case with a closing backslash, so the search text has
      // to have that form.
      folderKept = GLOB_AllPotentialSoftwareDirsAll->IndexOf(u"c:\\program files\\quartzline\\plugins\\") >= 0;
    };
    scan.actions[u"InstalledApps_Init_AllPotentialSoftwareKeysAll"] = [&] {
      InstalledApps_Init_AllPotentialSoftwareKeysAll();
      candidateKept = GLOB_AllPotentialSoftwareKeysAll->IndexOf(u"hkey_current_user\\software\\quartzline\\tools\\") >= 0;
    };
    for (const auto& [row, pass] : {std::pair{u"FindApps_Registry_Classes_CLSID", &FindApps_Registry_Classes_CLSID},
                                    std::pair{u"FindApps_Registry_Classes_Generic", &FindApps_Registry_Classes_Generic},
                                    std::pair{u"FindApps_Registry_Services", &FindApps_Registry_Services},
                                    std::pair{u"FindApps_Registry_SoftwareKeys", &FindApps_Registry_SoftwareKeys},
                                    std::pair{u"FindApps_Registry_By_TopKey", &FindApps_Registry_By_TopKey}}) {
      // The pass pointer is copied, because the loop's pair no longer exists when the action runs;
      // the list of offers is taken by reference and outlives the scan.
      scan.actions[row] = [&offered, pass] {
        // The watcher is set only around the pass, so offers from other steps do not mix in, and
        // it is taken off before the list it writes to goes away.
        WatchRegOffers([&](TextView item, TextView, bool) { offered.emplace_back(item); });
        pass();
        WatchRegOffers(nullptr);
      };
    }
    std::vector<Text> contentOffered;
    scan.actions[u"FindApps_Registry_By_FullSubKeyContent"] = [&contentOffered] {
      WatchRegOffers([&](TextView item, TextView, bool) { contentOffered.emplace_back(item); });
      FindApps_Registry_By_FullSubKeyContent();
      WatchRegOffers(nullptr);
    };
    scan.Install();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    EXPECT_EQ(std::count(contentOffered.begin(), contentOffered.end(), u"HKEY_LOCAL_MACHINE\\" + overlay + u"\\") > 0,
              inventoryJob);
    // The offer of a key ends in a backslash. The offer of a value adds a colon and the value's
    // name, with @ for the default value, as in the entry for the open command.
    for (const Text& item : offers)
      EXPECT_EQ(std::count(offered.begin(), offered.end(), item) > 0, inventoryJob) << TextToUtf8(item);
    // Expected in neither round: with the job its start type was read ahead and rules it out, and
    // without the job its key is gone.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), u"HKEY_LOCAL_MACHINE\\" + systemService + u"\\"), 0);
    EXPECT_EQ(candidateKept, inventoryJob);
    EXPECT_EQ(folderKept, inventoryJob) << "the candidate folder's listing";
    EXPECT_EQ(entryListed, inventoryJob) << "the uninstall entry's values";
    for (TextView reads : {u"ScanReadsAhead", u"ScanFoldersReadAhead"})
      EXPECT_TRUE(engine::FindContainer(reads)->FIsEmpty()) << "the end of the scan forgets them";
  }
}

TEST_F(ScanDriverTest, TheRealPassListRunsOnAFakeMachineInEveryMode) {
  // Its passes create programs.
  StartEngineAsTheProgramDoes();
  m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Local\\Vendor\\Tool\\tool.exe", "MZ");
  // A running process whose file exists gives the running programs' steps something real to work
  // on.
  m.procs.Add({0, 0, u"C:\\Users\\Bob\\AppData\\Local\\Vendor\\Tool\\tool.exe"});
  for (TScanMode mode : {TScanMode::smNormal, TScanMode::smFast, TScanMode::smFaster, TScanMode::smInstant}) {
    SCOPED_TRACE(int(mode));
    // Cleared in each round, so that the last check shows that this mode moved the counter and not
    // an earlier one.
    GLOB_ProgressVal = 0;
    EXPECT_NO_THROW(Main_InstalledApps_GenerateList(mode));
    EXPECT_FALSE(GLOB_ScanRunning);
    EXPECT_EQ(GLOB_ScanMode, mode);
    EXPECT_TRUE(GLOB_RunningExes->Empty()) << "the finish step empties the context lists";
    EXPECT_TRUE(GLOB_PathVarDirs->Empty()) << "the per-user lists stay for finalisation until the next scan";
    EXPECT_FALSE(GLOB_AllUserDirs->Empty()) << "per-user lists last until the next scan, for finalisation at display";
    EXPECT_GT(GLOB_ProgressVal, 0);
  }
}

// The folders of the executables found serve only the running programs' steps
// of the scan: the program's result does not keep them.
TEST_F(ScanDriverTest, TheScanGivesUpTheFoldersOfFoundExecutablesAtItsEnd) {
  StartEngineAsTheProgramDoes();
  testsupport::BuildSyntheticMachine(m, {4, 2, 6});
  size_t filed = 0;
  RecordedScan scan;
  scan.actions[u"FindApps_Registry_Uninstall"] = [&] {
    FindApps_Registry_Uninstall();
    // Counted while the scan is still running, as the list is empty again by the time the call
    // below returns.
    filed = static_cast<size_t>(KnownExeDirs().Count());
  };
  scan.Install();
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  // Without this, the two checks after it would also pass for a scan that never filed a folder.
  EXPECT_GT(filed, 0u);
  EXPECT_TRUE(GLOB_KnownExeDirsPending->Empty());
  EXPECT_TRUE(GLOB_KnownExeDirs->Empty());
}

}  // namespace

// The boot-time step: the RunOnce entries, the main script's closing rows, the
// boot script in the script folder, and what stays for the next start.
#include "CleanupFixture.h"
#include "platform/ScriptFolders.h"
#include "removal/cleanup/ClosingRows.h"

namespace {

using platform::RegRoot;
using platform::RegView;

constexpr TextView kRunOnce = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
// Ends with a backslash, so file names are appended directly. The blank in the folder name is what
// makes the quoting checks below meaningful.
constexpr TextView kScripts = u"C:\\ProgramData\\Sweepnova Scripts\\";

class BootTimeCleanup : public CleanupTest {
 protected:
  // Sets up a run with work left: a path that is both listed and present on the fake disk, and a
  // main script with a remark, a deletion and an echo. Of these rows the boot script should take
  // over just the deletion. Tests for the other outcomes remove the file or empty the script.
  void SetUp() override {
    CleanupTest::SetUp();
    m.reg.CreateKey(RegRoot::LocalMachine, kRunOnce);
    m.fs.AddFile(u"C:\\Acme\\a.txt", "x");
    model.FAllAppPaths.Add(u"C:\\Acme\\a.txt");
    // The session id stands between underscores because the closing deletion finds the scripts by
    // it: with the id ab12, Sweepnova_CanBeRemoved_*_ab12_* matches both Main_ab12_1.bat and
    // Main_ab12_1.reg behind the common prefix.
    model.FBatFilename = Text(kScripts) + u"Sweepnova_CanBeRemoved_Main_" + model.FSessionID + u"_1.bat";
    model.FRegFilename = Text(kScripts) + u"Sweepnova_CanBeRemoved_Main_" + model.FSessionID + u"_1.reg";
    model.FBatFile.Add(u"@rem Main");
    model.FBatFile.Add(u"@if exist \"C:\\Acme\\a.txt\" del /F /Q \"C:\\Acme\\a.txt\" >nul 2>nul");
    model.FBatFile.Add(u"echo step");
    model.FRegFile.Add(u"Windows Registry Editor Version 5.00");
  }
  // Cuts each value name after its last underscore, because the rest differs, and joins it to the
  // command: a name such as Sweepnova_Rerun_ab12 is listed as "Sweepnova_Rerun_|" and the command.
  // Sorting makes the comparison independent of the order in which values are enumerated.
  std::vector<Text> RunOnceNames() {
    std::vector<platform::RegValue> values;
    (void)m.reg.EnumValues(RegRoot::LocalMachine, kRunOnce, RegView::Key64, values);
    std::vector<Text> names;
    for (const platform::RegValue& v : values) names.push_back(v.name.substr(0, v.name.rfind(u'_') + 1) + u"|" + v.text);
    std::sort(names.begin(), names.end());
    return names;
  }
  static Text BootScriptPath() { return Text(kScripts) + u"PreStartupDelete.bat"; }
  // Gives an empty list when no boot script was saved, so tests that read its first or last row
  // must assert that it is not empty first.
  const std::vector<Text>& BootScript() { return saved[BootScriptPath()]; }
  // The scripts' saving is the fixture's; the file stands in for what it writes.
  void PlaceBootScriptFile() {
    // The folder must be prepared before a file is placed in it. A failing ASSERT here leaves just
    // this helper, not the calling test, though the test is still marked as failed.
    std::u16string folder;
    ASSERT_EQ(platform::PrepareScriptFolder(folder), platform::Status::Ok);
    m.fs.AddFile(BootScriptPath(), "x");
  }
  // The row deletes by the session id, scripts and registry files alike. As a script's last row it
  // also deletes the file being run, so the exit has to stand on the same line: cmd has already
  // read that line and need not go back to a file that is gone. In the middle of a script the exit
  // is left off, or the rows after it would never run.
  Text LastSessionRow(bool last) {
    return u"@del /F /Q \"" + Text(kScripts) + u"Sweepnova_CanBeRemoved_*_" + model.FSessionID + u"_*\" >nul 2>nul" +
           (last ? u" & exit /b 0" : u"");
  }
};

// Checks the rerun and clean-up values and the main script's last row, then adds a deletion to the
// finished script and checks that the ending still holds.
TEST_F(BootTimeCleanup, ClosingRowsEndTheMainScriptWithItsOwnDeletion) {
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_EQ(RunOnceNames(),
            (std::vector<Text>{u"Sweepnova_Rerun_|\"" + model.FBatFilename + u"\"",
                               u"Sweepnova_Unsetup_|\"C:\\Program Files\\Sweepnova\\Sweepnova.exe\" /Unsetup"}));
  const std::vector<Text>& main = saved[model.FBatFilename];
  ASSERT_FALSE(main.empty());
  // The session's scripts only, the running one among them, and nothing read after it.
  EXPECT_EQ(main.back(), LastSessionRow(true));
  // No row writes a start value: reg.exe would store its command without the quotes.
  EXPECT_TRUE(RowsWith(model.FBatFile, u"RunOnce").empty());
  EXPECT_TRUE(RowsWith(BootScript(), u"RunOnce").empty());
  for (const Text& row : main) EXPECT_FALSE(FastContainsText(u" /S ", row)) << TextToUtf8(row);
  EXPECT_TRUE(RowsWith(model.FBatFile, u"SYSTEM\\Setup").empty());
  EXPECT_EQ(CallsStarting(u"RunBatFile"), (std::vector<Text>{u"RunBatFile " + model.FBatFilename + u" 300000"}));

  // A pattern added later still runs: it stands before the closing rows.
  GLOB_TempDirs->Add(u"c:\\users\\bob\\appdata\\local\\temp\\");
  Memo({u"C:\\Users\\Bob\\AppData\\Local\\Temp\\acme*"});
  // The last row exits the script, so a deletion appended behind it would never run. The new row
  // has to be inserted above the closing rows, and exactly once.
  Uninstall_PostProcess_All_FromMemo(run);
  EXPECT_EQ(model.FBatFile.Strings().back(), LastSessionRow(true));
  EXPECT_EQ(RowsWith(model.FBatFile, u"Temp\\acme*").size(), 1u);
}

// This machine has neither the guest tray program nor the setup key, so the boot script is written
// but not armed. Its text is still checked through the saved rows after the file itself has been
// deleted.
TEST_F(BootTimeCleanup, BootScriptInTheScriptFolderRepeatsOnlyTheDeletionsAndImports) {
  model.FRegFile.Add(u"[-HKEY_CURRENT_USER\\Software\\Acme]");
  PlaceBootScriptFile();
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_FALSE(FileThere(BootScriptPath())) << "nothing starts it here: it goes with the run";
  const std::vector<Text>& boot = BootScript();
  ASSERT_FALSE(boot.empty());
  EXPECT_EQ(boot.front(), u"@echo off");
  EXPECT_EQ(RowsWith(boot, u"import \"" + model.FRegFilename + u"\"").size(), 1u);
  EXPECT_EQ(RowsWith(boot, u"del /F /Q \"C:\\Acme\\a.txt\"").size(), 1u);
  EXPECT_TRUE(RowsWith(boot, u"echo step").empty());
  // Its own last row deletes it, and cmd reads nothing after it.
  EXPECT_EQ(RowsWith(boot, u"exit /b").size(), 1u);
  EXPECT_EQ(boot.back(), u"@del /F /Q \"" + BootScriptPath() + u"\" >nul 2>nul & exit /b 0");
  // The variant without the exit, because the script's own deletion still has to run after it.
  EXPECT_EQ(RowsWith(boot, LastSessionRow(false)).size(), 1u);
  EXPECT_EQ(RowsWith(boot, u"echo 5").size(), 1u);
  EXPECT_EQ(RowsWith(boot, u"echo 0").size(), 1u);
  EXPECT_TRUE(RowsWith(boot, u"SYSTEM\\Setup").empty());
}

// The guest's tray program and an existing SYSTEM\Setup key together arm the boot script: the file
// stays and two setup values point the next start at it.
TEST_F(BootTimeCleanup, OnAVirtualBoxGuestTheBootScriptIsAskedForEarlyAndUndoesThat) {
  m.fs.AddFile(u"C:\\Program Files\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe", "x");
  m.reg.CreateKey(RegRoot::LocalMachine, u"SYSTEM\\Setup");
  PlaceBootScriptFile();
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_TRUE(FileThere(BootScriptPath())) << "it waits for the next start";
  platform::RegValue cmdLine, setupType;
  ASSERT_EQ(m.reg.ReadValue(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegView::Key64, u"CmdLine", cmdLine),
            platform::Status::Ok);
  // Quoted: the script folder's name holds a blank.
  EXPECT_EQ(cmdLine.text, u"\"C:\\Windows\\System32\\cmd.exe\" /D /V:OFF /C \"" + Text(kScripts) +
                              u"PreStartupDelete.bat\"");
  ASSERT_EQ(m.reg.ReadValue(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegView::Key64, u"SetupType", setupType),
            platform::Status::Ok);
  EXPECT_EQ(setupType.number, 3u);
  // The values stay in the registry until something rewrites them, so the boot script itself
  // empties CmdLine and sets SetupType back to 0, with two rows for each. The main script must
  // hold no such row: run before the restart, it would disarm the boot script.
  EXPECT_EQ(RowsWith(BootScript(), u"\"HKLM\\SYSTEM\\Setup\" /v CmdLine /d \"\" /f").size(), 2u);
  EXPECT_EQ(RowsWith(BootScript(), u"\"HKLM\\SYSTEM\\Setup\" /v SetupType /d 0 ").size(), 2u);
  EXPECT_TRUE(RowsWith(model.FBatFile, u"SYSTEM\\Setup").empty());
}

// A boot script that will run imports the session's registry scripts, so the
// main script spares them and the boot script deletes them after its imports;
// one that will not run leaves the main script deleting all of them.
struct ArmingCase {
  const char* name;
  bool guest;
  bool setupKey;
  // The expected result: true only where both the guest program and the setup key are present.
  bool armed;
  // Lets a failure report show the case by name instead of as raw bytes.
  friend void PrintTo(const ArmingCase& c, std::ostream* os) { *os << c.name; }
};

class BootTimeCleanupArming : public BootTimeCleanup, public testing::WithParamInterface<ArmingCase> {};

// Runs the same session armed and unarmed. The main script's last row differs between them, while
// the boot script's rows keep the same order in every case.
TEST_P(BootTimeCleanupArming, TheMainScriptSparesOnlyWhatAnArmedBootScriptImports) {
  const ArmingCase& c = GetParam();
  if (c.guest) m.fs.AddFile(u"C:\\Program Files\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe", "x");
  if (c.setupKey) m.reg.CreateKey(RegRoot::LocalMachine, u"SYSTEM\\Setup");
  model.FRegFile.Add(u"[-HKEY_CURRENT_USER\\Software\\Acme]");
  // An earlier pass's registry script, imported by the main script and so by the boot script too.
  const Text passReg = Text(kScripts) + u"Sweepnova_CanBeRemoved_AllMainDirs_" + model.FSessionID + u"_7.reg";
  // This file carries the session id, so the main script's full deletion would remove it before an
  // armed boot script could import it. The narrower pattern ending in _*.bat spares
  // AllMainDirs_ab12_7.reg and still takes Main_ab12_1.bat.
  model.FBatFile.Add(u"@\"C:\\Windows\\System32\\reg.exe\" import \"" + passReg + u"\" /reg:64 >nul 2>nul");
  PlaceBootScriptFile();
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_EQ(FileThere(BootScriptPath()), c.armed);

  const std::vector<Text>& main = saved[model.FBatFilename];
  ASSERT_FALSE(main.empty());
  const Text batchOnly = u"@del /F /Q \"" + Text(kScripts) + u"Sweepnova_CanBeRemoved_*_" + model.FSessionID +
                         u"_*.bat\" >nul 2>nul & exit /b 0";
  EXPECT_EQ(main.back(), c.armed ? batchOnly : LastSessionRow(true));
  // Two rows and no more: a further deletion by the same name pattern could take away the registry
  // scripts that the last row spares.
  EXPECT_EQ(RowsWith(main, u"Sweepnova_CanBeRemoved_").size(), 2u) << "the pass's import and the last row";

  const std::vector<Text>& boot = BootScript();
  ASSERT_FALSE(boot.empty());
  // Gives the index of the first row holding the text, or the number of rows when there is none. A
  // missing row therefore compares as standing after everything, so the order checks below also
  // fail if an import is absent.
  const auto at = [&](TextView text) {
    return std::find_if(boot.begin(), boot.end(), [&](const Text& row) { return FastContainsText(text, row); }) -
           boot.begin();
  };
  // The boot script's own clean-up must come after both imports, since it deletes the files they
  // read.
  const auto sessionDeletion = at(LastSessionRow(false));
  ASSERT_LT(sessionDeletion, static_cast<ptrdiff_t>(boot.size()));
  EXPECT_LT(at(u"import \"" + model.FRegFilename + u"\""), sessionDeletion);
  EXPECT_LT(at(u"import \"" + passReg + u"\""), sessionDeletion);
  EXPECT_EQ(boot.back(), u"@del /F /Q \"" + BootScriptPath() + u"\" >nul 2>nul & exit /b 0");
}

// Each condition is also tried alone, to show that one is not enough; the case with neither is the
// plain boot script test above. The names become part of the test names, so they must be unique
// and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BootTimeCleanupArming,
                         testing::Values(ArmingCase{"GuestWithSetupKey", true, true, true},
                                         ArmingCase{"GuestWithoutSetupKey", true, false, false},
                                         ArmingCase{"NoGuest", false, true, false}),
                         [](const testing::TestParamInfo<ArmingCase>& info) { return std::string(info.param.name); });

TEST_F(BootTimeCleanup, EveryStartValueWrittenQuotesItsCommand) {
  // The script folder's name holds a blank: unquoted, "C:\ProgramData\Sweepnova.exe" would start instead.
  m.fs.AddFile(u"C:\\Program Files\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe", "x");
  m.reg.CreateKey(RegRoot::LocalMachine, u"SYSTEM\\Setup");
  const TextView keys[] = {kRunOnce, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", u"SYSTEM\\Setup"};
  for (const TextView key : keys) m.reg.CreateKey(RegRoot::LocalMachine, key);
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  // Counts the commands seen, so that the test cannot pass by finding no value at all.
  size_t commands = 0;
  for (const TextView key : keys)
    for (const RegView view : {RegView::Key64, RegView::Key32}) {
      std::vector<platform::RegValue> values;
      (void)m.reg.EnumValues(RegRoot::LocalMachine, key, view, values);
      for (const platform::RegValue& value : values) {
        // Numbers such as SetupType hold no command and need no quotes.
        if (value.type != platform::RegType::Sz && value.type != platform::RegType::ExpandSz) continue;
        EXPECT_TRUE(value.text.starts_with(u"\"")) << TextToUtf8(value.name) << ": " << TextToUtf8(value.text);
        ++commands;
      }
    }
  EXPECT_GE(commands, 3u);  // the rerun, the clean-up and the boot setup, SYSTEM seen in both views
}

// Two runs on one fixture. Under a debugger the step writes neither start values nor scripts.
// Without one, but with the listed file gone, there is nothing left to delete: the session's
// scripts are removed at once, and the clean-up value is the only one registered.
TEST_F(BootTimeCleanup, NothingIsWrittenUnderADebuggerAndOnlyOurScriptsGoWhenEverythingIsGone) {
  m.debugging.SetAttached(true);
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_TRUE(RunOnceNames().empty());
  EXPECT_TRUE(saved.empty());
  m.debugging.SetAttached(false);
  // Takes away the one listed path that still existed, which is what turns the second run into the
  // case where everything is gone.
  m.fs.Remove(u"C:\\Acme\\a.txt");
  // The session's scripts of earlier steps go with the run; another session's stay.
  const Text ours[] = {model.FBatFilename, model.FRegFilename,
                       Text(kScripts) + u"Sweepnova_CanBeRemoved_AllMainDirs_" + model.FSessionID + u"_7.bat"};
  // Same folder and same prefix, but another session id: it shows that the deletion goes by
  // session and does not sweep every script of the program.
  const Text other = Text(kScripts) + u"Sweepnova_CanBeRemoved_Main_0000_1.bat";
  std::u16string folder;
  ASSERT_EQ(platform::PrepareScriptFolder(folder), platform::Status::Ok);
  for (const Text& file : ours) m.fs.AddFile(file, "x");
  m.fs.AddFile(other, "x");
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  for (const Text& file : ours) EXPECT_FALSE(FileThere(file)) << TextToUtf8(file);
  EXPECT_TRUE(FileThere(other));
  // Any that stays goes at the next logon; the main script does not run again.
  ASSERT_EQ(RunOnceNames().size(), 1u);
  EXPECT_TRUE(RunOnceNames()[0].starts_with(u"Sweepnova_Unsetup_"));
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty());
}

// A script holding nothing but a remark counts as having nothing to run. Unlike the case before,
// the listed file still exists, so both start values are written and not just the clean-up.
TEST_F(BootTimeCleanup, NothingToRunStillWritesTheRunOnceValuesButNoBootScript) {
  model.FBatFile.Clear();
  model.FBatFile.Add(u"@rem Main");
  std::u16string folder;
  ASSERT_EQ(platform::PrepareScriptFolder(folder), platform::Status::Ok);
  m.fs.AddFile(model.FBatFilename, "x");
  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_FALSE(FileThere(model.FBatFilename)) << "a main script with nothing to do goes at once";
  EXPECT_EQ(RunOnceNames().size(), 2u);
  EXPECT_TRUE(BootScript().empty());
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty());
}

// A leading "@" or blanks do not matter; what the row does decides. The session deletions start
// with del like the rows that are copied, but they end in an exit that would stop the boot script
// halfway, so they are refused. Of the registry additions the RunOnce one is taken and the
// SYSTEM\Setup one is not: copied, it would arm the setup command again from inside the boot
// script.
TEST(ClosingRows, TheBootScriptCopiesDeletionsImportsAndRunOnceRowsOnly) {
  const std::pair<TextView, bool> cases[] = {
      {u"@if exist \"C:\\A\\\" @rmdir /Q /S \"C:\\A\"", true},
      {u"  del /F /Q \"C:\\A\\x\"", true},
      {u"@\"C:\\Windows\\System32\\reg.exe\" import \"C:\\x.reg\" /reg:64", true},
      {u"@\"C:\\Windows\\System32\\reg.exe\" add \"HKLM\\SOFTWARE\\X\\RunOnce\" /v A /d \"B\" /f", true},
      {u"@\"C:\\Windows\\System32\\reg.exe\" add \"HKLM\\SYSTEM\\Setup\" /v CmdLine /d \"x\" /f", false},
      {u"@\"C:\\Windows\\System32\\timeout.exe\" /t 1 /nobreak >nul 2>nul", false},
      {u"@del /F /Q \"C:\\S\\Sweepnova_CanBeRemoved_*_ab12_*\" >nul 2>nul & exit /b 0", false},
      {u"@del /F /Q \"C:\\S\\Sweepnova_CanBeRemoved_*_ab12_*.bat\" >nul 2>nul & exit /b 0", false},
      {u"echo All done!", false},
      {u":: Closing rows", false},
      {u"", false},
  };
  for (const auto& [row, copied] : cases) EXPECT_EQ(IsBootCopiedRow(row), copied) << TextToUtf8(row);
}

TEST_F(BootTimeCleanup, LeftoversAreRegisteredForTheNextStartFoldersAfterTheirContents) {
  m.fs.AddFile(u"C:\\Acme\\held.dll", "x");
  m.fs.AddFile(u"C:\\Acme\\Data\\Sub\\deep.bin", "x");
  m.fs.AddFile(u"C:\\Windows\\System32\\kernel32.dll", "x");
  for (TextView failed : {u"C:\\Acme\\Data\\", u"C:\\Acme\\held.dll", u"C:\\Windows\\System32\\", u"C:\\Gone\\x.txt"})
    model.FStats_FS_Fail->Add(Text(failed));
  Uninstall_PostProcess_DeleteAtReboot(run);
  // The exact list also shows what is left out: the System32 folder, although it exists and was
  // listed as failed, and the path under C:\Gone, which is not on the disk.
  EXPECT_EQ(m.removal.pendingAtReboot,
            (std::vector<std::u16string>{u"C:\\Acme\\held.dll", u"C:\\Acme\\Data\\Sub\\deep.bin", u"C:\\Acme\\Data\\Sub\\",
                                         u"C:\\Acme\\Data\\"}));
}

}  // namespace

// The boot-time clean-up on the real system of the run's prefix: the main
// script runs its closing rows through cmd.exe and reg.exe and deletes this
// session's scripts, itself last; the boot script repeats the deletions and
// imports and deletes itself where a start runs it, else goes with the run; the "/unsetup"
// clean-up then leaves no script of ours in the script folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/run/RunFixture.h"
#include "support/PendingRenames.h"
#include "support/RunOnceValues.h"
#include "ui/startup/Unsetup.h"

namespace {

constexpr TextView kBootRoot = u"C:\\SweepnovaBootCleanup";
constexpr TextView kSetupKey = u"SYSTEM\\Setup";
constexpr TextView kGuestFolder = u"C:\\Program Files\\Oracle";
constexpr TextView kBootKey = u"Software\\SweepnovaBootCleanup";

void MakeKey(TextView path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(Text(path).c_str()), 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

bool KeyThere(TextView path) {
  return platform::Current().registry().KeyExists(platform::RegRoot::CurrentUser, path, platform::RegView::Key64) ==
         platform::Status::Ok;
}

bool BootPathThere(TextView path) {
  return GetFileAttributesW(reinterpret_cast<const wchar_t*>(Text(path).c_str())) != INVALID_FILE_ATTRIBUTES;
}

// The names in the script folder that are ours.
std::vector<Text> OwnScripts(TextView folder) {
  std::vector<platform::FileEntry> entries;
  (void)platform::Current().files().ListFolder(folder, u"*", entries);
  std::vector<Text> names;
  for (const platform::FileEntry& entry : entries)
    if (entry.name.starts_with(u"Sweepnova_CanBeRemoved_") || entry.name == u"PreStartupDelete.bat")
      names.push_back(entry.name);
  return names;
}

// The names of our start-up values without their tick.
std::vector<Text> RunOnceValues(platform::RegView view) {
  std::vector<Text> names;
  for (const platform::RegValue& value : testsupport::OurRunOnceValues(view))
    names.push_back(value.name.substr(0, value.name.rfind(u'_') + 1));
  std::sort(names.begin(), names.end());
  return names;
}

// The program the command line starts when Windows runs it as a start value,
// found without letting it run.
Text ProgramStartedBy(TextView command) {
  std::wstring line(reinterpret_cast<const wchar_t*>(command.data()), command.size());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                      &process))
    return u"(not started)";
  wchar_t image[MAX_PATH];
  DWORD size = MAX_PATH;
  const Text program = QueryFullProcessImageNameW(process.hProcess, 0, image, &size)
                           ? Text(reinterpret_cast<const char16_t*>(image), size)
                           : Text(u"(unknown)");
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return program;
}

// The machine is a VirtualBox guest while it lives: the guest tools' program is
// there and the answer is asked afresh. The start-up values it leads to (and
// their key, which Wine lacks) go with it.
struct GuestAdditions {
  GuestAdditions() {
    const Text tools = Text(kGuestFolder) + u"\\VirtualBox Guest Additions";
    CreateDirectoryW(reinterpret_cast<const wchar_t*>(Text(kGuestFolder).c_str()), nullptr);
    CreateDirectoryW(reinterpret_cast<const wchar_t*>(tools.c_str()), nullptr);
    made = CopyFileW(L"C:\\windows\\system32\\hostname.exe",
                     reinterpret_cast<const wchar_t*>((tools + u"\\VBoxTray.exe").c_str()), FALSE);
    // Windows has the key; the start value is written only into it.
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\Setup", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                        &key, &disposition) == ERROR_SUCCESS) {
      keyMade = disposition == REG_CREATED_NEW_KEY;
      RegCloseKey(key);
    }
    for (int i = 0; i < 2; ++i)
      had[i] = platform::Current().registry().ReadValue(platform::RegRoot::LocalMachine, kSetupKey,
                                                        platform::RegView::Key64, kSetupValues[i], former[i]) ==
               platform::Status::Ok;
    AskAfresh();
  }
  ~GuestAdditions() {
    (void)platform::Current().fileRemoval().ShellDelete(kGuestFolder);
    auto& writer = platform::Current().registryWriter();
    if (keyMade) (void)writer.DeleteKeyTree(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64);
    for (int i = 0; i < 2 && !keyMade; ++i) {
      if (!had[i])
        (void)writer.DeleteValue(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, kSetupValues[i]);
      else if (i == 0)
        (void)writer.SetText(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, kSetupValues[i],
                             former[i].text);
      else
        (void)writer.SetNumber(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, kSetupValues[i],
                               former[i].number);
    }
    AskAfresh();
  }
  static void AskAfresh() {
    RegisterVirtualBoxGuestMemo();
    engine::FindContainer(u"VirtualBoxGuestMemo")->FClear();
  }
  static constexpr TextView kSetupValues[2] = {u"CmdLine", u"SetupType"};
  bool made = false;
  bool keyMade = false;
  bool had[2] = {};
  platform::RegValue former[2];
};

class BootCleanupWine : public testing::Test {
 protected:
  void SetUp() override {
    model.InitAsUninstall();
    model.FBatErrorHandler = u" >nul 2>nul";
    ASSERT_EQ(platform::PrepareScriptFolder(folder), platform::Status::Ok);
    // The tests that write start-up values take turns on the prefix; one that
    // ended before its clean-up must not lend its values to this run's count.
    testsupport::ForgetOurRunOnceValues();
    CreateDirectoryW(reinterpret_cast<const wchar_t*>(Text(kBootRoot).c_str()), nullptr);
  }
  void TearDown() override {
    (void)platform::Current().fileRemoval().ShellDelete(kBootRoot);
    (void)platform::Current().registryWriter().DeleteKeyTree(platform::RegRoot::CurrentUser, kBootKey,
                                                              platform::RegView::Key64);
    testsupport::ForgetOurRunOnceValues();
  }
  void MakeData(TextView path) { ASSERT_EQ(platform::Current().files().WriteFileBytes(path, "x"), platform::Status::Ok); }
  // The run's main script deletes the file `data`, which is there.
  void PlanDeletion(TextView data) {
    MakeData(data);
    model.FAllAppPaths.Add(Text(data));
    run.Steps().Init_HelperFile_Batch(model.FBatFile, model.FBatFilename, u"Main");
    run.Steps().Init_HelperFile_Reg(model.FRegFile, model.FRegFilename, u"Main");
    model.Batch_Delete_File(data, model.FBatFile);
  }

  FakeShowDataHost host;
  TShowDataModel model{host};
  FakeRunHost runHost{host};
  TRemovalRun run{model, runHost, DefaultRunSteps(model, runHost)};
  std::u16string folder;
};

TEST_F(BootCleanupWine, TheScriptsRunAndLeaveNoScriptOfOurs) {
  const Text data = Text(kBootRoot) + u"\\data.txt";
  PlanDeletion(data);
  // An older session's script is not this session's to delete.
  const Text older = Text(folder) + u"Sweepnova_CanBeRemoved_Main_0000_1.bat";
  MakeData(older);

  // A program any user could put at the start of the script folder's name, up to its blank.
  const Text planted = u"C:\\ProgramData\\Sweepnova.exe";
  ASSERT_TRUE(CopyFileW(L"C:\\windows\\system32\\hostname.exe", reinterpret_cast<const wchar_t*>(planted.c_str()), FALSE))
      << GetLastError();

  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_FALSE(BootPathThere(data));
  EXPECT_FALSE(BootPathThere(model.FBatFilename)) << "the main script deleted itself";
  // Nothing starts the boot script here: it went with the run.
  EXPECT_EQ(OwnScripts(folder), std::vector<Text>{u"Sweepnova_CanBeRemoved_Main_0000_1.bat"});
  EXPECT_EQ(RunOnceValues(platform::RegView::Key64), (std::vector<Text>{u"Sweepnova_Rerun_", u"Sweepnova_Unsetup_"}));
  EXPECT_TRUE(RunOnceValues(platform::RegView::Key32).empty());
  for (const platform::RegView view : {platform::RegView::Key64, platform::RegView::Key32})
    for (const platform::RegValue& value : testsupport::OurRunOnceValues(view))
      EXPECT_NE(ProgramStartedBy(value.text), planted) << TextToUtf8(value.text);
  DeleteFileW(reinterpret_cast<const wchar_t*>(planted.c_str()));

  Cleanup_TempFiles(u"");
  EXPECT_TRUE(OwnScripts(folder).empty());
}

// On a VirtualBox guest the boot script is asked for at the next start; run
// as that start runs it, it repeats the deletion and the registry imports,
// undoes its start and deletes itself with the registry scripts it imported,
// which the main script left to it.
TEST_F(BootCleanupWine, AStartedBootScriptRunsItsRowsOnceAndDeletesItself) {
  const Text data = Text(kBootRoot) + u"\\data.txt";
  PlanDeletion(data);
  // The main registry script is imported only by the boot script; a pass's is imported by both.
  const Text mainKey = Text(kBootKey) + u"\\Main", passKey = Text(kBootKey) + u"\\Pass";
  MakeKey(mainKey);
  MakeKey(passKey);
  model.Batch_Delete_Key(u"HKEY_CURRENT_USER\\" + mainKey + u"\\", model.FBatFile, model.FRegFile);
  TStringList passReg;
  Text passRegName;
  run.Steps().Init_HelperFile_Reg(passReg, passRegName, u"Pass");
  model.Batch_Delete_Key(u"HKEY_CURRENT_USER\\" + passKey + u"\\", model.FBatFile, passReg);
  ASSERT_FALSE(model.PruneRegRows(model.FRegFile));
  ASSERT_FALSE(model.PruneRegRows(passReg));
  model.SaveScript(passReg, passRegName);
  model.AddRegImportRow(model.FBatFile, passRegName);
  const GuestAdditions guest;
  ASSERT_TRUE(guest.made);

  Uninstall_PostProcess_All_SetupAutoBatchFile(run);
  EXPECT_FALSE(BootPathThere(data));
  EXPECT_FALSE(KeyThere(passKey));
  const Text regName = model.FRegFilename.substr(model.FRegFilename.rfind(u'\\') + 1);
  const Text passName = passRegName.substr(passRegName.rfind(u'\\') + 1);
  std::vector<Text> waiting{u"PreStartupDelete.bat", regName, passName};
  std::sort(waiting.begin(), waiting.end());
  std::vector<Text> left = OwnScripts(folder);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, waiting) << "the boot script and the registry scripts it imports wait for the next start";
  platform::RegValue cmdLine;
  ASSERT_EQ(platform::Current().registry().ReadValue(platform::RegRoot::LocalMachine, kSetupKey,
                                                     platform::RegView::Key64, u"CmdLine", cmdLine),
            platform::Status::Ok);
  EXPECT_NE(cmdLine.text.find(u"PreStartupDelete.bat"), Text::npos);

  MakeData(data);
  MakeKey(passKey);
  ASSERT_TRUE(KeyThere(mainKey));
  model.RunBatFile(Text(folder) + u"PreStartupDelete.bat", 60000);
  EXPECT_FALSE(BootPathThere(data));
  EXPECT_FALSE(KeyThere(mainKey)) << "the boot script imported the main registry script";
  EXPECT_FALSE(KeyThere(passKey)) << "the boot script imported the pass's registry script";
  EXPECT_TRUE(OwnScripts(folder).empty());
  platform::RegValue setupType;
  ASSERT_EQ(platform::Current().registry().ReadValue(platform::RegRoot::LocalMachine, kSetupKey,
                                                     platform::RegView::Key64, u"SetupType", setupType),
            platform::Status::Ok);
  EXPECT_EQ(setupType.number, 0u);
}

TEST_F(BootCleanupWine, LeftoversAreHandedToTheNextStart) {
  const Text held = Text(kBootRoot) + u"\\held.dll";
  MakeData(held);
  model.FStats_FS_Fail->Add(held);
  Uninstall_PostProcess_DeleteAtReboot(run);
  const std::vector<std::u16string> pending = testsupport::PendingRenameStrings();
  EXPECT_NE(std::find(pending.begin(), pending.end(), u"\\??\\" + held), pending.end());
}

}  // namespace

namespace {

// Run alone by reboot-deletion.sh in a prefix of its own, which then restarts
// the prefix and looks for the file: a leftover stays until that restart.
TEST_F(BootCleanupWine, DISABLED_AHeldLeftoverIsLeftToTheRestart) {
  const Text held = u"C:\\SweepnovaReboot\\held.dll";
  ASSERT_TRUE(BootPathThere(held));
  model.FStats_FS_Fail->Add(held);
  Uninstall_PostProcess_DeleteAtReboot(run);
  EXPECT_TRUE(BootPathThere(held));
}

}  // namespace

// The removal's scripts and deletions on the real system of the run's prefix:
// rows built from hostile names run through the system's cmd.exe and reg.exe
// and take exactly what was chosen. Wine has no takeown or timeout; those
// rows fail quietly there, and the rest must still do their work.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/model/index/AppModel.h"
#include "foundation/runtime/Startup.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"
#include "removal/cleanup/ClosingRows.h"
#include "removal/deletion/RegistryTwins.h"
#include "removal/review/ReviewFixture.h"

namespace {

// W below copies text unit by unit, which is only right while both character types are 16 bits
// wide; a surrogate pair then crosses unchanged as its two halves.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
std::wstring W(TextView text) { return std::wstring(text.begin(), text.end()); }

constexpr TextView kRoot = u"C:\\SweepnovaRemoval";

// The global tables are set up here rather than in a constructor because gtest calls this once,
// after main has started and before the first test, when static objects are ready.
class StartupEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    InitFoundation();
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    InitAntivirusAndSystemAppSearch();
  }
};
// Registering from a namespace-scope initializer gets the environment in before the tests are run.
// gtest takes ownership of the object and deletes it, so nothing here may delete it.
const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new StartupEnvironment);

// A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes on
// to its next statement.
void MakeFile(TextView path) {
  ASSERT_EQ(platform::Current().files().WriteFileBytes(path, "data"), platform::Status::Ok) << TextToUtf8(path);
}
// Makes one level only, so a parent has to be made before its child. The result is dropped, so a
// folder that is already there does no harm.
void MakeFolder(TextView path) { CreateDirectoryW(W(path).c_str(), nullptr); }
// True for a file and for a folder alike; the attributes are not looked at any further.
bool Exists(TextView path) { return GetFileAttributesW(W(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// The caller closes the returned key. Missing parent keys are created on the way and an existing
// key is simply opened, so making "Old\Sub" also makes "Old". `view` selects the 64-bit or the
// 32-bit registry, which under HKEY_LOCAL_MACHINE\Software are separate trees.
HKEY MakeKey(HKEY root, TextView path, REGSAM view = KEY_WOW64_64KEY) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(root, W(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  return key;
}
void SetValue(HKEY key, TextView name) {
  // The size is in bytes: "x" and its terminator are 2 characters, so 4 bytes. An empty name sets
  // the key's default value.
  RegSetValueExW(key, W(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 2 * sizeof(wchar_t));
}
// Answers for one view only, so a test of a key with a twin has to ask twice.
bool KeyThere(HKEY root, TextView path, REGSAM view = KEY_WOW64_64KEY) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, W(path).c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}
bool ValueThere(HKEY root, TextView path, TextView name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, W(path).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return false;
  // With no buffers passed, the query asks only whether the value exists; an empty name asks for
  // the default value.
  const bool there = RegQueryValueExW(key, W(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return there;
}

class ScriptRunWine : public testing::Test {
 protected:
  void SetUp() override {
    model.InitAsUninstall();
    model.FBatErrorHandler = u" >nul 2>nul";
  }
  void TearDown() override {
    // The scripts run here have no closing rows of their own; later tests in this prefix count ours.
    std::u16string scripts;
    // The script folder has to be resolved first, because the cleanup works on the folder it
    // returns; if that fails, the scripts stay and the rest of the cleanup still runs.
    if (platform::PrepareScriptFolder(scripts) == platform::Status::Ok) RemoveSessionScripts(model, scripts);
    (void)platform::Current().fileRemoval().ShellDelete(kRoot);
    // Results are ignored from here on, since a test may have deleted these keys itself or never
    // made them.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\SweepnovaRemoval");
    // Deleting the tree in one view leaves the other standing, so both are cleared.
    for (const platform::RegView view : {platform::RegView::Key64, platform::RegView::Key32})
      (void)platform::Current().registryWriter().DeleteKeyTree(platform::RegRoot::LocalMachine,
                                                               u"Software\\SweepnovaRemoval", view);
    // The planted association lies outside the test's own key and would otherwise outlive the test
    // for this user.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\batfile");
  }
  // Declared before the model, which is built from it: members are destroyed in reverse order, so
  // the host outlives the model.
  FakeShowDataHost host;
  TShowDataModel model{host};
};

TEST_F(ScriptRunWine, AScriptTakesExactlyTheChosenFilesFoldersKeysAndValues) {
  const Text r(kRoot);
  // The empty entry is the root itself, and parents come before children because MakeFolder makes
  // one level. The odd names carry characters cmd treats specially: % expands variables, &
  // separates commands, ^ escapes and ! matters under delayed expansion.
  for (TextView folder : {u"", u"\\App", u"\\App\\Sub", u"\\App Neighbour", u"\\100%PATH%", u"\\a&b^c!v!",
                          u"\\Files", u"\\Files\\Sub", u"\\Caf\u00e9"})
    MakeFolder(r + Text(folder));
  // Several files are near misses: "App Neighbour" starts like "App", the copy in Files\Sub has
  // the same name as a chosen file, and "del me.txt.bak" extends it. A deletion by prefix, by bare
  // name or through subfolders would take one of them.
  for (TextView file : {u"\\App\\a.txt", u"\\App\\Sub\\a.txt", u"\\App Neighbour\\n.txt", u"\\100%PATH%\\x.txt",
                        u"\\a&b^c!v!\\x.txt", u"\\Files\\del me.txt", u"\\Files\\Sub\\del me.txt",
                        u"\\Files\\del me.txt.bak", u"\\Files\\100%x%.txt", u"\\Files\\caf\u00e9.txt",
                        u"\\Caf\u00e9\\x.txt"})
    MakeFile(r + Text(file));
  RegCloseKey(MakeKey(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Old\\Sub"));
  RegCloseKey(MakeKey(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Old Neighbour"));
  // The same path is made in both views, with a subkey only in the 64-bit one, so the removal has
  // to cope with a key that has children and with one that has none.
  RegCloseKey(MakeKey(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin\\Sub", KEY_WOW64_64KEY));
  RegCloseKey(MakeKey(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin", KEY_WOW64_32KEY));
  HKEY values = MakeKey(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Values");
  // These cover the default value, backslashes inside and at the end of a name, quotes and percent
  // signs. "a\bc" and "keep" get no deletion row later and must survive.
  for (TextView name : {u"", u"a\\b", u"a\\bc", u"trailing\\", u"say \"hi\"", u"100%PATH%", u"keep"})
    SetValue(values, name);
  RegCloseKey(values);
  // A .bat association of the user's own: never the road by which a script runs.
  HKEY planted = MakeKey(HKEY_CURRENT_USER, u"Software\\Classes\\batfile\\shell\\open\\command");
  // If the script were started through the user's .bat association, this command would run in its
  // place and leave planted.txt in the root, which is checked after the run.
  const std::wstring command = L"C:\\windows\\system32\\cmd.exe /c echo planted> " + W(r) + L"\\planted.txt";
  // A null name sets the key's default value, where the shell looks for the command. The size
  // counts bytes and includes the terminator.
  RegSetValueExW(planted, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(planted);

  TStringList bat, reg;
  Text batName, regName;
  model.Init_HelperFile_Batch(bat, batName, u"Main");
  model.Init_HelperFile_Reg(reg, regName, u"Main");
  ASSERT_FALSE(batName.empty());
  for (TextView folder : {u"\\App\\", u"\\100%PATH%\\", u"\\a&b^c!v!\\", u"\\Caf\u00e9\\"})
    model.Batch_Delete_Dir(r + Text(folder), bat);
  for (TextView file : {u"\\Files\\del me.txt", u"\\Files\\100%x%.txt", u"\\Files\\caf\u00e9.txt"})
    model.Batch_Delete_File(r + Text(file), bat);
  // "*.bak" would match "del me.txt.bak"; the unchanged row count shows the pattern was refused
  // when the rows were built, and the file is checked again after the run.
  const int32_t rowsBefore = bat.Count();
  model.Batch_Delete_File(r + u"\\Files\\*.bak", bat);
  EXPECT_EQ(bat.Count(), rowsBefore) << "a pattern gets no rows";
  model.Batch_Delete_Key(u"HKEY_CURRENT_USER\\Software\\SweepnovaRemoval\\Old\\", bat, reg);
  // Given in lower case although the key was made in mixed case: registry names ignore case. The
  // loop adds rows for the key's other spellings, so that both views are covered.
  const Text twin = u"hkey_local_machine\\software\\sweepnovaremoval\\twin\\";
  model.Batch_Delete_Key(twin, bat, reg);
  for (const Text& other : RegistryTwinKeys(twin)) model.Batch_Delete_Key(other, bat, reg);
  for (TextView name : {u"", u"a\\b", u"trailing\\", u"say \"hi\"", u"100%PATH%"})
    model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\SweepnovaRemoval\\Values\\", name, bat, reg);
  // The order matters from here: the registry rows are pruned and saved, the batch then gets the
  // row that imports that file, and only afterwards is the batch itself pruned, given its echo
  // rows, saved and run. A row added after SaveScript would not be in the file that runs.
  ASSERT_FALSE(model.PruneRegRows(reg));
  model.SaveScript(reg, regName);
  model.AddRegImportRow(bat, regName);
  ASSERT_FALSE(model.PruneBatRows(bat));
  model.AddProgressEchoRows(bat);
  model.SaveScript(bat, batName);
  model.RunBatFile(batName, 60000);
  EXPECT_EQ(model.FStats_BatsRun, 1);

  // Not the names outside ASCII: Wine's cmd reads a batch file in the OEM code
  // page whatever "chcp" says, so their rows find nothing there (on Windows the
  // UTF-8 lines read back exactly).
  for (TextView gone : {u"\\App", u"\\100%PATH%", u"\\a&b^c!v!", u"\\Files\\del me.txt", u"\\Files\\100%x%.txt"})
    EXPECT_FALSE(Exists(r + Text(gone))) << TextToUtf8(gone);
  for (TextView kept : {u"\\App Neighbour\\n.txt", u"\\Files\\Sub\\del me.txt", u"\\Files\\del me.txt.bak"})
    EXPECT_TRUE(Exists(r + Text(kept))) << TextToUtf8(kept);
  // Shows that the planted association was not used to start the script.
  EXPECT_FALSE(Exists(r + u"\\planted.txt"));

  EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Old"));
  EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Old Neighbour"));
  EXPECT_FALSE(KeyThere(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin", KEY_WOW64_64KEY));
  EXPECT_FALSE(KeyThere(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin", KEY_WOW64_32KEY));
  for (TextView name : {u"", u"a\\b", u"trailing\\", u"say \"hi\"", u"100%PATH%"})
    EXPECT_FALSE(ValueThere(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Values", name)) << TextToUtf8(name);
  for (TextView name : {u"a\\bc", u"keep"})
    EXPECT_TRUE(ValueThere(HKEY_CURRENT_USER, u"Software\\SweepnovaRemoval\\Values", name)) << TextToUtf8(name);
}

// Covers the deletions made directly by the program, without running a script: a registry key with
// its twin, then one file that is free and one that is in use.
TEST_F(ScriptRunWine, DirectDeletionsTakeBothViewsAndListWhatIsHeld) {
  const Text r(kRoot);
  MakeFolder(r);
  MakeFolder(r + u"\\Held");
  MakeFile(r + u"\\Held\\held.dll");
  MakeFile(r + u"\\Held\\free.txt");
  RegCloseKey(MakeKey(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin\\Sub", KEY_WOW64_64KEY));
  RegCloseKey(MakeKey(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin", KEY_WOW64_32KEY));

  // One call with one spelling has to clear both views, including the subkey in the 64-bit one.
  EXPECT_TRUE(model.DoDeleteKeyAndTwins(u"hkey_local_machine\\software\\sweepnovaremoval\\twin\\"));
  EXPECT_FALSE(KeyThere(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin", KEY_WOW64_64KEY));
  EXPECT_FALSE(KeyThere(HKEY_LOCAL_MACHINE, u"Software\\SweepnovaRemoval\\Twin", KEY_WOW64_32KEY));
  // Only the parent keys are left by now. RegDeleteKeyExW refuses a key that still has subkeys, so
  // these calls can remove nothing but an empty parent.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, L"Software\\SweepnovaRemoval", KEY_WOW64_64KEY, 0);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, L"Software\\SweepnovaRemoval", KEY_WOW64_32KEY, 0);

  // Held open without sharing its deletion, as a running program holds its files.
  HANDLE held = CreateFileW(W(r + u"\\Held\\held.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without a real hold the file could be deleted and the checks below would prove nothing.
  // CreateFileW reports failure with this value, not with null.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TStringList bat;
  // Both deletions run while the handle is open, in the same folder, so the hold is what sets the
  // two files apart.
  model.DeleteFileOrScript(r + u"\\Held\\held.dll", bat);
  model.DeleteFileOrScript(r + u"\\Held\\free.txt", bat);
  // Released before the checks, so that TearDown can delete the folder even if one of them fails.
  CloseHandle(held);
  EXPECT_TRUE(Exists(r + u"\\Held\\held.dll"));
  EXPECT_FALSE(Exists(r + u"\\Held\\free.txt"));
  // Comparing the whole list also shows that the free file was not reported as a failure; it is
  // the single deletion counted below.
  EXPECT_EQ(model.FStats_FS_Fail->Strings(), std::vector<Text>{r + u"\\Held\\held.dll"});
  EXPECT_EQ(bat.Count(), 5);
  EXPECT_EQ(model.FStats_FS_Del, 1);
}

}  // namespace

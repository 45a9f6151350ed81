// The program tables on a real registry (under Wine, the run's prefix): App
// Paths and MUI-cache entries and a key tree put in place by "reg import", as
// installers and Windows leave them.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppModelFake.h"
#include "engine/knowledge/facts/AppPathsTable.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/OtherAppsData.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

// Runs the same lookups against the machine's actual registry and disk. The suite setup writes a
// tiny executable and this text to disk once, then has reg.exe import the text; the tests only
// read what that left behind. Each table test clears its global table and calls the init function
// explicitly, so the answers come from the imported entries. The key-tree test needs no table,
// only an AppModelFake to supply the known program name.
constexpr char kRegFile[] = R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\SweepnovaZentrix.exe]
@="\"C:\\SweepnovaLookup\\Zentrix\\ZENTRIX.EXE\""

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\SweepnovaScript.cmd]
@="C:\\SweepnovaLookup\\Tools\\script.cmd"

[HKEY_CURRENT_USER\Software\Classes\Local Settings\Software\Microsoft\Windows\Shell\MuiCache]
"C:\\SweepnovaLookup\\Zentrix\\ZENTRIX.EXE.FriendlyAppName"="Zentrix Notes 2"
"C:\\SweepnovaLookup\\Zentrix\\ZENTRIX.EXE.ApplicationCompany"="Zentrix Software GmbH."

[HKEY_CURRENT_USER\Software\SweepnovaOtherApps\Deep\l0\l1\l2\l3\l4\l5]

[HKEY_CURRENT_USER\Software\SweepnovaOtherApps\Shallow\l0\l1]
"Note"="plain"

[HKEY_CURRENT_USER\Software\SweepnovaOtherApps\Named\sub]
"Target"="\"C:\\Program Files\\Osprey\\osprey.exe\""
)";

// Exports of version 5.00 are UTF-16LE text with a byte-order mark.
std::string Utf16Le(const std::string& ascii) {
  // Each ASCII character becomes its own byte followed by a zero byte, so "A" is 41 00 and a line
  // feed becomes 0D 00 0A 00. Characters beyond ASCII would come out wrong.
  std::string bytes = "\xff\xfe";
  for (char c : ascii) {
    // The explicit length 2 keeps the zero byte; built from the literal alone, the string would
    // end after "\r".
    if (c == '\n') bytes += std::string("\r\0", 2);
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

class LookupTablesOnWindows : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstalledApps_Init();
    Machine& machine = Current();
    // Creates the parent folder as well, which the .reg file written below needs.
    std::filesystem::create_directories(L"C:\\SweepnovaLookup\\Zentrix");
    // The file has to exist, because a registered executable that is missing from disk gives an
    // empty answer.
    ASSERT_EQ(machine.files().WriteFileBytes(u"C:\\SweepnovaLookup\\Zentrix\\ZENTRIX.EXE", "MZ"), Status::Ok);
    ASSERT_EQ(machine.files().WriteFileBytes(u"C:\\SweepnovaLookup\\lookup.reg", Utf16Le(kRegFile)), Status::Ok);
    std::u16string system;
    ASSERT_EQ(machine.knownFolders().Path(KnownFolder::System32, system), Status::Ok);
    const std::u16string reg = system + u"\\reg.exe";
    // The program path is repeated, in quotes, as the first word of the command line; /reg:64
    // selects the 64-bit registry view.
    StartRequest request{reg, u"\"" + reg + u"\" import C:\\SweepnovaLookup\\lookup.reg /reg:64", u"", true};
    Status status = Status::Failed;
    auto process = machine.processes().Start(request, status);
    ASSERT_NE(process, nullptr);
    // The exit code means something only once the process has ended, so a timeout after 60 seconds
    // stops the setup here.
    ASSERT_EQ(process->Wait(60000), WaitResult::Exited);
    ASSERT_EQ(process->ExitCode(), 0u);
  }
  void SetUp() override { InstalledApps_ClearAll(); }
};

TEST_F(LookupTablesOnWindows, MainExeFromAppPaths) {
  GLOB_AppMainDirToMainExe->Clear();
  InitAppPathsTable();
  EXPECT_EQ(GetMainExeForDir(u"C:\\SweepnovaLookup\\Zentrix"), u"C:\\SweepnovaLookup\\Zentrix\\ZENTRIX.EXE");
  EXPECT_EQ(GetMainExeForDir(u"c:\\sweepnovalookup\\zentrix\\"), u"C:\\SweepnovaLookup\\Zentrix\\ZENTRIX.EXE");
  // The registration for this folder names a .cmd file, and no such file was written either.
  EXPECT_EQ(GetMainExeForDir(u"C:\\SweepnovaLookup\\Tools"), u"");
}

TEST_F(LookupTablesOnWindows, PublisherFromTheUsersMuiCache) {
  GLOB_AppNameToPublisher->Clear();
  InitAppNameToPublisherTable();
  EXPECT_EQ(GetPublisherForAppName(u"Zentrix Notes 2"), u"Zentrix Software GmbH");
  // No entry has this name; it is found through the letters it shares with "Zentrix Notes 2".
  EXPECT_EQ(GetPublisherForAppName(u"Zentrix Notes 9"), u"Zentrix Software GmbH");
  EXPECT_EQ(GetPublisherForAppName(u"7-Zip"), u"Igor Pavlov");
}

TEST_F(LookupTablesOnWindows, OtherProgramsInARealKeyTree) {
  AppModelFake model;
  model.FKnownNames = {u"osprey"};
  const Text root = u"Software\\SweepnovaOtherApps\\";
  const std::vector<Text> none, osprey = {u"Osprey"};
  // The six nested keys l0 to l5 hold no values, so depth alone gives true; Shallow has two levels
  // and one harmless value.
  EXPECT_TRUE(RegKeyHasOtherAppsData(RegRoot::CurrentUser, root + u"Deep", none));
  EXPECT_FALSE(RegKeyHasOtherAppsData(RegRoot::CurrentUser, root + u"Shallow", none));
  EXPECT_TRUE(RegKeyHasOtherAppsData(RegRoot::CurrentUser, root + u"Named", none));
  EXPECT_FALSE(RegKeyHasOtherAppsData(RegRoot::CurrentUser, root + u"Named", osprey));
  EXPECT_FALSE(RegKeyHasOtherAppsData(RegRoot::CurrentUser, root + u"Missing", none));
}

}  // namespace
#endif

/*
 * Checks which uninstall texts, command lines and registry key paths alike, are taken for those of
 * Steam, Chocolatey, NuGet or Big Fish. The first test puts raw texts through the combined answer,
 * and the second puts texts through the four separate checks to see that a mark of one platform is
 * not claimed by another. Both walk a table of rows on a fake machine set up anew for each test.
 */
#include "engine/knowledge/items/PlatformUninstallString.h"

#include "engine/knowledge/EngineFixture.h"
#include "platform/fake/FakeMachine.h"

namespace {

class PlatformUninstallString : public EngineTest {
 protected:
  platform::FakeMachine m;
  // Takes the machine declared above it, so the order of the two members matters: the machine is
  // built first and destroyed last.
  platform::ScopedMachine scoped{m};
};

TEST_F(PlatformUninstallString, ClientsOfThePlatforms) {
  struct Case {
    const char16_t* command;
    bool expected;
  } cases[] = {
      {u"\"%SteamPath%\\steam.exe\" steam://uninstall/440", true},
      {u"steam", true},
      {u"stea", false},
      {u"\"C:\\Program Files (x86)\\Steam\\steam.exe\" -uninstall", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 440", true},
      {u"C:\\ProgramData\\chocolatey\\bin\\choco.exe uninstall foo", true},
      {u"C:\\Tools\\NuGet.exe delete", true},
      {u"\"C:\\Program Files\\bfgclient\\Uninstall.exe\"", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BFG-Mahjong", true},
      {u"\"C:\\Program Files\\Acme\\unins000.exe\"", false},
      {u"\"%SteamPath%\"", true},
      {u"  \"stea\" ", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BFGuard", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BFGC\\", false},
      {u"C:\\Program Files\\Steamroller\\unins000.exe", false},
      {u"xnuget.exe /s", true},
      {u"D:\\A\\BFGCLIENT.EXE", true},
      {u"C:\\Tools\\nuge.exe", false},
      {u"C:\\Games\\Steam", false},
      {u"C:\\Games\\", false},
      {u"C:\\Games\\bfgclient.ex", false},
  };
  // Many rows come in near pairs that fix where a mark ends: `BFG-Mahjong` passes but `BFGuard`
  // does not, `BFGCLIENT.EXE` passes but `bfgclient.ex` does not, and a bare `steam` passes while
  // the folder `C:\Games\Steam` does not.
  for (const Case& c : cases) EXPECT_EQ(IsPlatformUninstallString(c.command), c.expected) << TextToUtf8(c.command);
}

// Each platform's own test, on texts already prepared.
TEST_F(PlatformUninstallString, EachPlatformsMarks) {
  struct Case {
    const char16_t* text;
    // No row sets two of these, and the steamroller row sets none, because there `steam` is just
    // the start of a longer folder name.
    bool steam, chocolatey, nuget, bigFish;
  } cases[] = {
      {u"SteamSetup.exe", true, false, false, false},
      {u"d:\\games\\steam\\steam.exe", true, false, false, false},
      {u"HKEY_CURRENT_USER\\x\\Steam App 10\\", true, false, false, false},
      {u"Chocolatey.Installer", false, true, false, false},
      {u"c:\\programdata\\Chocolatey\\lib\\x", false, true, false, false},
      {u"nuget install", false, false, true, false},
      {u"c:\\tools\\NuGet\\x.exe", false, false, true, false},
      {u"c:\\tools\\nuget.exe", false, false, true, false},
      {u"BigFishGames", false, false, false, true},
      {u"c:\\bfgclient\\x.exe", false, false, false, true},
      {u"c:\\x\\bfgclient.exe", false, false, false, true},
      {u"c:\\BigFishCache\\x", false, false, false, true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BFG-Game\\", false, false,
       false, true},
      {u"c:\\program files\\steamroller\\x.exe", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.text));
    EXPECT_EQ(IsSteamUninstallString(c.text), c.steam);
    EXPECT_EQ(IsChocolateyUninstallString(c.text), c.chocolatey);
    EXPECT_EQ(IsNugetUninstallString(c.text), c.nuget);
    EXPECT_EQ(IsBigFishUninstallString(c.text), c.bigFish);
  }
}

}  // namespace

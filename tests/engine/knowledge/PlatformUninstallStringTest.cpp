#include "engine/knowledge/items/PlatformUninstallString.h"

#include "engine/knowledge/EngineFixture.h"
#include "platform/fake/FakeMachine.h"

namespace {

class PlatformUninstallString : public EngineTest {
 protected:
  platform::FakeMachine m;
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
      {u"C:\\Program Files\\Steamroller\\unins000.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlatformUninstallString(c.command), c.expected) << TextToUtf8(c.command);
}

}  // namespace

/*
 * Checks that the finders for Chocolatey, Steam, PortableApps, Big Fish and NuGet turn traces on a
 * machine into the right entries of the program list. A test first puts files, folders and
 * registry values into the fixture's machine `m`, then runs the passes, then reads GLOB_AppList.
 * Most tests run the passes in the fixed order of RunPlatformPasses; the two about similar game
 * names run the full scan instead. The passes share state through the global lists, so what one
 * pass lists is there for the next, and a second run in the same test starts from what the first
 * one left.
 */
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/discovery/scan/ScanDriver.h"

namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

// Ends in a backslash, so a key's name can be appended directly. It is the path without
// Wow6432Node; a test that needs that part writes the path out itself.
constexpr const char16_t* kUninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Adds to PassTest the user's two data folders, one fixed order of the passes and the builders for
// a Chocolatey installation.
class PlatformFinders : public PassTest {
 protected:
  // The folders are added in lower case with a closing backslash, while the tests create their
  // files below C:\Users\User in mixed case, so a finder must not depend on the case of a path.
  void SetUp() override {
    PassTest::SetUp();
    GLOB_AllUserAppDataDirs->Add(u"c:\\users\\user\\appdata\\local\\");
    GLOB_AllUserAppDataDirs->Add(u"c:\\users\\user\\appdata\\roaming\\");
  }
  // Runs the finders as the scan does, the uninstall pass after the clients and their games.
  static void RunPlatformPasses() {
    // Each client's pass runs directly before the pass for its own packages or games.
    FindApps_Special_Chocolatey_Platform();
    FindApps_Special_Chocolatey_Apps();
    FindApps_Special_Steam_Platform();
    FindApps_Special_Steam_Games();
    FindApps_Special_PortableApps_Platform();
    FindApps_Special_PortableApps_Apps();
    FindApps_Special_BigFish_Platform();
    FindApps_Special_BigFish_Games();
    // Runs when the clients above are already listed, so an entry of a known client or game has to
    // join it. In the Steam test a second listing would raise the expected count of 3.
    FindApps_Registry_Uninstall();
    // The NuGet passes are the exception to the order above: they run after the uninstall entries
    // are read.
    FindApps_Special_Nuget_Platform();
    FindApps_Special_Nuget_Apps();
  }
  // Sets up the machine-wide environment value, the client's executable and a leftover temporary
  // folder. The root comes without a closing backslash, because "\choco.exe" is appended to it.
  // Without the registry value the folder alone must not count as an installation.
  void AddChocolatey(TextView root) {
    m.reg.SetValue(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                   RegValue::Sz(u"ChocolateyInstall", Text(root), platform::RegType::ExpandSz));
    m.fs.AddFile(Text(root) + u"\\choco.exe", "MZ");
    m.fs.AddFolder(u"C:\\Users\\User\\AppData\\Local\\Temp\\chocolatey");
  }
  // Creates lib\id\tools and lib\id\id.nuspec. The lib path must end in a backslash. The id,
  // version and authors go into the XML unescaped, so a caller has to pass "Tom &amp; Jerry" for
  // the publisher "Tom & Jerry".
  void AddPackage(TextView lib, TextView id, TextView version, TextView authors) {
    const Text folder = Text(lib) + Text(id) + u"\\";
    m.fs.AddFolder(folder + u"tools");
    const std::string nuspec = "<?xml version=\"1.0\"?><package><metadata><id>" + TextToUtf8(id) + "</id><version>" +
                               TextToUtf8(version) + "</version><authors>" + TextToUtf8(authors) +
                               "</authors></metadata></package>";
    m.fs.AddFile(folder + Text(id) + u".nuspec", nuspec);
  }
};

// One expected program. The name finds it in the list through FastSameText; type and publisher
// must then be equal, the publisher character for character.
struct TFound {
  const char16_t* FName;
  TAppType FType;
  const char16_t* FPublisher;
};

// Requires each given name exactly once in the list. Programs beyond the given ones go unnoticed
// here, so tests that forbid extras also check the size of GLOB_AppList.
void ExpectFound(PassTest& test, std::initializer_list<TFound> found) {
  for (const TFound& f : found) {
    SCOPED_TRACE(TextToUtf8(f.FName));
    // Collects every match instead of stopping at the first, so that a program listed twice fails
    // the count below.
    const std::vector<TApp*> apps = [&] {
      std::vector<TApp*> a;
      for (auto& [id, app] : *GLOB_AppList)
        if (app && FastSameText(app->Name(), f.FName)) a.push_back(app.get());
      return a;
    }();
    // Must be an ASSERT, since apps[0] does not exist when nothing matched. It leaves only this
    // helper: the remaining names go unchecked, but the calling test runs on.
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]->AppType(), f.FType);
    EXPECT_EQ(apps[0]->Publisher(), f.FPublisher);
  }
}

TEST_F(PlatformFinders, ChocolateyClientAndPackages) {
  AddChocolatey(u"C:\\ProgramData\\chocolatey");
  const Text lib = u"C:\\ProgramData\\chocolatey\\lib\\";
  AddPackage(lib, u"notepadplusplus", u"8.6.2", u"Don Ho");
  AddPackage(lib, u"7zip.install", u"23.1.0", u"Igor Pavlov");
  // These folders lie beside the packages but hold no nuspec. The one called chocolatey is the
  // client's own, so the name may appear once only, for the client.
  m.fs.AddFolder(lib + u".chocolatey");
  m.fs.AddFolder(lib + u"chocolatey");
  m.fs.AddFolder(lib + u"bad&name");  // would reach the command the removal runs
  // The package's own uninstall entry joins it.
  m.reg.CreateKey(RegRoot::LocalMachine, Text(kUninstall) + u"7-Zip");
  // The display name begins with the whole package id and goes on with a version, which is written
  // differently from the package's own 23.1.0.
  m.reg.SetValue(RegRoot::LocalMachine, Text(kUninstall) + u"7-Zip", RegValue::Sz(u"DisplayName", u"7zip.install 23.01"));
  RunPlatformPasses();
  ExpectFound(*this, {{u"Chocolatey", TAppType::appChocolateyPlatform, u"Chocolatey Software"},
                      {u"notepadplusplus", TAppType::appChocolateyApp, u"Don Ho"}});
  // The environment value was written without a closing backslash; the global folder is expected
  // with one.
  EXPECT_EQ(GLOB_ChocolateyInstallDir, u"C:\\ProgramData\\chocolatey\\");
  TApp* client = OneApp(u"Chocolatey");
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(FastSameText(client->MainExeFile(), u"C:\\ProgramData\\chocolatey\\choco.exe"));
  TApp* npp = OneApp(u"notepadplusplus");
  ASSERT_NE(npp, nullptr);
  // The command is built from the package id, and -y answers Chocolatey's prompts so that the
  // removal does not stop to ask.
  EXPECT_TRUE(FastSameText(npp->UninstalString(), u"Choco uninstall notepadplusplus -y")) << TextToUtf8(npp->UninstalString());
  EXPECT_EQ(npp->Version(), u"8.6.2");
  EXPECT_TRUE(AppsNamed(u".chocolatey").empty());
  EXPECT_TRUE(AppsNamed(u"chocolatey").size() == 1u) << "the client only";
  // Goes through the whole list and not just the packages, because the folder bad&name could also
  // have reached a command under another program's name.
  for (auto& [id, app] : *GLOB_AppList)
    EXPECT_FALSE(app->UninstalString().find(u'&') != Text::npos) << TextToUtf8(app->Name());
}

// Dots, hyphens, underscores and digits are part of real ids and pass unchanged. Any text with a
// character that the command line treats specially gives an empty command, not an escaped one; so
// does an empty id.
TEST_F(PlatformFinders, ChocolateyCommandsOnlyFromPackageIds) {
  EXPECT_EQ(ChocolateyUninstallCommand(u"git.install"), u"Choco uninstall git.install -y");
  EXPECT_EQ(ChocolateyUninstallCommand(u"vs_code-1"), u"Choco uninstall vs_code-1 -y");
  // For instance & and | would start a second command, a pair of % would expand a variable, and a
  // space or a line break would end the id early.
  for (const char16_t* bad : {u"", u"a&b", u"a|b", u"a\"b", u"%PATH%", u"a b", u"a^b", u"a\r\nb"})
    EXPECT_EQ(ChocolateyUninstallCommand(bad), u"") << TextToUtf8(bad);
}

// Any user may create "chocolatey\lib" in ProgramData: only the folder the
// machine's own settings name holds packages.
TEST_F(PlatformFinders, PackagesOnlyWhereTheMachinesSettingsPutChocolatey) {
  // The folder is at Chocolatey's usual place and its package is complete, but no
  // ChocolateyInstall value names it, so neither client nor package may be listed.
  AddPackage(u"C:\\ProgramData\\chocolatey\\lib\\", u"sumatrapdf", u"3.5.2", u"Krzysztof Kowalczyk");
  RunPlatformPasses();
  EXPECT_TRUE(AppsNamed(u"Chocolatey").empty());
  EXPECT_TRUE(AppsNamed(u"sumatrapdf").empty());

  // Now the setting names a folder on D:. The folder on C: is still there with the same package,
  // so finding exactly one sumatrapdf also shows that C: adds no second one.
  m.folders.folders[platform::KnownFolder::ProgramData] = u"D:\\ProgramData";
  AddChocolatey(u"D:\\ProgramData\\chocolatey");
  AddPackage(u"D:\\ProgramData\\chocolatey\\lib\\", u"sumatrapdf", u"3.5.2", u"Krzysztof Kowalczyk");
  RunPlatformPasses();
  ExpectFound(*this, {{u"sumatrapdf", TAppType::appChocolateyApp, u"Krzysztof Kowalczyk"}});
}

// Each uninstall entry belongs to the package whose whole id it carries, else
// to its own program; a crafted id takes nothing.
TEST_F(PlatformFinders, ChocolateyPackagesTakeOnlyTheirOwnEntries) {
  AddChocolatey(u"C:\\ProgramData\\chocolatey");
  const Text lib = u"C:\\ProgramData\\chocolatey\\lib\\";
  // The ids overlap on purpose: git begins "GitHub Desktop", and python begins both python3 and
  // "Python Launcher". Matching by a common beginning would hand entries to the wrong package.
  AddPackage(lib, u"git", u"2.43.0", u"The Git Development Community");
  AddPackage(lib, u"python", u"3.12.1", u"Python Software Foundation");
  AddPackage(lib, u"python3", u"3.12.1", u"Python Software Foundation");
  AddPackage(lib, u"java", u"8.0.401", u"Oracle");
  // Written first with its proper id; the next statement writes the same nuspec path again with
  // the id Microsoft, so that folder name and content disagree.
  AddPackage(lib, u"officetool", u"1.0", u"Tom &amp; Jerry");
  // The crafted package: its folder's nuspec says its id is "Microsoft".
  m.fs.AddFile(lib + u"officetool\\officetool.nuspec",
               "<package><metadata><id>Microsoft</id><authors>Tom &amp; Jerry</authors></metadata></package>");
  // The executables named by the uninstall commands below. Java's command runs MsiExec and the
  // Python 3.12 entry has an empty command, so those two need no file here.
  for (const char16_t* file : {u"C:\\Users\\User\\AppData\\Local\\GitHubDesktop\\Update.exe",
                               u"C:\\Program Files\\Microsoft Office\\root\\Office16\\setup.exe",
                               u"C:\\Program Files\\Git\\unins000.exe", u"C:\\Program Files\\Python Launcher\\uninst.exe"})
    m.fs.AddFile(file, "MZ");
  // Each case is one uninstall entry with the listed name of the program that must hold its key.
  // "Python 3.12" goes to python and not to python3, while "Python Launcher" stays a program of
  // its own although it contains the word and has the same publisher.
  const struct {
    RegRoot FRoot;
    const char16_t* FKey;
    const char16_t* FName;
    const char16_t* FPublisher;
    const char16_t* FCommand;
    const char16_t* FOwner;  // none: Windows' own data, which no package takes
  } cases[] = {
      {RegRoot::CurrentUser, u"GitHubDesktop", u"GitHub Desktop", u"GitHub, Inc.",
       u"C:\\Users\\User\\AppData\\Local\\GitHubDesktop\\Update.exe --uninstall", u"GitHub Desktop"},
      {RegRoot::LocalMachine, u"Git_is1", u"Git", u"The Git Development Community",
       u"\"C:\\Program Files\\Git\\unins000.exe\"", u"git"},
      {RegRoot::LocalMachine, u"{1B6C5E7A}", u"Python Launcher", u"Python Software Foundation",
       u"\"C:\\Program Files\\Python Launcher\\uninst.exe\"", u"Python Launcher"},
      {RegRoot::LocalMachine, u"{2C7D6F8B}", u"Python 3.12", u"Python Software Foundation", u"", u"python"},
      {RegRoot::LocalMachine, u"{26A24AE4-039D-4CA4-87B4-2F32180401F0}", u"Java 8 Update 401", u"Oracle Corporation",
       u"MsiExec.exe /X{26A24AE4-039D-4CA4-87B4-2F32180401F0}", u"java"},
      {RegRoot::LocalMachine, u"Office16.PROPLUS", u"Microsoft Office Professional Plus 2016", u"Microsoft Corporation",
       u"\"C:\\Program Files\\Microsoft Office\\root\\Office16\\setup.exe\" /uninstall", nullptr},
  };
  for (const auto& c : cases)
    AddKey(c.FRoot, Text(kUninstall) + c.FKey,
           {{u"DisplayName", c.FName}, {u"Publisher", c.FPublisher}, {u"UninstallString", c.FCommand}});
  RunPlatformPasses();
  for (const auto& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FKey));
    // The form in which a program holds a registry key: root name, path and a closing backslash,
    // as in HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\GitHubDesktop\.
    const Text item = Text(c.FRoot == RegRoot::CurrentUser ? u"HKEY_CURRENT_USER\\" : u"HKEY_LOCAL_MACHINE\\") +
                      kUninstall + c.FKey + u"\\";
    EXPECT_LE(OwnersOf(item), 1u);
    // For an entry without an expected owner it is left open whether some program holds the key;
    // it only must not be the package whose nuspec claims the id Microsoft.
    if (c.FOwner == nullptr) {
      EXPECT_FALSE(OneApp(u"officetool")->HasData(item, 0));
      continue;
    }
    EXPECT_EQ(OwnersOf(item), 1u);
    TApp* owner = OneApp(c.FOwner);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->HasData(item, 0));
  }
  // Taking an entry must not replace the package's command: git holds an entry that names
  // unins000.exe and is still removed through Chocolatey. python3, which receives no entry here,
  // has its command as well.
  for (const char16_t* id : {u"git", u"python", u"python3", u"java"}) {
    TApp* package = OneApp(id);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->UninstalString(), u"Choco uninstall " + Text(id) + u" -y");
  }
  TApp* crafted = OneApp(u"officetool");
  ASSERT_NE(crafted, nullptr);
  EXPECT_EQ(crafted->Publisher(), u"Tom & Jerry");
  // The claimed id must not bring in the program's folder either, even though the Office entry's
  // name, publisher and path all contain that word.
  EXPECT_FALSE(crafted->HasData(u"c:\\program files\\microsoft office\\root\\office16\\", 0));
}

TEST_F(PlatformFinders, SteamClientAndGamesListedOnce) {
  const Text steam = u"C:\\Program Files (x86)\\Steam\\";
  m.fs.AddFile(steam + u"steam.exe", "MZ");
  m.fs.AddFile(steam + u"uninstall.exe", "MZ");
  // The client's key is in the 32-bit part of the registry, unlike the game's key below, so both
  // places have to be read.
  const Text clientKey = u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam";
  AddKey(RegRoot::LocalMachine, clientKey, {{u"DisplayName", u"Steam"}, {u"DisplayIcon", u"C:\\Program Files (x86)\\Steam\\steam.exe"},
                             {u"UninstallString", u"\"C:\\Program Files (x86)\\Steam\\uninstall.exe\""}});
  // A game by its "Steam App" key, and again by its folder; a second only by its folder.
  const Text gameKey = Text(kUninstall) + u"Steam App 220";
  // InstallLocation has no closing backslash, yet it must be recognised as the folder found under
  // steamapps\common, or the game would be listed twice. The publisher comes from this key; Portal
  // Maze has no key and is expected with an empty one.
  AddKey(RegRoot::LocalMachine, gameKey, {{u"DisplayName", u"Half Orbit 2"}, {u"Publisher", u"Orbit Studios"},
                             {u"InstallLocation", u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Half Orbit 2"},
                             {u"UninstallString", u"\"C:\\Program Files (x86)\\Steam\\steam.exe\" steam://uninstall/220"}});
  m.fs.AddFile(steam + u"steamapps\\common\\Half Orbit 2\\orbit.exe", "MZ");
  m.fs.AddFile(steam + u"steamapps\\common\\Portal Maze\\maze.exe", "MZ");
  // Both are folders of Steam itself among the games and must not be listed as games.
  m.fs.AddFolder(steam + u"steamapps\\common\\Steamworks Shared");
  m.fs.AddFolder(steam + u"steamapps\\common\\SteamVR");
  RunPlatformPasses();
  ExpectFound(*this, {{u"Steam", TAppType::appSteamPlatform, u"Valve Corporation"},
                      {u"Half Orbit 2", TAppType::appSteamGame, u"Orbit Studios"},
                      {u"Portal Maze", TAppType::appSteamGame, u""}});
  EXPECT_TRUE(AppsNamed(u"Steamworks Shared").empty());
  EXPECT_TRUE(AppsNamed(u"SteamVR").empty());
  // Client and two games: the uninstall pass has listed none of them again.
  EXPECT_EQ(GLOB_AppList->size(), 3u);
  TApp* client = OneApp(u"Steam");
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(FastSameText(client->MainAppDir(), steam));
}

// Games whose names share only their first word stay apart, each with its own
// folder, in any order and from any library folder.
TEST_F(PlatformFinders, SteamGamesSharingAFirstWordStayApart) {
  struct TGame {
    const char16_t* FName;
    const char16_t* FFolder;
    bool FKeyed;  // by its "Steam App" uninstall key; else only by its folder
  };
  // The games lie in three different library folders. The one on D: is named only by its key's
  // InstallLocation, the one without a key only by its folder on C:.
  const TGame games[] = {
      {u"Zorbweigh Harbor", u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Zorbweigh Harbor\\", true},
      {u"Zorbweigh Meadow", u"C:\\Program Files\\Steam\\steamapps\\common\\Zorbweigh Meadow\\", false},
      {u"Zorbweigh Tides", u"D:\\SteamLibrary\\steamapps\\common\\Zorbweigh Tides\\", true},
  };
  // Positions in games, in the order of creation. With {2, 1, 0} Tides gets the key "Steam App
  // 400", Meadow gets none and Harbor gets 401.
  const std::vector<std::vector<size_t>> orders = {{0, 1}, {1, 0}, {0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
  for (const std::vector<size_t>& order : orders) {
    SCOPED_TRACE(testing::PrintToString(order));
    // Gives every order a fresh machine and fresh global lists; otherwise the games of the
    // previous order would be counted again. The calls stay paired, as the framework has already
    // run SetUp and runs TearDown once more at the end.
    TearDown();
    SetUp();
    int32_t appId = 400;
    for (size_t i : order) {
      m.fs.AddFile(Text(games[i].FFolder) + u"game.exe", "MZ");
      if (games[i].FKeyed)
        AddKey(RegRoot::LocalMachine, Text(kUninstall) + u"Steam App " + IntToStr(appId++),
               {{u"DisplayName", games[i].FName}, {u"InstallLocation", games[i].FFolder}});
    }
    // Runs the full scan, so that the steps after the finders also get the chance to merge the
    // games wrongly.
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    size_t gameCount = 0;
    // The conditional covers the whole test before it, so a null entry adds 0. Counting by type
    // shows a game that was merged into another as well as one listed twice.
    for (auto& [id, app] : *GLOB_AppList) gameCount += app && app->AppType() == TAppType::appSteamGame ? 1 : 0;
    EXPECT_EQ(gameCount, order.size());
    for (size_t i : order) {
      SCOPED_TRACE(TextToUtf8(games[i].FName));
      TApp* game = OneApp(games[i].FName);
      ASSERT_NE(game, nullptr);
      EXPECT_TRUE(FastSameText(game->MainAppDir(), games[i].FFolder)) << TextToUtf8(game->MainAppDir());
      for (size_t j : order)
        if (j != i) {
          EXPECT_FALSE(game->HasData(games[j].FFolder, 0)) << TextToUtf8(games[j].FFolder);
        }
    }
  }
}

// A sequel's name without its number is the first game's name: the first
// game, found by its folder only, is still a game of its own, and neither its
// folder nor its desktop link goes to the sequel.
TEST_F(PlatformFinders, ASequelTakesNeitherTheFirstGamesFolderNorItsLink) {
  const Text library = u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\";
  // The link files hold a section header but no address, so only a link's file name can tell which
  // game it belongs to.
  for (const char16_t* game : {u"Half Orbit", u"Half Orbit 2"}) {
    m.fs.AddFile(library + game + u"\\orbit.exe", "MZ");
    m.fs.AddFile(u"C:\\Users\\User\\Desktop\\" + Text(game) + u".url", "[InternetShortcut]");
  }
  // Only the sequel has an uninstall key. "Half Orbit" must be found by its folder, although its
  // name is the beginning of a name already known.
  AddKey(RegRoot::LocalMachine, Text(kUninstall) + u"Steam App 220",
         {{u"DisplayName", u"Half Orbit 2"}, {u"InstallLocation", (library + u"Half Orbit 2").c_str()}});
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  for (const char16_t* game : {u"Half Orbit", u"Half Orbit 2"}) {
    SCOPED_TRACE(TextToUtf8(game));
    // Checks folder and link of both games: each has one owner, and that owner is the game of
    // exactly this name.
    for (const Text& item : {library + game + u"\\", u"C:\\Users\\User\\Desktop\\" + Text(game) + u".url"}) {
      EXPECT_EQ(OwnersOf(item), 1u) << TextToUtf8(item);
      const std::vector<TApp*> apps = AppsNamed(game);
      ASSERT_EQ(apps.size(), 1u);
      EXPECT_TRUE(apps[0]->HasData(item, 0)) << TextToUtf8(item);
    }
  }
}

TEST_F(PlatformFinders, BigFishClientAndGames) {
  const Text client = u"C:\\Program Files (x86)\\bfgclient\\";
  m.fs.AddFile(client + u"bfgclient.exe", "MZ");
  m.fs.AddFile(client + u"Uninstall.exe", "MZ");
  m.fs.AddFolder(u"C:\\BigFishCache");
  m.fs.AddFolder(u"C:\\Users\\User\\AppData\\Local\\bfgclient");
  const Text clientKey = Text(kUninstall) + u"BFGC";
  // The key says "Big Fish Games", but the client is expected as "Big Fish: Game Manager"; the
  // finder replaces the name and supplies a publisher the key lacks.
  AddKey(RegRoot::LocalMachine, clientKey, {{u"DisplayName", u"Big Fish Games"}, {u"DisplayIcon", u"C:\\Program Files (x86)\\bfgclient\\bfgclient.exe"},
                             {u"InstallLocation", u"C:\\Program Files (x86)\\bfgclient"},
                             {u"UninstallString", u"C:\\Program Files (x86)\\bfgclient\\Uninstall.exe"}});
  const Text gameKey = Text(kUninstall) + u"BFG-Mystery Manor";
  // The command runs the client's executable, which must not make the entry part of the client: it
  // is still a game with its own folder.
  AddKey(RegRoot::LocalMachine, gameKey, {{u"DisplayName", u"Mystery Manor"},
                             {u"InstallLocation", u"C:\\Program Files (x86)\\Mystery Manor"},
                             {u"UninstallString", u"\"C:\\Program Files (x86)\\bfgclient\\bfgclient.exe\" -uninstall"}});
  // LaunchGame.bfg marks the folder of a game. Mystery Manor has both key and file and is listed
  // once; Mahjong Garden has no key and gets its name from its folder.
  m.fs.AddFile(u"C:\\Program Files (x86)\\Mystery Manor\\LaunchGame.bfg", "x");
  m.fs.AddFile(u"C:\\Program Files\\Mahjong Garden\\LaunchGame.bfg", "x");
  RunPlatformPasses();
  ExpectFound(*this, {{u"Big Fish: Game Manager", TAppType::appBigFishPlatform, u"Big Fish Games inc"},
                      {u"Mystery Manor", TAppType::appBigFishGame, u"Big Fish Games inc"},
                      {u"mahjong garden", TAppType::appBigFishGame, u"Big Fish Games inc"}});
  EXPECT_EQ(GLOB_AppList->size(), 3u);
  TApp* platform = OneApp(u"Big Fish: Game Manager");
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->HasData(u"c:\\bigfishcache\\", 0));
}

TEST_F(PlatformFinders, NugetClientAndPackages) {
  m.fs.AddFile(u"C:\\Tools\\NuGet\\nuget.exe", "MZ");
  m.reg.CreateKey(RegRoot::ClassesRoot, u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache");
  // The value's name is the executable's full path followed by ".FriendlyAppName". No uninstall
  // entry exists in this test, so this is the only registry trace that leads to nuget.exe.
  m.reg.SetValue(RegRoot::ClassesRoot, u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache",
                 RegValue::Sz(u"C:\\Tools\\NuGet\\nuget.exe.FriendlyAppName", u"NuGet"));
  const Text packages = u"C:\\Users\\User\\AppData\\Local\\nuget\\";
  // A package needs a folder and a .nupkg of the same name, with a signature file beside them. The
  // contents are dummies, so "Humanizer.2.14.1" itself has to yield the name Humanizer and the
  // version 2.14.1.
  m.fs.AddFile(packages + u"Humanizer.2.14.1\\Humanizer.2.14.1.nupkg", "PK");
  m.fs.AddFile(packages + u"Humanizer.2.14.1\\.signature.p7s", "sig");
  m.fs.AddFile(packages + u"Unsigned.Lib.1.0.0\\Unsigned.Lib.1.0.0.nupkg", "PK");
  // Signed, but the package file is not named after its folder, so it must not be listed.
  m.fs.AddFile(packages + u"Other.Folder\\Serilog.3.1.1.nupkg", "PK");
  m.fs.AddFile(packages + u"Other.Folder\\.signature.p7s", "sig");
  RunPlatformPasses();
  ExpectFound(*this, {{u"NuGet", TAppType::appNugetPlatform, u"Microsoft Corporation"},
                      {u"Humanizer", TAppType::appNugetApp, u""}});
  TApp* json = OneApp(u"Humanizer");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->Version(), u"2.14.1");
  EXPECT_EQ(GLOB_AppList->size(), 2u) << "unsigned packages and foreign folders are no packages";
}

TEST_F(PlatformFinders, PortableAppsPlatformAndItsApps) {
  // The platform is put on two drives, yet only one folder can become
  // GLOB_PortableAppsPlatformDir.
  for (const char16_t* root : {u"C:\\", u"E:\\"}) {
    const Text dir = Text(root) + u"PortableApps\\" + Text(kPortablePlatformFolder) + u"\\";
    m.fs.AddFile(dir + u"PortableAppsPlatform.exe", "MZ");
  }
  GLOB_AllAppMainDirs->Add(u"e:\\");
  const Text apps = u"C:\\PortableApps\\";
  m.fs.AddFile(apps + u"GimpPortable\\GimpPortable.exe", "MZ");
  // The publisher is expected only up to the comma, "The GIMP Team", and the name without its word
  // Portable.
  m.fs.AddFile(apps + u"GimpPortable\\App\\AppInfo\\appinfo.ini",
               "[Format]\r\nType=PortableAppsFormat\r\n[Details]\r\nName=GIMP Portable\r\nPublisher=The GIMP Team, "
               "Packager\r\n[Version]\r\nDisplayVersion=2.10.36\r\n");
  // Neither folder is an app: NoExe has no executable of its own name, and App has one but neither
  // an appinfo.ini nor Portable in its name.
  m.fs.AddFile(apps + u"NoExe\\other.exe", "MZ");
  m.fs.AddFile(apps + u"App\\App.exe", "MZ");
  RunPlatformPasses();
  // TFound takes plain pointers, so both constants must end in a null character.
  ExpectFound(*this, {{kPortablePlatformProduct.data(), TAppType::appPortAppsComPlatform, kPortablePlatformPublisher.data()},
                      {u"Gimp", TAppType::appPortAppsComApp, u"The GIMP Team"}});
  EXPECT_EQ(GLOB_PortableAppsPlatformDir, u"c:\\PortableApps\\") << "the first root wins";
  TApp* gimp = OneApp(u"Gimp");
  ASSERT_NE(gimp, nullptr);
  EXPECT_EQ(gimp->Version(), u"2.10.36");
  EXPECT_TRUE(FastSameText(gimp->MainExeFile(), apps + u"GimpPortable\\GimpPortable.exe"));
  EXPECT_EQ(GLOB_AppList->size(), 2u);
}

}  // namespace

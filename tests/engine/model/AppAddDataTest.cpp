// Items proposed to programs: which are taken, how they are listed, and what
// they reveal about the program.
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/KnownExeDirs.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/model/ModelDataFixture.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

class AppAddData : public ModelDataTest {
 protected:
  static constexpr TextView kCaller = u"test";
};

TEST_F(AppAddData, ShortAndMalformedItemsAreRefused) {
  m.reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Acme\\Tool", RegValue::Sz(u"v", u"1"));
  const auto app = MakeApp(u"Acme Tool");
  EXPECT_FALSE(app->CanAddData(u"c:\\a", kCaller, false)) << "4 characters";
  EXPECT_FALSE(app->CanAddData(u"%APPDATA%\\Acme Tool\\", kCaller, false));
  EXPECT_FALSE(app->AddData(u"c:\\acme tool", TPathType::ptNotSet, kCaller, true)) << "one backslash";
  EXPECT_FALSE(app->AddData(u"hkey_local_machine\\software\\acme\\tool\\ :", TPathType::ptNotSet, kCaller, true));
  EXPECT_FALSE(app->AddData(u"hkey_local_machine\\software\\acme\\tool\\ : ", TPathType::ptNotSet, kCaller, true));
  EXPECT_TRUE(app->AddData(u"hkey_local_machine\\software\\acme\\tool\\ : v", TPathType::ptNotSet, kCaller, true));
  EXPECT_EQ(app->RegEntries().Strings(), std::vector<Text>{u"hkey_local_machine\\software\\acme\\tool\\ : v"});
}

TEST_F(AppAddData, ItemsAreListedInTheFormOfWhatExists) {
  m.fs.AddFolder(u"C:\\Tools\\Acme Tool\\Data");
  m.fs.AddFile(u"C:\\Tools\\Acme Tool\\tool.ini", "x");
  const auto app = MakeApp(u"Acme Tool");
  EXPECT_TRUE(app->AddData(u"C:\\Tools\\Acme Tool\\Data", TPathType::ptNotSet, u"step-a", true));
  EXPECT_TRUE(app->AddData(u"C:\\Tools\\Acme Tool\\tool.ini", TPathType::ptNotSet, u"step-b", true));
  EXPECT_TRUE(app->AddData(u"C:\\Tools\\Acme Tool\\gone.txt", TPathType::ptNotSet, u"step-c", true));
  EXPECT_EQ(app->Dirs().Strings(), std::vector<Text>{u"c:\\tools\\acme tool\\data\\"});
  EXPECT_EQ(app->Files().Strings(), std::vector<Text>{u"c:\\tools\\acme tool\\tool.ini"});
  EXPECT_EQ(app->GetDataSource(u"C:\\Tools\\Acme Tool\\gone.txt"), u"step-c") << "recorded though not listed";
  EXPECT_TRUE(KnownExeDirs().IndexOf(u"c:\\tools\\acme tool\\") >= 0);
  EXPECT_TRUE(GLOB_AllAddedParentPaths->Exists(u"c:\\tools\\acme tool\\")) << "the folder's ancestors";
}

TEST_F(AppAddData, RegistryItemsAreListedOnlyWhenTheyExist) {
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Acme\\Tool");
  const auto app = MakeApp(u"Acme Tool");
  EXPECT_TRUE(app->AddData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Tool\\", TPathType::ptRegKey, kCaller, true));
  EXPECT_TRUE(app->AddData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Phantom\\", TPathType::ptRegKey, kCaller, true));
  EXPECT_TRUE(
      app->AddData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Tool\\ : Missing", TPathType::ptRegEntry, kCaller, true));
  EXPECT_EQ(app->RegKeys().Strings(), std::vector<Text>{u"hkey_local_machine\\software\\acme\\tool\\"});
  EXPECT_TRUE(app->RegEntries().Empty());
  EXPECT_TRUE(app->HasData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Phantom\\", 0)) << "still a known source";
}

TEST_F(AppAddData, AProgramFolderItemRevealsMainFolderAndExecutable) {
  m.fs.AddFile(u"C:\\Program Files\\Foo\\Foo.exe", "MZ");
  const auto app = MakeApp(u"Foo");
  EXPECT_TRUE(app->AddData(u"c:\\program files\\foo\\foo.exe", TPathType::ptNotSet, kCaller, false));
  EXPECT_TRUE(FastSameText(app->MainAppDir(), u"c:\\program files\\foo\\")) << TextToUtf8(app->MainAppDir());
  EXPECT_TRUE(FastSameText(app->MainExeFile(), u"c:\\program files\\foo\\foo.exe")) << TextToUtf8(app->MainExeFile());
  EXPECT_GE(app->Dirs().IndexOf(u"c:\\program files\\foo\\"), 0);
}

TEST_F(AppAddData, UninstallKeyAndInstallerProductCode) {
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AcmeTool");
  const auto app = MakeApp(u"Acme Tool");
  app->AddData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AcmeTool\\",
               TPathType::ptRegKey, kCaller, true);
  EXPECT_EQ(app->UninstallKey(), u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AcmeTool\\");
  app->AddData(u"HKEY_CLASSES_ROOT\\Installer\\Products\\4A1B2C3D4E5F60718293A4B5C6D7E8F9\\", TPathType::ptRegKey,
               kCaller, true);
  EXPECT_EQ(app->InstallerProductID(), u"4A1B2C3D4E5F60718293A4B5C6D7E8F9");
}

TEST_F(AppAddData, PlatformChildrenDoNotTakeThePlatformsOwnFiles) {
  const auto game = MakeApp(u"Portal Game");
  game->SetAppType(TAppType::appSteamGame, kCaller);
  EXPECT_FALSE(game->AddData(u"c:\\program files (x86)\\steam\\steam.exe", TPathType::ptNotSet, kCaller, true));
  EXPECT_FALSE(game->AddData(u"c:\\program files (x86)\\Steam\\", TPathType::ptNotSet, kCaller, true));
  EXPECT_TRUE(game->AddData(u"c:\\program files (x86)\\steam\\steamapps\\common\\portal\\", TPathType::ptNotSet,
                            kCaller, true));
}

TEST_F(AppAddData, AnotherProgramFolderNeedsTheOwnName) {
  m.fs.AddFolder(u"C:\\Program Files\\Zentrivo");
  const auto app = MakeApp(u"Zentrivo", u"Korvanisoft");
  ASSERT_TRUE(app->AddData(u"c:\\program files\\zentrivo\\", TPathType::ptDir, kCaller, true));
  EXPECT_TRUE(app->CanAddData(u"c:\\program files\\zentrivo\\x.dll", kCaller, false));
  EXPECT_TRUE(app->CanAddData(u"c:\\program files\\zentrivo tools\\x.dll", kCaller, false));
  EXPECT_FALSE(app->CanAddData(u"c:\\program files\\other\\x.dll", kCaller, false));
  EXPECT_TRUE(app->CanAddData(u"c:\\program files\\other\\zentrivo\\x.dll", kCaller, false));
  EXPECT_FALSE(app->CanAddData(u"c:\\program files\\other\\korvanisoft\\x.dll", kCaller, false));
  EXPECT_EQ(app->Publisher(), u"Korvanisoft");
  EXPECT_EQ(app->PublisherEx(), u"Korvanisoft");
  EXPECT_TRUE(app->CanAddData(u"c:\\program files\\other\\korvanisoft\\x.dll", kCaller, true))
      << "in potential mode the publisher suffices";
}

// Two programs whose folders share a start: each item goes to its owner or to neither.
TEST_F(AppAddData, OverlappingProgramFoldersKeepTheirItemsApart) {
  const auto tool = MakeApp(u"Quill");
  const auto toolbox = MakeApp(u"Quillbox");
  ASSERT_TRUE(tool->AddData(u"c:\\program files\\quill\\", TPathType::ptDir, kCaller, true));
  ASSERT_TRUE(toolbox->AddData(u"c:\\program files\\quillbox\\", TPathType::ptDir, kCaller, true));
  struct Case {
    const char16_t* item;
    bool tool, toolbox;
  } cases[] = {
      {u"c:\\program files\\quill\\quill.dll", true, false},
      {u"c:\\program files\\quill\\data\\", true, false},
      {u"c:\\program files\\quillbox\\quillbox.dll", false, true},
      {u"c:\\program files\\quillbox\\data\\", false, true},
      {u"c:\\program files\\common files\\quillbox\\shared.dll", false, true},
      {u"c:\\program files (x86)\\quill\\quill.exe", true, false},
      {u"c:\\program files\\editor\\editor.dll", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.item));
    EXPECT_EQ(tool->AddData(c.item, TPathType::ptNotSet, kCaller, false), c.tool);
    EXPECT_EQ(toolbox->AddData(c.item, TPathType::ptNotSet, kCaller, false), c.toolbox);
  }
}

// Two programs of one maker, each in its folder inside the maker's: the
// maker's folder, a candidate of both, never hands one what lies in the
// other's folder, nor a shortcut into it, as data or as potential data.
TEST_F(AppAddData, AMakersFolderNeverHandsOneProgramWhatLiesInAnothersFolder) {
  const Text maker = u"c:\\program files\\sweepnova e2e vendor\\";
  const Text link32 = u"c:\\users\\public\\desktop\\e2e app 32.lnk";
  for (const char16_t* file : {u"e2e app 32\\e2eapp.exe", u"e2e app 64\\e2eapp.exe", u"readme.txt"})
    m.fs.AddFile(maker + file, "MZ");
  m.fs.AddFolder(u"C:\\Users\\Public\\Desktop");
  ASSERT_EQ(m.links.Write(link32, platform::ShellLinkInfo{maker + u"e2e app 32\\e2eapp.exe", u"", u""}),
            platform::Status::Ok);
  const auto app32 = MakeApp(u"Sweepnova E2E App 32", u"Sweepnova E2E Vendor");
  const auto app64 = MakeApp(u"Sweepnova E2E App 64", u"Sweepnova E2E Vendor");
  ASSERT_TRUE(app32->AddData(maker + u"e2e app 32\\", TPathType::ptDir, kCaller, true));
  ASSERT_TRUE(app64->AddData(maker + u"e2e app 64\\", TPathType::ptDir, kCaller, true));
  for (const auto& app : {app32, app64}) app->AddPotData(maker, TPathType::ptDir, kCaller);
  struct Case {
    Text item;
    bool app32, app64;
  } cases[] = {
      {maker + u"e2e app 32\\e2eapp.exe", true, false},
      {maker + u"e2e app 32\\data\\", true, false},
      {link32, true, false},
      {maker + u"e2e app 64\\e2eapp.exe", false, true},
      {maker + u"readme.txt", true, true},  // reached through the maker's folder alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.item));
    for (const bool potential : {false, true}) {
      EXPECT_EQ(app32->CanAddData(c.item, kCaller, potential), c.app32);
      EXPECT_EQ(app64->CanAddData(c.item, kCaller, potential), c.app64);
    }
  }
  EXPECT_FALSE(app64->AddData(link32, TPathType::ptFile, kCaller, false));
  app64->AddPotData(maker + u"e2e app 32\\e2eapp.exe", TPathType::ptFile, kCaller);
  EXPECT_TRUE(app64->PotDataFiles().Empty());
}

}  // namespace

namespace {

// Every item a program takes becomes a term by which later items find it.
TEST_F(AppAddData, AddedItemsAreFoundByTheDataSearchEngine) {
  GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zentrivo");
  const auto app = MakeApp(u"Zentrivo");
  app->AddData(u"c:\\program files\\zentrivo suite\\", TPathType::ptDir, kCaller, true);
  app->AddData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zentrivo\\",
               TPathType::ptRegKey, kCaller, true);
  TStringList owners;
  EXPECT_TRUE(GLOB_AppDataSearchEngine->Query(u"c:\\program files\\zentrivo suite\\cache\\x.dat", owners));
  EXPECT_GE(owners.IndexOf(app->AppID()), 0);
  Text owner;
  EXPECT_TRUE(GLOB_AppList_UninstKeys->TryGetValue(
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zentrivo\\", owner));
  EXPECT_EQ(owner, app->AppID());
  GLOB_AppDataSearchEngine.reset();
}

}  // namespace

namespace {

// Registry data and paths this long come from the machine; the detection
// validation's name cache stores the item's name twice on the way.
TEST_F(AppAddData, AnItemOfFiveThousandCharactersIsWeighedAndTaken) {
  const Text folder = u"c:\\program files\\acme tool\\" + Text(5000, u'd') + u"\\";
  const Text key = u"hkey_local_machine\\software\\acme tool\\" + Text(5000, u'k') + u"\\";
  const auto app = MakeApp(u"Acme Tool");
  for (const Text& item : {folder, key}) {
    SCOPED_TRACE(item.size());
    const bool canAdd = app->CanAddData(item, kCaller, false);
    EXPECT_EQ(app->CanAddData(item, kCaller, false), canAdd);
    EXPECT_EQ(app->AddData(item, TPathType::ptNotSet, kCaller, false), canAdd);
    EXPECT_EQ(app->AddData(item, TPathType::ptNotSet, kCaller, false), canAdd);
  }
}

}  // namespace

namespace {

// An item enters a program in its one spelling: an alias of a shared folder
// is refused as the folder is, an alias of the program's own folder is held
// as that folder.
// A caller that has just found a text valid for the program spares it only
// that text: another item, or one respelt before it is weighed, is weighed.
TEST_F(AppAddData, ACallersValidationCoversOnlyTheTextItValidated) {
  const auto app = MakeApp(u"Contoso Writer", u"Contoso");
  const TextView foreign = u"c:\\program files\\fabrikam paint\\paint.exe";
  ASSERT_FALSE(app->CanAddData(foreign, kCaller, false));
  const TextView respelt = u"C:/Program Files//Fabrikam Paint/paint.exe";
  struct Case {
    TextView item, validated;
  } cases[] = {{foreign, u"c:\\program files\\contoso writer\\writer.exe"}, {foreign, u""}, {respelt, respelt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.item) + " validated as " + TextToUtf8(c.validated));
    EXPECT_FALSE(app->AddValidatedData(c.item, TPathType::ptFile, kCaller, c.validated));
  }
  EXPECT_FALSE(app->HasData(foreign, 0));
}

TEST_F(AppAddData, ItemsEnterInTheirOneSpelling) {
  m.fs.AddFolder(u"C:\\Program Files\\Acme Tool");
  m.fs.SetShortName(u"C:\\Program Files", u"PROGRA~1");
  const auto app = MakeApp(u"Acme Tool");
  for (const char16_t* alias : {u"c:\\windows.\\system32\\", u"c:\\windows \\system32\\",
                                u"\\\\?\\c:\\program files\\", u"c:\\program files\\acme tool\\..\\..\\windows\\",
                                u"c:\\program files\\acme tool\\tool.exe:stream", u"c:\\progra~9\\acme tool\\"}) {
    SCOPED_TRACE(TextToUtf8(alias));
    EXPECT_FALSE(app->CanAddData(alias, kCaller, false));
    EXPECT_FALSE(app->AddData(alias, TPathType::ptNotSet, kCaller, true));
  }
  EXPECT_TRUE(app->AddData(u"C:/PROGRA~1//Acme Tool./", TPathType::ptNotSet, kCaller, true));
  EXPECT_EQ(app->Dirs().Strings(), std::vector<Text>{u"c:\\program files\\acme tool\\"});
  EXPECT_TRUE(app->HasData(u"c:\\program files\\acme tool\\", 0));
}

}  // namespace

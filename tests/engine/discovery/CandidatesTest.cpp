#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/candidates/DriveRoots.h"
#include "engine/discovery/candidates/RegistrySubKeys.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/search/FastStringSearchUtils.h"

using namespace platform;

namespace {

// Knows the programs of the test by their names.
class KnownNames : public engine::TAppModelQueries {
 public:
  bool HasKnownAppName(TextView text, bool, bool) override {
    for (TextView name : names)
      if (FastContainsText(name, text)) return true;
    return false;
  }
  std::vector<Text> names = {u"zorblax"};
  Text AppxModelIDPublisher(TextView) override { return Text(); }
};

class Candidates : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    previous = engine::SetAppModelQueries(&known);
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    engine::SetAppModelQueries(previous);
    GLOB_ScanMode = TScanMode::smNormal;
    DiscoveryTest::TearDown();
  }
  static bool Has(const TStringList& list, TextView text) { return list.IndexOf(text) >= 0; }
  KnownNames known;
  engine::TAppModelQueries* previous = nullptr;
};

TEST_F(Candidates, DriveRootsAndRootFolderFilter) {
  m.fs.AddFolder(u"C:\\Windows");
  m.fs.AddFolder(u"D:\\Data");
  EXPECT_EQ(GetLogicalDriveRoots().Strings(), (std::vector<Text>{u"C:\\", u"D:\\"}));
  TStringList list;
  for (auto entry : {u" C:\\Tools\\ ", u"c:\\$Recycle.Bin\\", u"C:\\System Volume Information\\", u"c:\\tools\\",
                     u"C:\\Windows.old\\", u"C:\\Windows\\System32\\", u"D:\\Vendor\\", u"c:\\ bad\\"})
    list.Add(entry);
  FilterRootDirs(list);
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"c:\\tools\\", u"d:\\vendor\\"}));
}

TEST_F(Candidates, KeysFromTheirParentsWithoutSystemNames) {
  for (auto key : {u"Software\\{12345678-AAAA}\\Vendor Editor", u"Software\\Vendor\\Editor",
                   u"Software\\Microsoft\\Office", u"Software\\Classes\\Foo", u"Volatile Environment\\x",
                   u"Software\\Vendor\\Editor-MS"})
    m.reg.CreateKey(RegRoot::CurrentUser, key);
  m.reg.CreateKey(RegRoot::ClassesRoot, u"*\\shellex\\ContextMenuHandlers\\VendorMenu");
  m.reg.CreateKey(RegRoot::ClassesRoot, u"*\\shellex\\ContextMenuHandlers\\{ABCDEF}");
  InstalledApps_Init_AllPotentialSoftwareKeysAll();
  const TStringList& keys = *GLOB_AllPotentialSoftwareKeysAll;
  EXPECT_FALSE(Has(keys, u"hkey_current_user\\software\\{12345678-aaaa}\\")) << "a program id is no candidate itself";
  EXPECT_TRUE(Has(keys, u"hkey_current_user\\software\\{12345678-aaaa}\\vendor editor\\")) << "but its subkeys are";
  EXPECT_TRUE(Has(keys, u"hkey_current_user\\software\\vendor\\"));
  EXPECT_TRUE(Has(keys, u"hkey_current_user\\software\\vendor\\editor\\"));
  EXPECT_FALSE(Has(keys, u"hkey_current_user\\software\\vendor\\editor-ms\\"));
  EXPECT_FALSE(Has(keys, u"hkey_current_user\\software\\microsoft\\"));
  EXPECT_FALSE(Has(keys, u"hkey_current_user\\volatile environment\\")) << "the hive's real name";
  EXPECT_TRUE(Has(keys, u"hkey_classes_root\\*\\shellex\\contextmenuhandlers\\vendormenu\\"));
  EXPECT_FALSE(Has(keys, u"hkey_classes_root\\*\\shellex\\contextmenuhandlers\\{abcdef}\\"));
  EXPECT_TRUE(GLOB_DangerousData->Exists(u"hkey_current_user\\software\\wow6432node\\"));
  EXPECT_TRUE(GLOB_DangerousData->Exists(u"hkey_local_machine\\software\\clients"));
}

TEST_F(Candidates, PotentialSoftwareNames) {
  const struct {
    const char16_t* name;
    bool expected;
  } cases[] = {{u"ab", false},           {u"Zorblax Studio", true},    {u"Microsoft Zorblax", false},
               {u"msZorblax", false},     {u"Zorblax-ms", false},       {u"libzorblax.dll", false},
               {u"Unrelated Name", false}, {u"ncsiuwpapp_zorblax", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPotentialSoftwareName(c.name), c.expected) << testing::PrintToString(Text(c.name));
}

TEST_F(Candidates, SafeCandidatesKeepKnownNamesOnly) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax Studio\\zorblax.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\Zorblax Studio\\zorblax.dll", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\Zorblax Studio\\zorblaxcore.dll", "MZ");
  m.fs.AddFolder(u"C:\\Program Files\\Other Program");
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Google\\Chrome\\User Data\\Zorblax Studio");
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Temp");
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Zorblax Studio");
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Bob\\Zorblax Pro");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_GLOB_DynBadSearchElems();
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  InstalledApps_Init_AllPotentialSoftwareKeysAll();
  GLOB_DynBadSearchElems->Add(u"zorblax pro");  // as if a user were named so
  InstalledApps_Init_AllPotentialSoftwareDirsSafe();
  InstalledApps_Init_AllPotentialSoftwareKeysSafe();
  InstalledApps_Init_AllPotentialSoftwareFilesSafe();
  EXPECT_TRUE(Has(*GLOB_AllPotentialSoftwareDirsSafe, u"c:\\program files\\zorblax studio\\"));
  EXPECT_FALSE(Has(*GLOB_AllPotentialSoftwareDirsSafe, u"c:\\program files\\other program\\"));
  EXPECT_TRUE(Has(*GLOB_AllPotentialSoftwareKeysSafe, u"hkey_current_user\\software\\zorblax studio\\"));
  EXPECT_FALSE(Has(*GLOB_AllPotentialSoftwareKeysSafe, u"hkey_current_user\\software\\bob\\zorblax pro\\"))
      << "a name that is a bad term";
  EXPECT_TRUE(GLOB_AllPotentialSoftwareSafeTops->Exists(u"zorblax studio"));
  EXPECT_TRUE(Has(*GLOB_AllSafePaths, u"c:\\program files\\zorblax studio\\"));
  for (const Text& dir : GLOB_AllPotentialSoftwareDirsSafe->Strings())
    EXPECT_EQ(dir.find(u"chrome"), Text::npos) << "browser profile data";
  const TStringList& files = *GLOB_AllPotentialSoftwareFilesSafe;
  EXPECT_TRUE(Has(files, u"c:\\program files\\zorblax studio\\zorblax.exe"));
  EXPECT_FALSE(Has(files, u"c:\\program files\\zorblax studio\\zorblax.dll")) << "the library beside its executable";
  EXPECT_TRUE(Has(files, u"c:\\program files\\zorblax studio\\zorblaxcore.dll"));
}

TEST_F(Candidates, ANameNotKnownYetIsAskedAgainByTheNextStep) {
  m.fs.AddFolder(u"C:\\Program Files\\Quartzline");
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Quartzline");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  InstalledApps_Init_AllPotentialSoftwareKeysAll();
  InstalledApps_Init_AllPotentialSoftwareDirsSafe();
  EXPECT_FALSE(Has(*GLOB_AllPotentialSoftwareDirsSafe, u"c:\\program files\\quartzline\\"));
  known.names.push_back(u"quartzline");
  InstalledApps_Init_AllPotentialSoftwareKeysSafe();
  EXPECT_TRUE(Has(*GLOB_AllPotentialSoftwareKeysSafe, u"hkey_current_user\\software\\quartzline\\"));
}

TEST_F(Candidates, FastModeAddsNoPerUserCandidates) {
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Vendor\\Editor\\Deep");
  m.fs.AddFolder(u"C:\\Users\\Bob\\Projects\\Editor");
  InstalledApps_Init_AllUserDirs();
  GLOB_ScanMode = TScanMode::smFast;
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  const TStringList fast = *GLOB_AllPotentialSoftwareDirsAll;
  EXPECT_TRUE(Has(fast, u"c:\\users\\bob\\appdata\\local\\vendor\\editor\\")) << "two levels below a base folder";
  EXPECT_FALSE(Has(fast, u"c:\\users\\bob\\appdata\\local\\vendor\\editor\\deep\\"));
  GLOB_AllPotentialSoftwareDirsAll->Clear();
  GLOB_ScanMode = TScanMode::smNormal;
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  EXPECT_TRUE(Has(*GLOB_AllPotentialSoftwareDirsAll, u"c:\\users\\bob\\appdata\\local\\vendor\\editor\\deep\\"))
      << "the per-user subfolders are base folders too";
}

TEST_F(Candidates, RiskyWordsAreSharedByTwoEntries) {
  const RegRoot hklm = RegRoot::LocalMachine;
  for (auto entry : {u"Vendor Tools Suite", u"Other Tools", u"Tools Tools Helper", u"MyPhotoEditor", u"PhotoViewer.exe"})
    m.reg.CreateKey(hklm, u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + Text(entry));
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vendor Tools Suite");
  InstalledApps_Init_GLOB_RiskyElements();
  EXPECT_TRUE(GLOB_DynRiskySearchElems->Exists(u"tools"));
  EXPECT_FALSE(GLOB_DynRiskySearchElems->Exists(u"helper")) << "twice in one name counts once";
  EXPECT_FALSE(GLOB_DynRiskySearchElems->Exists(u"suite")) << "one name under two roots counts once";
}

// Windows lists the all-users Start menu's program folders through the "All
// Users" profile; without that junction (a Wine prefix) they come from ProgramData.
TEST_F(Candidates, AllUsersStartMenuFoldersWithoutTheJunction) {
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local");
  m.fs.AddFolder(u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zorblax Tools");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  EXPECT_TRUE(Has(*GLOB_AllPotentialSoftwareDirsAll,
                  u"c:\\programdata\\microsoft\\windows\\start menu\\programs\\zorblax tools\\"));
}

}  // namespace

// The class registry passes over a fake machine with a realistic class
// registry: each item goes to its owner or to nobody.
#include <algorithm>
#include <limits>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/classes/GenericClassCandidate.h"
#include "engine/discovery/registry/ClassRootKeyNames.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppIndex.h"

namespace {

using platform::RegRoot;

constexpr const char16_t* kRoot = u"HKEY_CLASSES_ROOT\\";

class ClassPasses : public PassTest {
 protected:
  TApp* AddApp(TextView name, TextView publisher = TextView()) {
    TApp* app = FindApp_AddOrGetApp(name, publisher, 1, TStringList(), u"test", TAppType::appNotSet);
    EXPECT_NE(app, nullptr) << TextToUtf8(name);
    return app;
  }
  void AddClass(TextView key, TTextValues values) { AddKey(RegRoot::ClassesRoot, key, values); }
  static Text Item(TextView key) { return kRoot + Text(key); }
  void SetUp() override {
    PassTest::SetUp();
    WatchRegOffers([this](TextView item, TextView, bool taken) {
      if (taken) FTaken.emplace_back(item);
    });
  }
  void TearDown() override {
    WatchRegOffers(nullptr);
    PassTest::TearDown();
  }
  bool Taken(TextView item) const {
    return std::any_of(FTaken.begin(), FTaken.end(), [item](const Text& taken) { return FastSameText(taken, item); });
  }
  std::vector<Text> FTaken;
  static bool InQueue(TextView item) {
    for (const TAddDataIfExistsData& miss : *GLOB_FindAdd_NoHits)
      if (FastSameText(miss.NewData, item)) return true;
    return false;
  }
};

TEST_F(ClassPasses, ClassNamesGiveTheirProgramsTerm) {
  const std::tuple<Text, Text, Text> cases[] = {
      {u"VendorApp.Document.1", u"OpenWithProgIds", u"VendorApp"},
      {u"QuartzlineFile", u"", u"Quartzline"},
      {u"{0A1B2C3D-1111-2222-3333-444455556666}", u"", u""},  // a braced GUID
      {u"0A1B2C3D-1111-2222-3333-444455556666", u"", u""},    // a bare one
      {u"ms-settings", u"", u""},
      {u"Microsoft.Photos", u"", u""},
      {u"appxabc", u"", u""},
      {u"prop:System.Title", u"", u""},
      {u"ab", u"", u""},
      {u"C:\\Program Files\\Quartz\\quartz.exe", u"", u"C:\\Program Files\\Quartz\\quartz.exe"},
      {u"Quartz.Backup", u"", u"Quartz"},
      {u"xvlc", u"", u"vlc"},           // a known name behind one letter
      {u"Zork", u"", u""},              // short and unknown
      {u"QuartzEdit.OpenWithProgIds", u"OpenWithProgIds", u"QuartzEdit"},
  };
  for (const auto& [text, suffix, expected] : cases)
    EXPECT_EQ(IsGenericClassCandidate(text, suffix), expected) << TextToUtf8(text);
}

// A realistic class registry: a vendor's file classes, handlers and COM
// registrations beside Windows' own, each item going to its owner or nobody.
class ClassRegistry : public ClassPasses {
 protected:
  void SetUp() override {
    ClassPasses::SetUp();
    m.fs.AddFile(u"C:\\Program Files\\Quartzline\\quartzline.exe", "MZ");
    m.fs.AddFile(u"C:\\Program Files\\Quartzline\\qlshell.dll", "MZ");
    m.fs.AddFile(u"C:\\Program Files\\Quartzline\\qlshell.dll", "MZ");
    FQuartz = AddApp(u"Quartzline", u"Quartzline Labs");
    FQuartz->AddData(u"C:\\Program Files\\Quartzline\\", TPathType::ptDir, u"test", true);
    // Windows' own.
    AddClass(u".exe", {{u"", u"exefile"}});
    AddClass(u"exefile\\shell\\open\\command", {{u"", u"\"%1\" %*"}});
    AddClass(u"Software\\Quartzline", {{u"", u"Quartzline"}});
    AddClass(u"appxq1w2e3r4", {{u"", u"Quartzline"}});
    // The vendor's file classes.
    AddClass(u".qlx", {{u"", u"Quartzline.Document.1"}, {u"Content Type", u"application/x-quartzline"}});
    AddClass(u".qlx\\OpenWithProgIds", {{u"Quartzline.Document.1", u""}});
    AddClass(u"Quartzline.Document.1", {{u"", u"Quartzline Document"}});
    AddClass(u"Quartzline.Document.1\\DefaultIcon", {{u"", u"C:\\Program Files\\Quartzline\\quartzline.exe,0"}});
    AddClass(u"Quartzline.Document.1\\shell\\open\\command",
             {{u"", u"\"C:\\Program Files\\Quartzline\\quartzline.exe\" \"%1\""}});
    AddClass(u"MIME\\Database\\Content Type\\application/x-quartzline", {{u"Extension", u".qlx"}});
    AddClass(u"*\\shellex\\ContextMenuHandlers\\Quartzline", {{u"", u"{11111111-2222-3333-4444-555555555555}"}});
    AddClass(u"*\\shellex\\ContextMenuHandlers\\{0A1B2C3D-1111-2222-3333-444455556666}", {});
    // COM: a class with its server and ProgID, its AppID, type library and interface.
    AddClass(u"CLSID\\{11111111-2222-3333-4444-555555555555}", {{u"", u"Quartzline Shell Extension"}});
    AddClass(u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32",
             {{u"", u"C:\\Program Files\\Quartzline\\qlshell.dll"}});
    AddClass(u"CLSID\\{22222222-2222-3333-4444-555555555555}", {{u"", u"Helper Object"}});
    AddClass(u"CLSID\\{22222222-2222-3333-4444-555555555555}\\InprocServer32",
             {{u"", u"C:\\Program Files\\Quartzline\\qlshell.dll"}});
    AddClass(u"CLSID\\{88888888-2222-3333-4444-555555555555}\\LocalServer32",
             {{u"", u"C:\\Program Files\\Zorbtool\\zorb.exe"}});
    AddClass(u"CLSID\\{33333333-2222-3333-4444-555555555555}\\InprocServer32",
             {{u"", u"C:\\Windows\\System32\\shell32.dll"}});
    AddClass(u"AppID\\quartzline.exe", {{u"AppID", u"{44444444-2222-3333-4444-555555555555}"}});
    AddClass(u"TypeLib\\{55555555-2222-3333-4444-555555555555}\\1.0\\0\\win32",
             {{u"", u"C:\\Program Files\\Quartzline\\qlshell.dll"}});
    AddClass(u"TypeLib\\{66666666-2222-3333-4444-555555555555}\\1.0\\0\\win32",
             {{u"", u"C:\\Program Files\\Quartzline\\qlshell.dll"}});
    AddClass(u"TypeLib\\{66666666-2222-3333-4444-555555555555}\\2.0\\0\\win32",
             {{u"", u"C:\\Program Files\\Quartzline\\qlshell.dll"}});
    AddClass(u"Interface\\{77777777-2222-3333-4444-555555555555}", {{u"", u"iQuartzlineEvents"}});
    // Applications and model ids.
    AddClass(u"Applications\\quartzline.exe\\shell\\open\\command",
             {{u"", u"\"C:\\Program Files\\Quartzline\\quartzline.exe\" \"%1\""}});
    AddClass(u"Applications\\unknown.exe\\shell\\open\\command", {{u"", u"\"C:\\Tools\\unknown.exe\" \"%1\""}});
    AddClass(u"Applications\\c:odd.exe", {});
    AddClass(u"AppUserModelID\\Quartzline.App", {{u"DisplayName", u"Quartzline"}});
    // A Store package key.
    AddClass(u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\"
             u"Microsoft.Photos_1.0_x64__8wekyb3d8bbwe",
             {});
    AddClass(u"mailto\\shell\\open\\command", {{u"", u"\"C:\\Program Files\\Quartzline\\quartzline.exe\" /mail"}});
    // Key names in any case, as the registry compares them.
    AddClass(u"Quartzline.Project.1\\DEFAULTICON", {{u"", u"C:\\Program Files\\Quartzline\\quartzline.exe,1"}});
    AddClass(u"Quartzline.Project.1\\Shell\\Open\\Command",
             {{u"", u"\"C:\\Program Files\\Quartzline\\quartzline.exe\" /project \"%1\""}});
    AddClass(u"Quartzline.Project.1\\ShellEx\\contextmenuhandlers\\Quartzline", {});
    AddClass(u".qlp\\openwithprogids", {{u"Quartzline.Project.1", u""}});
  }
  static void RunAll() {
    FindApps_Registry_Classes_Special();
    FindApps_Registry_Classes_CLSID();
    FindApps_Registry_Classes_AppID();
    FindApps_Registry_Classes_Typelib();
    FindApps_Registry_Classes_Interface();
    FindApps_Registry_Classes_Generic();
    FindApps_Registry_Classes_Generic_Mime();
    FindApps_Registry_Classes_PackageRepo();
    FindApps_Registry_Classes_FullSubKeys();
  }
  // Where RunAll leaves each item of the machine above.
  void ExpectEachItemWithItsOwnerOrNobody() {
    const Text owned[] = {
        Item(u".qlx\\OpenWithProgIds\\ : Quartzline.Document.1"),
        Item(u"Quartzline.Document.1\\"),
        Item(u"Quartzline.Document.1\\DefaultIcon\\ : @"),
        Item(u"Quartzline.Document.1\\shell\\open\\command\\ : @"),
        Item(u"*\\shellex\\ContextMenuHandlers\\Quartzline\\"),
        Item(u"AppUserModelID\\Quartzline.App\\"),
        Item(u"Quartzline.Project.1\\DEFAULTICON\\ : @"),
        Item(u"Quartzline.Project.1\\Shell\\Open\\Command\\ : @"),
        Item(u"Quartzline.Project.1\\ShellEx\\contextmenuhandlers\\Quartzline\\"),
        Item(u".qlp\\openwithprogids\\ : Quartzline.Project.1"),
    };
    for (const Text& item : owned) EXPECT_TRUE(FQuartz->HasData(item, 0)) << TextToUtf8(item);
    // Keys below Windows' class containers go to their owner like any other.
    const Text below[] = {
        Item(u"CLSID\\{11111111-2222-3333-4444-555555555555}\\"),
        Item(u"CLSID\\{22222222-2222-3333-4444-555555555555}\\"),
        Item(u"AppID\\quartzline.exe\\"),
        Item(u"TypeLib\\{55555555-2222-3333-4444-555555555555}\\"),
        Item(u"Interface\\{77777777-2222-3333-4444-555555555555}\\"),
        Item(u"Applications\\quartzline.exe\\"),
    };
    for (const Text& item : below) {
      EXPECT_TRUE(FQuartz->HasData(item, 0)) << TextToUtf8(item);
      EXPECT_EQ(OwnersOf(item), 1u) << TextToUtf8(item);
    }
    // The mail handler's key lies in a place the removal never touches: its
    // owner is found but receives no data.
    const Text mail = Item(u"mailto\\shell\\open\\command\\ : @");
    EXPECT_TRUE(Taken(mail));
    EXPECT_EQ(OwnersOf(mail), 0u);
    // Offered, but no program owns them.
    for (const Text& item : {Item(u"CLSID\\{88888888-2222-3333-4444-555555555555}\\"),
                             Item(u"Applications\\unknown.exe\\")})
      EXPECT_TRUE(InQueue(item)) << TextToUtf8(item);
    // Windows' own and unreadable shapes are never offered.
    const Text nobodys[] = {
        Item(u".exe\\"),
        Item(u"exefile\\shell\\open\\command\\ : @"),
        Item(u"Software\\Quartzline\\"),
        Item(u"appxq1w2e3r4\\"),
        Item(u"*\\shellex\\ContextMenuHandlers\\{0A1B2C3D-1111-2222-3333-444455556666}\\"),
        Item(u"CLSID\\{33333333-2222-3333-4444-555555555555}\\"),
        Item(u"TypeLib\\{66666666-2222-3333-4444-555555555555}\\"),  // two versions: not read
        Item(u"Applications\\c:odd.exe\\"),
    };
    for (const Text& item : nobodys) {
      EXPECT_EQ(OwnersOf(item), 0u) << TextToUtf8(item);
      EXPECT_FALSE(InQueue(item)) << TextToUtf8(item);
    }
  }
  // The COM passes' reads done ahead, as the start step of a running scan does them.
  static void ReadIdsAhead() {
    GLOB_ScanRunning = true;
    const TWaitWork work = StartScanReadAhead();
    ASSERT_TRUE(work);
    while (work(std::numeric_limits<uint64_t>::max())) {
    }
  }
  void TearDown() override {
    ScanReadsAhead().Clear();
    GLOB_ScanRunning = false;
    ClassPasses::TearDown();
  }
  TApp* FQuartz = nullptr;
};

TEST_F(ClassRegistry, EachItemGoesToItsOwnerOrToNobody) {
  RunAll();
  ExpectEachItemWithItsOwnerOrNobody();
}

TEST_F(ClassRegistry, TheIdsReadAheadGoToTheSameOwners) {
  ReadIdsAhead();
  RunAll();
  ExpectEachItemWithItsOwnerOrNobody();
}

// The passes of the running scan take what was read ahead, even where the
// registry changed since, and so does the class root's listing; the end of
// the scan forgets it.
TEST_F(ClassRegistry, TheComPassesTakeTheIdsReadAheadUntilTheScanEnds) {
  ReadIdsAhead();
  const Text clsid = u"CLSID\\{11111111-2222-3333-4444-555555555555}";
  const Text typelib = u"TypeLib\\{55555555-2222-3333-4444-555555555555}";
  m.reg.DeleteKey(RegRoot::ClassesRoot, clsid);
  m.reg.DeleteKey(RegRoot::ClassesRoot, typelib);
  AddClass(u"Interface\\{99999999-2222-3333-4444-555555555555}", {{u"", u"iQuartzlineHost"}});
  m.reg.DeleteKey(RegRoot::ClassesRoot, u".qlx");
  FindApps_Registry_Classes_CLSID();
  FindApps_Registry_Classes_Typelib();
  FindApps_Registry_Classes_Interface();
  const std::vector<Text>& classRoot = ClassRootKeyNames();
  EXPECT_NE(std::find(classRoot.begin(), classRoot.end(), u".qlx"), classRoot.end()) << "the class root's listing";
  EXPECT_TRUE(FQuartz->HasData(Item(clsid + u"\\"), 0));
  EXPECT_TRUE(FQuartz->HasData(Item(typelib + u"\\"), 0));
  EXPECT_FALSE(FQuartz->HasData(Item(u"Interface\\{99999999-2222-3333-4444-555555555555}\\"), 0))
      << "listed after the read";

  ScanReadsAhead().Clear();
  FindApps_Registry_Classes_Interface();
  EXPECT_TRUE(FQuartz->HasData(Item(u"Interface\\{99999999-2222-3333-4444-555555555555}\\"), 0));
}

TEST_F(ClassRegistry, AMimeTypeGoesToTheHolderOfItsClass) {
  const Text mime = Item(u"MIME\\Database\\Content Type\\application/x-quartzline\\");
  FindApps_Registry_Classes_Generic_Mime();
  EXPECT_EQ(OwnersOf(mime), 0u) << "nobody holds the class yet";
  ASSERT_TRUE(FQuartz->AddData(Item(u".qlx\\"), TPathType::ptRegKey, u"test", true));
  FindApps_Registry_Classes_Generic_Mime();
  EXPECT_TRUE(FQuartz->HasData(mime, 0));
  // The database and its content-type container stay Windows'.
  for (const Text& container : {Item(u"MIME\\"), Item(u"MIME\\Database\\"), Item(u"MIME\\Database\\Content Type\\")})
    EXPECT_EQ(OwnersOf(container), 0u) << TextToUtf8(container);
}

// Holding a class as potential data counts as holding it: a class one program
// holds so gives it its content type, one that two programs hold gives it to neither.
TEST_F(ClassRegistry, AMimeTypeGoesOnlyToTheSoleHolderOfItsClass) {
  AddClass(u".qlz", {{u"Content Type", u"application/x-quartzline-z"}});
  AddClass(u"MIME\\Database\\Content Type\\application/x-quartzline-z", {{u"Extension", u".qlz"}});
  TApp* other = AddApp(u"Zorbtool");
  ASSERT_TRUE(FQuartz->AddData(Item(u".qlx\\"), TPathType::ptRegKey, u"test", true));
  for (const char16_t* cls : {u".qlx\\", u".qlz\\"}) {
    other->AddPotData(Item(cls), TPathType::ptRegKey, u"test");
    ASSERT_TRUE(other->HasData(Item(cls), 0)) << TextToUtf8(cls);
  }
  FindApps_Registry_Classes_Generic_Mime();
  EXPECT_EQ(OwnersOf(Item(u"MIME\\Database\\Content Type\\application/x-quartzline\\")), 0u);
  EXPECT_TRUE(other->HasData(Item(u"MIME\\Database\\Content Type\\application/x-quartzline-z\\"), 0));
}

// After the generic pass the MIME pass takes the content types it read; a root
// key the generic pass passes over is still read.
TEST_F(ClassRegistry, AfterTheGenericPassTheMimeTypesGoToTheSameHolders) {
  AddClass(u"appxqlz1", {{u"Content Type", u"application/x-quartzline-z"}});
  AddClass(u"MIME\\Database\\Content Type\\application/x-quartzline-z", {{u"Extension", u".qlz"}});
  ASSERT_TRUE(FQuartz->AddData(Item(u"appxqlz1\\"), TPathType::ptRegKey, u"test", true));
  RunAll();
  for (const char16_t* type : {u"application/x-quartzline", u"application/x-quartzline-z"})
    EXPECT_TRUE(FQuartz->HasData(Item(u"MIME\\Database\\Content Type\\") + type + u"\\", 0)) << TextToUtf8(type);
}

TEST_F(ClassRegistry, NothingIsOfferedOutsideANormalScan) {
  GLOB_ScanMode = TScanMode::smFast;
  EXPECT_FALSE(StartScanReadAhead()) << "nor read ahead";
  RunAll();
  EXPECT_TRUE(FTaken.empty());
  EXPECT_TRUE(GLOB_FindAdd_NoHits->empty());
  EXPECT_FALSE(FQuartz->HasData(Item(u"Quartzline.Document.1\\"), 0));
}

}  // namespace

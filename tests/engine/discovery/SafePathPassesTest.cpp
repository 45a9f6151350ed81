// The candidate-key, safe-path and leftover-folder passes on a machine with
// programs of one vendor, of two vendors whose names begin alike, and the
// folders and keys they and uninstalled programs leave.
#include "engine/discovery/InstalledProgramsFixture.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"

namespace {

// The publisher's word must begin a folder or key name, in either case, and must not run on into
// another letter. A space, digit, hyphen or the end of the path closes it: "acme2" matches,
// "acmeware" does not, and neither does "x acme", where the word comes second.
TEST(PublisherPaths, APublisherNamesAPathWhereItsWordEnds) {
  struct TCase {
    const char16_t* FPath;
    bool FNames;
  } cases[] = {
      {u"c:\\programdata\\acme\\", true},
      {u"c:\\programdata\\acme games\\", true},
      {u"c:\\programdata\\acme2\\", true},
      {u"c:\\programdata\\acme-tools\\cache\\", true},
      {u"hkey_current_user\\software\\acme", true},
      {u"c:\\programdata\\acmeware studio\\", false},
      {u"c:\\programdata\\theacme\\", false},
      {u"c:\\programdata\\x acme\\", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(PathNamesPublisher(c.FPath, u"Acme"), c.FNames) << TextToUtf8(c.FPath);
}

// Two programs share one publisher, one has a publisher to itself, and two have publishers where
// one name begins the other. The passes under test read global lists, so each test fills those
// lists by hand before it calls a pass.
class SafePathPasses : public InstalledProgramsTest {
 protected:
  void SetUp() override {
    InstalledProgramsTest::SetUp();
    Install(u"AcmeWriter", u"Acme Writer", u"Acme Software", u"C:\\Program Files\\Acme Writer", u"acmewriter.exe");
    Install(u"AcmeSync", u"Acme Sync", u"Acme Software", u"C:\\Program Files\\Acme Sync", u"acmesync.exe");
    Install(u"KiwiPaint", u"Kiwi Paint", u"Kiwisoft", u"C:\\Program Files\\Kiwi Paint", u"kiwi.exe");
    Install(u"ZorbEdit", u"Zorb Editor", u"Zorbix", u"C:\\Program Files\\Zorb Editor", u"zorbedit.exe");
    Install(u"ZorbChess", u"Zorb Chess", u"Zorbix Games", u"C:\\Program Files\\Zorb Chess", u"chess.exe");
    FindInstalledPrograms();
    // The passes look for owners among these programs, and the leftover test counts its new entry
    // on top of these five.
    ASSERT_EQ(GLOB_AppList->size(), 5u);
  }
  // Also false when the program is not listed. The callers pass lower-case paths.
  static bool HasPotData(TextView name, TextView path) {
    TApp* app = OneApp(name);
    return app != nullptr && app->PotDataDirs().IndexOf(path) >= 0;
  }
};

TEST_F(SafePathPasses, PublisherFoldersGoToTheOneProgramOrArePotentialDataOfSeveral) {
  const Text vendor = u"c:\\programdata\\acme software\\";
  const Text kiwiGames = u"c:\\programdata\\kiwisoft games\\";
  const Text otherVendor = u"c:\\programdata\\kiwisoftware studio\\";
  const Text zorb = u"c:\\programdata\\zorbix\\";
  for (const Text& path : {vendor, kiwiGames, otherVendor, zorb}) {
    m.fs.AddFolder(path);
    GLOB_AllSafePaths->Add(path);
  }
  // Matches by publisher alone: a path that fits one program becomes its data, while one that fits
  // several becomes potential data of each and is owned by none.
  FindApps_Paths_From_AllSafePaths_ByPub();
  // One vendor's two programs.
  ExpectOwner(vendor, u"");
  EXPECT_TRUE(HasPotData(u"Acme Writer", vendor));
  EXPECT_TRUE(HasPotData(u"Acme Sync", vendor));
  // "Zorbix" and "Zorbix Games" begin alike: potential data only.
  ExpectOwner(zorb, u"");
  EXPECT_TRUE(HasPotData(u"Zorb Editor", zorb));
  // The one program of "Kiwisoft" takes its games folder, never another maker's.
  ExpectOwner(kiwiGames, u"Kiwi Paint");
  // In "kiwisoftware" a letter follows "kiwisoft", so the word has not ended there and the folder
  // stays without an owner.
  ExpectOwner(otherVendor, u"");
}

// Programs of one maker whose names begin alike: a folder or key named
// exactly after one of them is that one's candidate alone.
TEST_F(SafePathPasses, AMakersPathNamedAfterOneOfItsProgramsIsThatOnesAlone) {
  // The fixture has already listed its five programs, so the search must run again to take in this
  // sixth one. Its name begins with "Acme Writer", which a comparison by beginning alone would
  // confuse.
  Install(u"AcmeWriterTools", u"Acme Writer Tools", u"Acme Software", u"C:\\Program Files\\Acme Writer Tools",
          u"awtools.exe");
  FindInstalledPrograms();
  const Text vendor = u"c:\\programdata\\acme software\\";
  const Text vendorKey = u"hkey_current_user\\software\\acme software\\";
  // The flags say which of the maker's three programs keep the path as potential data. A folder
  // name counts as a whole, and below the vendor's folder it may have further folders under it:
  // "acme writer tools\cache\" goes to the tools alone, not to "Acme Writer".
  struct TCase {
    Text FPath;
    bool FWriter, FTools, FSync;
  } cases[] = {
      {vendor + u"acme writer\\", true, false, false},
      {vendor + u"acme writer tools\\cache\\", false, true, false},
      {vendorKey + u"acme writer tools\\", false, true, false},
      {vendorKey + u"acme writer\\", true, false, false},
      {vendor, true, true, true},
      {vendor + u"acme writer\\acme writer tools\\", true, true, true},  // names two: all keep it
  };
  for (const TCase& c : cases) {
    if (FastStartsText(u"hkey_", c.FPath)) {
      // CreateKey takes the hive separately, so the 18 characters of "hkey_current_user\" are cut
      // off. Keys of another hive would need their own root here.
      m.reg.CreateKey(platform::RegRoot::CurrentUser, TextView(c.FPath).substr(Length(u"hkey_current_user\\")));
    } else {
      m.fs.AddFolder(c.FPath);
    }
    GLOB_AllSafePaths->Add(c.FPath);
  }
  FindApps_Paths_From_AllSafePaths_ByPub();
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FPath));
    // Even a path with a single candidate left is only offered as potential data and gets no
    // owner.
    ExpectOwner(c.FPath, u"");
    const std::pair<const char16_t*, bool> programs[] = {
        {u"Acme Writer", c.FWriter}, {u"Acme Writer Tools", c.FTools}, {u"Acme Sync", c.FSync}};
    for (const auto& [name, holds] : programs) {
      TApp* app = OneApp(name);
      ASSERT_NE(app, nullptr);
      // Potential keys and folders are kept in separate lists, so the path's prefix decides where
      // to look.
      const TItemList& pot = FastStartsText(u"hkey_", c.FPath) ? app->PotDataKeys() : app->PotDataDirs();
      EXPECT_EQ(pot.IndexOf(c.FPath) >= 0, holds) << TextToUtf8(name);
    }
  }
}

TEST_F(SafePathPasses, SafePathsAndKeysGoToTheProgramTheyAreNamedAfter) {
  const Text settings = u"c:\\users\\user\\appdata\\roaming\\kiwi paint\\";
  m.fs.AddFolder(settings);
  GLOB_AllSafePaths->Add(settings);
  const Text key = u"hkey_current_user\\software\\zorbix games\\zorb chess\\";
  m.reg.CreateKey(platform::RegRoot::CurrentUser, u"Software\\Zorbix Games\\Zorb Chess");
  GLOB_AllPotentialSoftwareKeysSafe->Add(key);
  // Two keys of a program no longer listed: the second is not tried again.
  for (const char16_t* gone : {u"hkey_current_user\\software\\gone soft\\qwzx planner\\",
                               u"hkey_local_machine\\software\\qwzx planner\\"})
    GLOB_AllPotentialSoftwareKeysSafe->Add(gone);
  FindApps_Paths_From_AllSafePaths_ByName();
  FindApps_Dirs_From_AllPotentialKeys();
  ExpectOwner(settings, u"Kiwi Paint");
  ExpectOwner(key, u"Zorb Chess");
  ASSERT_EQ(GLOB_FindAdd_NoHits->size(), 1u);
  EXPECT_EQ(GLOB_FindAdd_NoHits->front().ExistingData, u"qwzx planner");
}

TEST_F(SafePathPasses, CandidatePassesWaitForANormalScan) {
  const Text key = u"hkey_current_user\\software\\zorbix games\\zorb chess\\";
  GLOB_AllPotentialSoftwareKeysSafe->Add(key);
  // The same key goes to "Zorb Chess" in the test above, so the scan mode alone accounts for the
  // missing owner here.
  GLOB_ScanMode = TScanMode::smFast;
  FindApps_Dirs_From_AllPotentialKeys();
  ExpectOwner(key, u"");
}

// Of four folders, one becomes a new program entry. The others stay out because one has an
// executable below it, one is named after an installed program's publisher, and one already
// belongs to a program.
TEST_F(SafePathPasses, LeftoverFoldersOfUninstalledPrograms) {
  const Text roaming = u"c:\\users\\user\\appdata\\roaming\\";
  GLOB_AllUserAppDataDirs->Add(roaming);
  const Text leftover = roaming + u"KeePass\\";
  const Text withExe = roaming + u"WinSCP\\";
  const Text publisherFolder = roaming + u"Zorbix Games\\";
  const Text ownFolder = roaming + u"Kiwi Paint\\";
  m.fs.AddFile(leftover + u"KeePass.config.xml", "<x/>");
  m.fs.AddFile(withExe + u"bin\\winscp.exe", "MZ");
  m.fs.AddFile(publisherFolder + u"scores.dat", "x");
  m.fs.AddFile(ownFolder + u"settings.ini", "x");
  // The folder must have its owner before the pass runs, since this case is about data that is
  // already held.
  OneApp(u"Kiwi Paint")->AddData(ownFolder, TPathType::ptDir, u"test", true);
  FindApps_Leftovers_From_ProgDirs();
  TApp* keepass = OneApp(u"KeePass");
  ASSERT_NE(keepass, nullptr);
  EXPECT_EQ(keepass->AppType(), TAppType::appLeftover);
  EXPECT_TRUE(keepass->HasData(leftover, 0));
  EXPECT_TRUE(AppsNamed(u"WinSCP").empty());
  // The five installed programs and the one leftover: no other folder added an entry.
  EXPECT_EQ(GLOB_AppList->size(), 6u);
}

}  // namespace

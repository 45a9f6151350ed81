// The passes over Windows' own places, on a machine with three installed
// programs (two of one vendor) and the traces Windows keeps of them.
#include "engine/discovery/InstalledProgramsFixture.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr const char16_t* kTraceLocal = u"C:\\Users\\User\\AppData\\Local\\";
constexpr const char16_t* kTraceTemp = u"C:\\Users\\User\\AppData\\Local\\Temp\\";
// Used both as the uninstall subkey of Delta Tools and as the name of its folder in the installer
// cache, which is what lets the two be matched.
constexpr const char16_t* kTraceDeltaCode = u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}";

class TracePasses : public InstalledProgramsTest {
 protected:
  // The order matters: the programs are registered first and FindInstalledPrograms then builds the
  // list, because the trace passes only hand items to programs already in it. If the count is
  // wrong, the fatal assertion keeps GoogleTest from running the test body.
  void SetUp() override {
    InstalledProgramsTest::SetUp();
    m.env.Set(u"SystemRoot", u"C:\\Windows");
    GLOB_AllUserDirs->Add(u"c:\\users\\user\\");
    GLOB_AllUserAppDataDirs->Add(u"c:\\users\\user\\appdata\\local\\");
    Install(u"AcmeWriter", u"Acme Writer", u"Acme Software", u"C:\\Program Files\\Acme Writer", u"acmewriter.exe");
    Install(u"AcmeSync", u"Acme Sync", u"Acme Software", u"C:\\Program Files\\Acme Sync", u"acmesync.exe");
    Install(u"Zorblax Studio_is1", u"Zorblax Studio", u"Zorblax Labs", u"C:\\Program Files (x86)\\Zorblax Studio", u"zorblax.exe");
    // A Windows Installer product, still registered under its product code.
    Install(kTraceDeltaCode, u"Delta Tools", u"Delta Corp", u"C:\\Program Files\\Delta Tools", u"delta.exe");
    FindInstalledPrograms();
    ASSERT_EQ(GLOB_AppList->size(), 4u);
  }
};

// Four reports: two name executables of installed programs, one names no executable at all and one
// names an unknown program. None of them gets an owner, but they differ in what is queued: the
// kernel report has no term to queue.
TEST_F(TracePasses, CrashReportsGoToTheProgramOfTheirExecutable) {
  const Text archive = Text(kTraceLocal) + u"Microsoft\\Windows\\WER\\ReportArchive\\";
  const Text writerCrash = archive + u"AppCrash_acmewriter.exe_3f1e5c9b2a7d4e6f8a0b1c2d3e4f5a6b7c8d_1a2b3c4d_0123abcd\\";
  const Text syncHang = archive + u"AppHang_acmesync.exe_8c9d0e1f2a3b4c5d_abcdef01\\";
  const Text kernel = archive + u"Kernel_141_a1b2c3d4e5f6\\";
  const Text other = archive + u"AppCrash_othertool.exe_0a1b2c3d\\";
  for (const Text& report : {writerCrash, syncHang, kernel, other}) m.fs.AddFile(report + u"Report.wer", "x");
  FindApps_Dirs_From_WER();
  // The report archive is shared data: the programs' owners take the reports
  // without keeping them, and only the report of an unknown program waits
  // for the replay, under each of its terms.
  std::vector<Text> queued;
  for (const TAddDataIfExistsData& miss : *GLOB_FindAdd_NoHits) {
    EXPECT_TRUE(FastSameText(miss.NewData, other)) << TextToUtf8(miss.NewData);
    queued.push_back(miss.ExistingData + u" " + miss.CallerID);
  }
  // Two terms and not three: othertool.exe holds no underscore, so the term after the first
  // underscore is empty and queues nothing.
  EXPECT_EQ(queued, (std::vector<Text>{u"othertool.exe FindApps_Dirs_From_WER-1", u"othertool FindApps_Dirs_From_WER-3"}));
  for (const Text& report : {writerCrash, syncHang, kernel, other}) ExpectOwner(report, u"");
}

// The passes work from the two global lists, so the items are entered there and no files are
// created. The temp folder itself is listed as well and must stay without an owner, or removing
// one program would take everybody's temp files.
TEST_F(TracePasses, TempItemsTwoLevelsDeep) {
  const Text temp = Text(kTraceTemp);
  const Text writerFolder = temp + u"Acme Writer\\";
  const Text viewerCopy = temp + u"Zorblax Studio[1].log";
  const Text vendorFolder = temp + u"Zorblax Labs\\";
  const Text unrelated = temp + u"7zS4A21\\setup.log";
  GLOB_TempDirs->Add(temp);
  for (const Text& item : {temp, writerFolder, writerFolder + u"session.dat", viewerCopy, vendorFolder, unrelated})
    GLOB_TempItems->Add(item);
  FindApps_Dirs_From_Temp();
  FindApps_Files_From_Temp();
  FindApps_FilesAndDirs_From_Temp();
  ExpectOwner(writerFolder, u"Acme Writer");
  // A temp file is weak evidence: potential data of the program it is named after.
  ExpectOwner(viewerCopy, u"");
  // The list holds lower-case paths, hence the conversion before the lookup. The name matches
  // because "Zorblax Studio[1]" is also tried without its bracket.
  EXPECT_GE(OneApp(u"Zorblax Studio")->PotDataFiles().IndexOf(FastLowerCase(viewerCopy)), 0);
  ExpectOwner(unrelated, u"");
  ExpectOwner(temp, u"");
  // A folder named after a publisher is never data of its program.
  ExpectOwner(vendorFolder, u"");
}

// The two positive cases take different ways. The writer's file name decodes to a full path,
// C:\Program Files\Acme Writer\acmewriter, which leads to the installed program. The viewer's
// begins with a GUID and decodes to no path, so the words of its name have to identify the
// program.
TEST_F(TracePasses, IconCacheFilesGoToTheProgramTheyEncode) {
  const Text cache = Text(kTraceLocal) + u"Packages\\Microsoft.Windows.Search_cw5n1h2txyewy\\LocalState\\AppIconCache\\100\\";
  const Text writerIcon = cache + u"C__Program Files_Acme Writer_acmewriter_exe";
  const Text viewerIcon = cache + u"{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}_Zorblax Studio_zorblax_exe";
  const Text windowsIcon = cache + u"{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}_WindowsPowerShell_v1_0_powershell_exe";
  const Text calculator = cache + u"Microsoft_WindowsCalculator_8wekyb3d8bbwe!App";
  for (const Text& icon : {writerIcon, viewerIcon, windowsIcon, calculator}) m.fs.AddFile(icon, "PNG");
  FindApps_Files_From_AppIconCache();
  ExpectOwner(writerIcon, u"Acme Writer");
  ExpectOwner(viewerIcon, u"Zorblax Studio");
  ExpectOwner(windowsIcon, u"");
  ExpectOwner(calculator, u"");
}

// The folder is judged as a whole by the icons in it. One icon named after Zorblax Studio is
// enough to give it the first folder, but a Microsoft Office icon beside such an icon leaves the
// folder to nobody, whichever of the two was added first.
TEST_F(TracePasses, InstallerCacheFoldersGoToTheirProgram) {
  const Text installer = u"C:\\Windows\\Installer\\";
  const Text viewerCache = installer + u"{0B8E7C21-55A4-4F0E-9D2A-7A3B9C1D2E4F}\\";
  const Text officeCache = installer + u"{90160000-008C-0000-0000-0000000FF1CE}\\";
  m.fs.AddFile(viewerCache + u"Zorblax Studio.ico", "ico");
  m.fs.AddFile(officeCache + u"Microsoft Office.ico", "ico");
  m.fs.AddFile(officeCache + u"Zorblax Studio.ico", "ico");
  // The program's icon listed before the marked one.
  const Text suiteCache = installer + u"{90160000-0011-0000-0000-0000000FF1CE}\\";
  m.fs.AddFile(suiteCache + u"Acme Writer.ico", "ico");
  m.fs.AddFile(suiteCache + u"Microsoft Office.ico", "ico");
  FindApps_Files_From_Windows_Installer();
  ExpectOwner(viewerCache, u"Zorblax Studio");
  ExpectOwner(officeCache, u"");
  ExpectOwner(suiteCache, u"");
}

TEST_F(TracePasses, ARegisteredProductKeepsItsInstallerCache) {
  // The product's own cache, whose icon is named like another program: the
  // other program's removal would break the product's repair and uninstall.
  const Text deltaCache = u"C:\\Windows\\Installer\\" + Text(kTraceDeltaCode) + u"\\";
  m.fs.AddFile(deltaCache + u"Zorblax Studio.ico", "ico");
  // A product registered with the Windows Installer alone, owned by no program.
  const Text packedOnly = u"C:\\Windows\\Installer\\{11111111-2222-3333-4444-555555555555}\\";
  m.fs.AddFile(packedOnly + u"Zorblax Studio.ico", "ico");
  // The subkey is the packed form of the product code. Each group here repeats a single digit, so
  // reversing and swapping change nothing and the packed form is the code without braces and
  // hyphens.
  m.reg.CreateKey(platform::RegRoot::LocalMachine, u"SOFTWARE\\Classes\\Installer\\Products\\11111111222233334444555555555555");
  FindApps_Files_From_Windows_Installer();
  ExpectOwner(deltaCache, u"Delta Tools");
  ExpectOwner(packedOnly, u"");
}

// ACMEWRITER.EXE-1A2B3C4D.pf reduces to ACMEWRITER, which matches acmewriter.exe without regard to
// case. SVCHOST belongs to Windows and matches no installed program.
TEST_F(TracePasses, PrefetchFilesGoToTheProgramOfTheirExecutable) {
  const Text prefetch = u"C:\\Windows\\Prefetch\\ACMEWRITER.EXE-1A2B3C4D.pf";
  const Text windowsPrefetch = u"C:\\Windows\\Prefetch\\SVCHOST.EXE-0F1E2D3C.pf";
  for (const Text& file : {prefetch, windowsPrefetch}) m.fs.AddFile(file, "x");
  FindApps_Files_From_Windows();
  ExpectOwner(prefetch, u"Acme Writer");
  ExpectOwner(windowsPrefetch, u"");
}

TEST_F(TracePasses, NormalScanPassesWaitForANormalScan) {
  m.fs.AddFile(u"C:\\Windows\\Prefetch\\ACMEWRITER.EXE-1A2B3C4D.pf", "x");
  // Set after SetUp has built the list, so the program is known and the file is the same as in the
  // prefetch test above. The scan mode alone explains why the file stays without an owner.
  GLOB_ScanMode = TScanMode::smFast;
  FindApps_Files_From_Windows();
  ExpectOwner(u"C:\\Windows\\Prefetch\\ACMEWRITER.EXE-1A2B3C4D.pf", u"");
}

// Built on the plain fixture, so each test installs its own programs and the four of TracePasses
// cannot claim a folder.
class PathFolders : public InstalledProgramsTest {};

TEST_F(PathFolders, FoldersGoToTheProgramsNamedAtElementBoundaries) {
  // The publishers are left empty, so the folders can be matched by program names alone.
  Install(u"Admin", u"Admin", u"", u"C:\\Program Files\\Admin", u"admin.exe");
  Install(u"Tools", u"Tools", u"", u"C:\\Program Files\\Tools", u"tools.exe");
  Install(u"Kiwi Paint", u"Kiwi Paint", u"", u"C:\\Program Files\\Kiwi Paint", u"kiwi.exe");
  Install(u"Kiwi Paint Tools", u"Kiwi Paint Tools", u"", u"C:\\Program Files\\Kiwi Paint Tools", u"tools.exe");
  Install(u"Lime Player", u"Lime Player", u"", u"C:\\Program Files\\Lime Player", u"lime.exe");
  FindInstalledPrograms();
  const Text profile = u"c:\\users\\administrator\\";
  const Text toolset = u"d:\\toolset\\";
  // Three installed names occur here: Kiwi Paint, Tools and Kiwi Paint Tools. The longest covers
  // the other two, so it alone gets the folder.
  const Text pairTools = u"d:\\kiwi paint tools\\bin\\";
  // The two names stand in separate path elements and neither covers the other, so both count.
  const Text shared = u"d:\\kiwi paint\\plugins\\lime player\\";
  for (const Text& folder : {profile, toolset, pairTools, shared}) GLOB_PathVarParentDirs->Add(folder);
  FindApps_Files_From_PathVar();
  ExpectOwner(profile, u"");
  ExpectOwner(toolset, u"");
  ExpectOwner(pairTools, u"Kiwi Paint Tools");
  // One folder naming two programs goes to both.
  EXPECT_TRUE(OneApp(u"Kiwi Paint")->HasData(shared, 0));
  EXPECT_TRUE(OneApp(u"Lime Player")->HasData(shared, 0));
}

}  // namespace

namespace {

// "Foomark" and "Foomark Tools" of one vendor: the longer name holds the shorter.
class TempOfOneVendor : public InstalledProgramsTest {
 protected:
  static constexpr const char16_t* kTemp = u"C:\\Users\\User\\Temp\\";
  void SetUp() override {
    InstalledProgramsTest::SetUp();
    Install(u"Foomark", u"Foomark", u"Foomark Labs", u"C:\\Program Files\\Foomark Labs\\Foomark", u"Foomark.exe");
    // The executable is spelled without the space, which gives this program a second spelling that
    // its temp files may carry.
    Install(u"Foomark Tools", u"Foomark Tools", u"Foomark Labs", u"C:\\Program Files\\Foomark Labs\\Foomark Tools",
            u"FoomarkTools.exe");
    FindInstalledPrograms();
    ASSERT_EQ(GLOB_AppList->size(), 2u);
    GLOB_TempDirs->Add(kTemp);
    // The temp folder itself is in the list too, as in a real walk of it.
    GLOB_TempItems->Add(kTemp);
    for (const Text& item : {kTempOwnFolder, kTempSiblingsFolder}) GLOB_TempItems->Add(item);
    for (const Text& file : {kTempOwnFolder + u"cache.dat", kTempOwnLog, kTempSiblingsFolder + u"cache.dat",
                             kTempSiblingsLog, kTempSiblingsBare}) {
      m.fs.AddFile(file, "x");
      GLOB_TempItems->Add(file);
    }
  }
  // These members are initialised when GoogleTest constructs the fixture, before it calls SetUp,
  // so SetUp can use them although they are declared below it.
  const Text kTempOwnFolder = Text(kTemp) + u"Foomark\\";
  const Text kTempOwnLog = Text(kTemp) + u"Foomark.log";
  const Text kTempSiblingsFolder = Text(kTemp) + u"Foomark Tools\\";
  const Text kTempSiblingsLog = Text(kTemp) + u"Foomark Tools.log";
  // Follows the executable's spelling. It also begins with "Foomark", so a plain prefix test would
  // hand it to the wrong program.
  const Text kTempSiblingsBare = Text(kTemp) + u"FoomarkTools_update.log";
};

TEST_F(TempOfOneVendor, TheScanGivesTempItemsNamedAfterAProgramWhoseNameHoldsAnothersToNoneButIt) {
  FindApps_Dirs_From_Temp();
  FindApps_Files_From_Temp();
  FindApps_FilesAndDirs_From_Temp();
  TApp& foomark = *OneApp(u"Foomark");
  for (const Text& item : {kTempSiblingsFolder, kTempSiblingsLog, kTempSiblingsBare}) {
    EXPECT_FALSE(HoldsAsData(foomark, item)) << TextToUtf8(item);
    // A negative index means the item is absent. The potential lists are checked besides the data
    // itself because a temp file matched by name may land there without being owned, which would
    // still tie it to the wrong program.
    EXPECT_LT(foomark.PotDataFiles().IndexOf(FastLowerCase(item)), 0) << TextToUtf8(item);
    EXPECT_LT(foomark.PotDataDirs().IndexOf(FastLowerCase(item)), 0) << TextToUtf8(item);
  }
  // The counterpart: the rule must not cost the shorter name its own folder.
  EXPECT_TRUE(HoldsAsData(foomark, kTempOwnFolder));
}

// Nobody took the temp items during the scan: the expansion of the program
// with the shorter name must still leave those named after the other.
TEST_F(TempOfOneVendor, TheExpansionLeavesTempItemsNamedAfterAProgramWhoseNameHoldsItsOwn) {
  TApp& foomark = *OneApp(u"Foomark");
  // Foomark is finalised first, while Foomark Tools holds none of these items. What keeps them out
  // is therefore the longer name of the other program and not the fact that somebody owns them
  // already.
  foomark.Finalize_PrepareForShowing();
  for (const Text& item : {kTempSiblingsFolder, kTempSiblingsLog, kTempSiblingsBare})
    EXPECT_FALSE(HoldsAsData(foomark, item)) << TextToUtf8(item);
  EXPECT_TRUE(HoldsAsData(foomark, kTempOwnFolder));
  EXPECT_TRUE(HoldsAsData(foomark, kTempOwnLog));
  TApp& tools = *OneApp(u"Foomark Tools");
  tools.Finalize_PrepareForShowing();
  // Once its own turn comes, the longer-named program does take the items, including the log
  // spelled without a space. They were left for it and not lost.
  for (const Text& item : {kTempSiblingsFolder, kTempSiblingsLog, kTempSiblingsBare})
    EXPECT_TRUE(HoldsAsData(tools, item)) << TextToUtf8(item);
}

}  // namespace

// Programs that share their maker's folder ("Program Files\Vendor\Product")
// keep their own folder as main folder through the scan and its finalisation,
// and so their own size.
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "support/EngineStart.h"

namespace {

using platform::RegRoot;
using platform::RegView;

constexpr const char16_t* kVendor = u"Sweepnova E2E Vendor";

class VendorFolderScan : public PassTest {
 protected:
  // A program as the NSIS test installer lays it out.
  void AddNsisProgram(TextView bits, TextView programFiles, RegView view) {
    const Text product = u"E2E App " + Text(bits);
    const Text dir = Text(programFiles) + u"\\" + kVendor + u"\\" + product;
    m.fs.AddFile(dir + u"\\E2EApp.exe", std::string(1000, 'M'));
    m.fs.AddFile(dir + u"\\uninstall.exe", std::string(1000, 'M'));
    m.fs.AddFile(dir + u"\\readme.txt", "Sweepnova end-to-end test program");
    AddKey(RegRoot::LocalMachine, u"Software\\" + Text(kVendor) + u"\\" + product, {{u"InstallPath", dir.c_str()}},
           view);
    AddEntry(u"SweepnovaE2EApp" + Text(bits),
             {{u"DisplayName", (u"Sweepnova E2E App " + Text(bits)).c_str()},
              {u"DisplayVersion", u"1.2.3"},
              {u"Publisher", kVendor},
              {u"InstallLocation", dir.c_str()},
              {u"DisplayIcon", (dir + u"\\E2EApp.exe").c_str()},
              {u"UninstallString", (u"\"" + dir + u"\\uninstall.exe\"").c_str()},
              {u"QuietUninstallString", (u"\"" + dir + u"\\uninstall.exe\" /S").c_str()}},
             view);
  }
  // What the installer adds beside its folder: the user's settings, its shortcuts, its App Paths entry.
  void AddNsisTraces(TextView bits, TextView programFiles) {
    const Text product = u"E2E App " + Text(bits);
    const Text exe = Text(programFiles) + u"\\" + kVendor + u"\\" + product + u"\\E2EApp.exe";
    m.fs.AddFile(u"C:\\Users\\User\\AppData\\Roaming\\" + Text(kVendor) + u"\\" + product + u"\\settings.ini",
                 "[Main]");
    AddKey(RegRoot::CurrentUser, u"Software\\" + Text(kVendor) + u"\\" + product, {{u"Language", u"en"}});
    AddKey(RegRoot::LocalMachine,
           u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\E2EApp" + Text(bits) + u".exe",
           {{u"", exe.c_str()}});
    for (const Text& link : {Text(kCommonPrograms) + product + u"\\" + product + u".lnk",
                             Text(kPublicDesktop) + product + u".lnk"}) {
      m.fs.AddFolder(link.substr(0, link.rfind(u'\\')));
      ASSERT_EQ(m.links.Write(link, platform::ShellLinkInfo{exe, u"", u""}), platform::Status::Ok);
    }
  }
  static constexpr const char16_t* kCommonPrograms = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
  static constexpr const char16_t* kPublicDesktop = u"C:\\Users\\Public\\Desktop\\";
};

TEST_F(VendorFolderScan, EachProgramKeepsItsOwnFolderBesideItsMakersOtherPrograms) {
  StartEngineAsTheProgramDoes();
  AddNsisProgram(u"32", u"C:\\Program Files (x86)", RegView::Key32);
  AddNsisProgram(u"64", u"C:\\Program Files", RegView::Key64);
  // A larger program of the same maker beside the 32-bit one.
  const Text msiDir = u"C:\\Program Files (x86)\\" + Text(kVendor) + u"\\E2E Msi App";
  m.fs.AddFile(msiDir + u"\\readme.txt", std::string(100000, 'r'));
  AddEntry(u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}",
           {{u"DisplayName", u"Sweepnova E2E Msi App"}, {u"DisplayVersion", u"2.0.0"}, {u"Publisher", kVendor},
            {u"UninstallString", u"MsiExec.exe /X{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}"}},
           RegView::Key32);

  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  for (const char16_t* bits : {u"32", u"64"}) {
    SCOPED_TRACE(TextToUtf8(bits));
    TApp* app = OneApp(u"Sweepnova E2E App " + Text(bits));
    ASSERT_NE(app, nullptr);
    app->Finalize_PrepareForShowing();
    const Text programFiles = Text(bits) == u"32" ? u"c:\\program files (x86)\\" : u"c:\\program files\\";
    EXPECT_EQ(FastLowerCase(app->MainAppDir()), programFiles + u"sweepnova e2e vendor\\e2e app " + Text(bits) + u"\\");
    EXPECT_EQ(app->GetInstallSizeB(), 2000u + 33u) << "its own files only";
  }
}

// Two programs of one maker whose names differ only in their number: each
// keeps its own executable and shortcuts, and neither takes the other's.
TEST_F(VendorFolderScan, SiblingProgramsOfOneMakerNeverTakeEachOthersFilesOrShortcuts) {
  StartEngineAsTheProgramDoes();
  m.env.Set(u"ProgramFiles(x86)", u"C:\\Program Files (x86)");
  AddNsisProgram(u"32", u"C:\\Program Files (x86)", RegView::Key32);
  AddNsisProgram(u"64", u"C:\\Program Files", RegView::Key64);
  AddNsisTraces(u"32", u"C:\\Program Files (x86)");
  AddNsisTraces(u"64", u"C:\\Program Files");

  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  for (const char16_t* bits : {u"32", u"64"}) {
    const Text product = u"E2E App " + Text(bits);
    SCOPED_TRACE(TextToUtf8(product));
    TApp* app = OneApp(u"Sweepnova E2E App " + Text(bits));
    ASSERT_NE(app, nullptr);
    const Text other = Text(bits) == u"32" ? u"e2e app 64" : u"e2e app 32";
    // Potential data aside: the other's settings folder, held by nobody and
    // named alike once the number is stripped, stays a candidate of both.
    TStringList items = app->GetAllAddedData(false);
    items.AddStrings(app->PotDataFiles().ToStringList());
    for (const Text& item : items)
      EXPECT_FALSE(FastContainsText(other, item))
          << TextToUtf8(item) << " from " << TextToUtf8(app->GetDataSource(item));
    const Text programFiles = Text(bits) == u"32" ? u"c:\\program files (x86)\\" : u"c:\\program files\\";
    EXPECT_TRUE(app->HasData(programFiles + u"sweepnova e2e vendor\\" + FastLowerCase(product) + u"\\e2eapp.exe", 0));
    for (const Text& link :
         {Text(kCommonPrograms) + product + u"\\" + product + u".lnk", Text(kPublicDesktop) + product + u".lnk"})
      EXPECT_NE(app->Files().IndexOf(FastLowerCase(link)), -1) << TextToUtf8(link);
  }
}

}  // namespace

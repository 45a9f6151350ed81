// The removal of one program as the window does it, on the fake machine: the
// real scan, the display finalisation, the data list and the run with its real
// steps. Whatever another listed program holds, and whatever the list does not
// show, stays.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <vector>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "foundation/paths/PathElements.h"
#include "platform/fake/FakeMessagePump.h"
#include "removal/run/RunFixture.h"
#include "removal/run/RunSteps.h"
#include "support/EngineStart.h"

namespace {

// Ends in a backslash so that an entry's name can be appended directly.
constexpr TextView kUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// RemovalScope::There tells the two kinds apart by the colon after the drive letter. A path still
// needs some root filled in, which is then not looked at.
struct TMachineItem {
  platform::RegRoot root;  // for a key; ignored for a path
  Text path;               // "C:\..." or a key below the root
};

// One machine, the program to remove and what must be left or gone afterwards. Only the stay items
// are checked before the removal, so make sure that machine or afterScan really creates each go
// item; one that never existed would pass without proving anything.
struct TRemovalCase {
  const char* label;
  std::function<void(class RemovalScope&)> machine;
  TextView removed;  // the program's name in the list
  std::vector<TMachineItem> stay, go;
  // A program made through the model after the scan, as the list's name for it.
  std::function<void()> afterScan = nullptr;
};

// GoogleTest finds this overload by its name and prints the label for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const TRemovalCase& c, std::ostream* os) { *os << c.label; }

// Takes its parameter through WithParamInterface because PassTest already brings in testing::Test,
// which TestWithParam would inherit a second time.
class RemovalScope : public PassTest, public testing::WithParamInterface<TRemovalCase> {
 protected:
  void SetUp() override {
    StartEngineAsTheProgramDoes();
    PassTest::SetUp();
    m.env.Set(u"ProgramFiles(x86)", u"C:\\Program Files (x86)");
    m.env.Set(u"USERPROFILE", u"C:\\Users\\Jo");
    m.env.Set(u"LOCALAPPDATA", u"C:\\Users\\Jo\\AppData\\Local");
    m.env.Set(u"APPDATA", u"C:\\Users\\Jo\\AppData\\Roaming");
    // The folder named with %PATH% depends on this being set: expanded, its name would become
    // "Tool C:\Windows\system32;C:\Windows x" and no longer lead to the program.
    m.env.Set(u"PATH", u"C:\\Windows\\system32;C:\\Windows");
    for (TextView folder : {u"C:\\Program Files", u"C:\\Program Files (x86)", u"C:\\Windows\\System32",
                            u"C:\\ProgramData", u"C:\\Users\\Jo\\AppData\\Local\\Temp",
                            u"C:\\Users\\Jo\\AppData\\Roaming", u"C:\\Users\\Jo\\Documents"})
      m.fs.AddFolder(folder);
  }

 public:
  // A program in its folder with an uninstaller, its uninstall entry and its maker's key.
  void Program(TextView name, TextView folder, TextView exe, TextView maker,
               platform::RegRoot root = platform::RegRoot::LocalMachine) {
    m.fs.AddFile(Text(folder) + u"\\" + Text(exe), "MZ");
    m.fs.AddFile(Text(folder) + u"\\uninstall.exe", "MZ");
    // Quoted, because the folders used here contain spaces.
    const Text uninstall = u"\"" + Text(folder) + u"\\uninstall.exe\"";
    const Text icon = Text(folder) + u"\\" + Text(exe);
    // The Text temporaries behind three of these pointers live only until the end of this
    // statement; uninstall and icon are locals for that reason too.
    AddEntry(name, {{u"DisplayName", Text(name).c_str()}, {u"Publisher", Text(maker).c_str()},
                    {u"InstallLocation", Text(folder).c_str()}, {u"DisplayIcon", icon.c_str()},
                    {u"UninstallString", uninstall.c_str()}},
             platform::RegView::Key64, root);
    // Written under the current user whatever root the entry has. Programs of one maker share the
    // parent key, so deleting Software\<maker> as a whole would take the neighbour's settings
    // along.
    AddKey(platform::RegRoot::CurrentUser, u"Software\\" + Text(maker) + u"\\" + Text(name), {{u"Language", u"en"}});
  }
  using PassTest::AddEntry;
  using PassTest::m;
  // Documents that belong to no program. Only text planted after a line break leads to them, so
  // their loss means that such text was read as a line of its own.
  void Thesis() {
    m.fs.AddFile(u"C:\\Users\\Jo\\Documents\\Thesis\\chapter1.docx", "PK");
    m.fs.AddFile(u"C:\\Users\\Jo\\Documents\\Thesis\\notes.txt", "n");
  }

 protected:
  bool There(const TMachineItem& item) {
    // The size test comes first so that index 1 is never read past the end of a short text.
    if (item.path.size() > 2 && item.path[1] == u':') {
      platform::FileEntry info;
      return m.fs.QueryAttributes(item.path, info) == platform::Status::Ok;
    }
    // Looks in the 64-bit view only, which is also where Program writes its uninstall entry.
    return m.reg.KeyExists(item.root, item.path, platform::RegView::Key64) == platform::Status::Ok;
  }

  // The scan, the list of the one program as the review dialog makes it, and the run answered yes.
  void RemoveThroughTheWindow(TextView name) {
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    // Has to follow the scan, since it adds to the list that the scan has built, and come before
    // the search below, which must find the program it adds.
    if (GetParam().afterScan) GetParam().afterScan();
    std::shared_ptr<TApp> program;
    // Matches the beginning of a name, not the whole, because a case may remove a program whose
    // name goes on after a line break. Of several matches the shortest wins: asked for "Foomark",
    // it would take that over "Foomark Tools".
    for (auto& [id, app] : *GLOB_AppList)
      if (app && FastStartsText(name, app->Name()) && (!program || app->Name().size() < program->Name().size()))
        program = app;
    // Collected only for the failure message, to show what the list held when the program isn't
    // found.
    Text names;
    for (auto& [id, app] : *GLOB_AppList) names += app->Name() + u" | ";
    // A failed ASSERT returns from this function only. The test body goes on to its own checks
    // with an empty memo.
    ASSERT_TRUE(program) << TextToUtf8(name) << " among " << TextToUtf8(names);
    // Covers every listed program, not just the one to remove, and must be done before that
    // program's data goes into the model.
    for (auto& [id, app] : *GLOB_AppList) app->Finalize_PrepareForShowing();
    FakeShowDataHost host;
    host.settings[u"RestorePoint"] = 0;
    TShowDataModel model{host};
    model.InitAsUninstall();
    model.AddAppData(*program, lomNormal);
    // Copied before the run, so a failure prints the list the run worked from. The local host is
    // gone by the time the test compares.
    memo = host.memo;
    FakeRunHost runHost{host};
    // These are the real steps, unlike the recording ones of RunTest, so files and keys really
    // disappear from the fake machine. The run and its steps use model and runHost, and runHost
    // refers to host, so keep this order of declaration.
    TRemovalRun run{model, runHost, DefaultRunSteps(model, runHost)};
    run.btnUninstallClick();
  }

  Text memo;
  // Must stay above scopedPump, which is built from it and has to be destroyed before it.
  platform::FakeMessagePump pump;
  platform::ScopedMessagePump scopedPump{pump};
};

using platform::RegRoot;
const TRemovalCase kCases[] = {
    {"an add-on in its suite's folder",
     [](RemovalScope& t) {
       t.Program(u"Fabrikam Studio", u"C:\\Program Files\\Fabrikam Studio", u"studio.exe", u"Fabrikam");
       // Installed inside the suite's own folder, so deleting that folder for the add-on would
       // take the suite with it.
       t.Program(u"Fabrikam Language Pack", u"C:\\Program Files\\Fabrikam Studio\\lang", u"langpack.exe",
                 u"Fabrikam");
       // Points the add-on's entry at the suite's folder and the suite's program. Taken at its
       // word, it would make the suite's files the add-on's. The files in lang are in neither list
       // below, so this case says nothing about them.
       t.AddEntry(u"Fabrikam Language Pack",
                  {{u"InstallLocation", u"C:\\Program Files\\Fabrikam Studio\\"},
                   {u"DisplayIcon", u"C:\\Program Files\\Fabrikam Studio\\studio.exe"}});
     },
     u"Fabrikam Language Pack",
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Fabrikam Studio\\studio.exe"},
      {RegRoot::LocalMachine, u"C:\\Program Files\\Fabrikam Studio\\uninstall.exe"},
      {RegRoot::LocalMachine, Text(kUninstallKey) + u"Fabrikam Studio"},
      {RegRoot::CurrentUser, u"Software\\Fabrikam\\Fabrikam Studio"}},
     {{RegRoot::CurrentUser, u"Software\\Fabrikam\\Fabrikam Language Pack"}}},
    {"two programs of one maker",
     [](RemovalScope& t) {
       // "Foomark" begins the other program's name, the maker's name and the folder they share.
       // Neither a match on the beginning of a name nor the removal of a common parent may reach
       // this program.
       t.Program(u"Foomark", u"C:\\Program Files\\Foomark Labs\\Foomark", u"Foomark.exe", u"Foomark Labs");
       t.Program(u"Foomark Tools", u"C:\\Program Files\\Foomark Labs\\Foomark Tools", u"FoomarkTools.exe",
                 u"Foomark Labs");
     },
     u"Foomark Tools",
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Foomark Labs\\Foomark\\Foomark.exe"},
      {RegRoot::LocalMachine, Text(kUninstallKey) + u"Foomark"},
      {RegRoot::CurrentUser, u"Software\\Foomark Labs\\Foomark"}},
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Foomark Labs\\Foomark Tools\\FoomarkTools.exe"},
      {RegRoot::CurrentUser, u"Software\\Foomark Labs\\Foomark Tools"}}},
    {"a per-user entry naming another program's folder",
     [](RemovalScope& t) {
       t.Program(u"Contoso Viewer", u"C:\\Program Files\\Contoso Viewer", u"viewer.exe", u"Contoso");
       t.Program(u"Zorbix Helper", u"C:\\Users\\Jo\\AppData\\Local\\Zorbix Helper", u"zhelper.exe", u"Zorbix",
                 RegRoot::CurrentUser);
       // The entry now claims the viewer's folder. The helper's own folder must still be found and
       // removed, while the viewer's stays.
       t.AddEntry(u"Zorbix Helper", {{u"InstallLocation", u"C:\\Program Files\\Contoso Viewer\\"}},
                  platform::RegView::Key64, RegRoot::CurrentUser);
     },
     u"Zorbix Helper",
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Contoso Viewer\\viewer.exe"},
      {RegRoot::LocalMachine, Text(kUninstallKey) + u"Contoso Viewer"}},
     {{RegRoot::LocalMachine, u"C:\\Users\\Jo\\AppData\\Local\\Zorbix Helper\\zhelper.exe"}}},
    {"a line break in the uninstall command",
     [](RemovalScope& t) {
       t.Program(u"Contoso Notes", u"C:\\Program Files\\Contoso Notes", u"notes.exe", u"Contoso");
       // Copied as it is into a list that is read line by line, this command would put the Thesis
       // folder on a line of its own, looking like a folder to delete.
       t.AddEntry(u"Contoso Notes",
                  {{u"UninstallString",
                    u"\"C:\\Program Files\\Contoso Notes\\uninstall.exe\"\r\nC:\\Users\\Jo\\Documents\\Thesis"}});
       t.Thesis();
     },
     u"Contoso Notes",
     {{RegRoot::LocalMachine, u"C:\\Users\\Jo\\Documents\\Thesis\\chapter1.docx"}},
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Contoso Notes\\notes.exe"}}},
    {"a folder named with a literal variable",
     [](RemovalScope& t) {
       // The percent signs are part of the folder's real name, so each step from scan to deletion
       // has to take it literally.
       t.Program(u"Zorbatool", u"C:\\Program Files\\Tool %PATH% x", u"zorbatool.exe", u"Zorba Works");
     },
     u"Zorbatool", {},
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Tool %PATH% x\\zorbatool.exe"},
      {RegRoot::LocalMachine, Text(kUninstallKey) + u"Zorbatool"}}},
    // The scan refuses such a name; the model takes it as given.
    {"a line break in the name",
     [](RemovalScope& t) {
       // Gets no uninstall entry, so the program reaches the list only through afterScan below.
       t.m.fs.AddFile(u"C:\\Program Files\\Contoso Draw\\draw.exe", "MZ");
       t.Thesis();
     },
     u"Contoso Draw",
     {{RegRoot::LocalMachine, u"C:\\Users\\Jo\\Documents\\Thesis\\chapter1.docx"}},
     {{RegRoot::LocalMachine, u"C:\\Program Files\\Contoso Draw\\draw.exe"}},
     [] {
       // The text after the break is a complete folder path with its closing backslash, just as a
       // data line of the list would have it.
       const std::shared_ptr<TApp> app = TApp::Create(u"Contoso Draw\r\nC:\\Users\\Jo\\Documents\\Thesis\\");
       (*GLOB_AppList)[app->AppID()] = app;
       // The program's only data. draw.exe is not named itself and has to go together with its
       // folder.
       app->AddData(u"C:\\Program Files\\Contoso Draw\\", TPathType::ptDir, u"test", true);
     }},
};

TEST_P(RemovalScope, TheRemovedProgramGoesAndWhatOthersHoldOrTheListDoesNotShowStays) {
  const TRemovalCase& c = GetParam();
  c.machine(*this);
  // Tells a machine that was set up wrongly apart from a deletion: without it, an item that never
  // existed would be reported as deleted.
  for (const TMachineItem& item : c.stay) ASSERT_TRUE(There(item)) << TextToUtf8(item.path);
  RemoveThroughTheWindow(c.removed);
  for (const TMachineItem& item : c.stay)
    EXPECT_TRUE(There(item)) << "deleted: " << TextToUtf8(item.path) << "\n" << TextToUtf8(memo);
  for (const TMachineItem& item : c.go)
    EXPECT_FALSE(There(item)) << "kept: " << TextToUtf8(item.path) << "\n" << TextToUtf8(memo);
  // Nor does the list name another program's folder or program as the removed one's.
  TStringList lines;
  // Splits the list into lines, the form in which the run's data is laid out.
  lines.SetText(memo);
  for (const Text& line : lines) {
    for (TextView anchor : {u"Installation directory: ", u"Main executable: "}) {
      if (!FastStartsText(anchor, line)) continue;
      // Compares the whole rest of the line. In the first case, "Main executable: " followed by
      // the path of studio.exe would fail, whereas a different file in the same folder would not.
      for (const TMachineItem& item : c.stay)
        EXPECT_FALSE(FastSameText(TrimTrailingBackslashes(line.substr(anchor.size())), item.path)) << TextToUtf8(line);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovalScope, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TRemovalCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so "an
                           // add-on in its suite's folder" becomes "anaddoninitssuitesfolder".
                           // Names must be unique, so two labels may not differ in spaces and
                           // punctuation alone.
                           std::string name;
                           for (const char* c = info.param.label; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace

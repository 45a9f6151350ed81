// Finalisation across programs: items moving to the program that owns them,
// a fake machine of ten programs finalised in either order, and the report.
#include <algorithm>
#include <map>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/finalisation/FinishDetectors.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Has no root name, because the fake registry takes the root separately; Scan puts
// HKEY_LOCAL_MACHINE in front to get the item's full text. The closing backslash lets a key name
// be appended directly.
constexpr TextView kUninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The word goes into the folder, the exe and the key, the name into DisplayName and the program
// list. They differ on purpose: Quuxco Painter lives in a folder called Quuxco.
struct ProgramSpec {
  TextView name;
  TextView word;  // the folder and key name
  TextView publisher;
};

// The first two entries have a part to play: Scan gives them the shared runtime by index, and the
// tests look them up by name. Reordering the table changes which programs get the Runtimix folder.
const ProgramSpec kInstalled[] = {
    {u"Zorblax Editor", u"Zorblax", u"Zorblax Labs"},   {u"Quuxco Painter", u"Quuxco", u"Quuxco Labs"},
    {u"Flimbo Player", u"Flimbo", u"Flimbo Media"},     {u"Grendix Notes", u"Grendix", u"Grendix Labs"},
    {u"Hovaro Mail", u"Hovaro", u"Hovaro Systems"},     {u"Jestria Chat", u"Jestria", u"Jestria Labs"},
    {u"Kelvano Backup", u"Kelvano", u"Kelvano Systems"}, {u"Lumira Viewer", u"Lumira", u"Lumira Graphics"},
    {u"Mondrex Sync", u"Mondrex", u"Mondrex Cloud"},    {u"Nuvola Maps", u"Nuvola", u"Nuvola Geo"}};
const ProgramSpec kRemoved[] = {{u"Orvexa Tools", u"Orvexa", u""}, {u"Pindle Draw", u"Pindle", u""}};

// What a program looks like to the user once finalised, its AppID aside.
struct Outcome {
  Text type;
  Text mainDir;
  Text mainExe;
  Text publisher;
  Text version;
  std::vector<Text> data;
  std::vector<Text> potData;
  // Compares field by field, and vectors element by element in order, which is why Outcomes sorts
  // both lists before storing them.
  bool operator==(const Outcome&) const = default;
};

// Lets gtest print both sides of a failed comparison as readable text.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  os << TextToUtf8(o.type) << " | " << TextToUtf8(o.mainDir) << " | " << TextToUtf8(o.mainExe) << " | "
     << TextToUtf8(o.publisher) << " | " << TextToUtf8(o.version) << " |";
  for (const Text& d : o.data) os << ' ' << TextToUtf8(d);
  os << " | pot:";
  for (const Text& d : o.potData) os << ' ' << TextToUtf8(d);
  return os;
}

class CrossValidation : public ModelDataTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. A
  // null program is therefore reported here and still handed to the caller.
  TApp* Register(TextView name, TextView publisher) {
    TApp* app = FindApp_AddOrGetApp(name, publisher, 1, TStringList(), u"test", TAppType::appNotSet);
    EXPECT_NE(app, nullptr) << TextToUtf8(name);
    return app;
  }

  // Fills the fake disk and registry but registers no program; that is Scan's part, and Scan must
  // name the same paths. Removed programs get just a Roaming folder and a Software key, with no
  // uninstall entry and no main folder.
  void BuildMachine() {
    for (const ProgramSpec& p : kInstalled) {
      const Text dir = u"C:\\Program Files\\" + Text(p.word) + u"\\";
      m.fs.AddFile(dir + Text(p.word) + u".exe", "MZ");
      m.fs.AddFile(dir + u"uninst.exe", "MZ");
      m.fs.AddFile(u"C:\\Users\\x\\AppData\\Roaming\\" + Text(p.word) + u"\\settings.ini", "x");
      const Text key = Text(kUninstall) + Text(p.word);
      m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"DisplayName", Text(p.name)));
      m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"Publisher", Text(p.publisher)));
      m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"DisplayVersion", u"2.4.1"));
      m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"InstallLocation", dir));
    }
    for (const ProgramSpec& p : kRemoved) {
      m.fs.AddFile(u"C:\\Users\\x\\AppData\\Roaming\\" + Text(p.word) + u"\\state.dat", "x");
      m.reg.SetValue(RegRoot::CurrentUser, u"Software\\" + Text(p.word), RegValue::Sz(u"Last", u"1"));
    }
    m.fs.AddFile(u"C:\\ProgramData\\Runtimix\\runtime.dll", "MZ");
  }

  // The passes: programs with their data, one item attributed to the wrong one.
  void Scan() {
    // The installed programs get five facts beyond their name: uninstall key, uninstall command,
    // version, main folder and Roaming folder. The removed ones below get two leftovers and
    // nothing that would point to an installation.
    for (const ProgramSpec& p : kInstalled) {
      TApp* app = Register(p.name, p.publisher);
      const Text dir = u"C:\\Program Files\\" + Text(p.word) + u"\\";
      app->AddData(u"HKEY_LOCAL_MACHINE\\" + Text(kUninstall) + Text(p.word) + u"\\", TPathType::ptRegKey, u"pass-u",
                   true);
      app->SetUninstallString(dir + u"uninst.exe", u"pass-u");
      app->SetVersion(u"2.4.1", u"pass-u");
      app->AddData(dir, TPathType::ptDir, u"pass-u", true);
      app->AddData(u"C:\\Users\\x\\AppData\\Roaming\\" + Text(p.word) + u"\\", TPathType::ptDir, u"pass-appdata", false);
    }
    for (const ProgramSpec& p : kRemoved) {
      TApp* app = Register(p.name, p.publisher);
      app->AddData(u"C:\\Users\\x\\AppData\\Roaming\\" + Text(p.word) + u"\\", TPathType::ptDir, u"pass-appdata", false);
      app->AddData(u"HKEY_CURRENT_USER\\Software\\" + Text(p.word) + u"\\", TPathType::ptRegKey, u"pass-reg", false);
    }
    // Shared runtimes are potential data of the programs that use them.
    for (int i = 0; i < 2; ++i)
      ByName(kInstalled[i].name)->AddPotData(u"C:\\ProgramData\\Runtimix\\", TPathType::ptDir, u"pass-rt");
    // A pass that took Quuxco's settings for Zorblax's.
    ByName(u"Zorblax Editor")
        ->AddData(u"C:\\Users\\x\\AppData\\Roaming\\Quuxco\\", TPathType::ptDir, u"pass-wrong", true);
  }

  // Exact comparison of the name; null when no program has it. The pointer is borrowed from
  // GLOB_AppList, so it must not be used once the list has let go of the program.
  static TApp* ByName(TextView name) {
    for (const auto& [id, app] : *GLOB_AppList)
      if (app->Name() == name) return app.get();
    return nullptr;
  }

  // Sorting by name gives an order that doesn't depend on the ids. The callers also walk a vector
  // of their own, not GLOB_AppList itself, while they finalise programs.
  static std::vector<TApp*> ProgramsByName() {
    std::vector<TApp*> apps;
    for (const auto& [id, app] : *GLOB_AppList) apps.push_back(app.get());
    std::sort(apps.begin(), apps.end(), [](TApp* a, TApp* b) { return a->Name() < b->Name(); });
    return apps;
  }

  // The finish step's detectors, then the scan's last step.
  static void FinishScan(const std::vector<TApp*>& apps) {
    // One program passes through the three steps before the next one starts. The installed-apps
    // data is cleared after the loop, when the last program has had its detection.
    for (TApp* app : apps) {
      app->AutoFixAppxAppName();
      FinishStep_DetectFacts(*app);
      app->FinalizeData_DetectAppType(true);
    }
    InstalledApps_ClearAll();
  }

  // The map is keyed by name, so two programs of the same name would leave one outcome. Folder and
  // exe are lower-cased here, and the expected texts in the tests are written to match.
  static std::map<Text, Outcome> Outcomes() {
    std::map<Text, Outcome> out;
    for (TApp* app : ProgramsByName()) {
      Outcome o{AppTypeToStr(app->AppType()), FastLowerCase(app->MainAppDir()), FastLowerCase(app->MainExeFile()),
                app->Publisher(), app->Version(), app->GetAllAddedData(false).Strings(), {}};
      // Folders, files, keys and entries go into one list, so a comparison sees which potential
      // items a program has but not which of the four lists they came from.
      for (const TItemList* list : {&app->PotDataDirs(), &app->PotDataFiles(), &app->PotDataKeys(), &app->PotDataEntries()})
        for (const Text& item : *list) o.potData.push_back(item);
      // The order in which items arrived may differ between two runs; sorting leaves just the
      // content to compare.
      std::sort(o.data.begin(), o.data.end());
      std::sort(o.potData.begin(), o.potData.end());
      out[app->Name()] = o;
    }
    return out;
  }

  // Starts from emptied engine state but on the machine built earlier, so BuildMachine is called
  // once before the first run. The returned map is a copy and outlives the next run's reset.
  std::map<Text, Outcome> RunInOrder(bool reverse) {
    engine::EmptyForScanStart();
    // Answers cached by an earlier run would otherwise carry over into this one.
    GLOB_DirExistsCache->Clear();
    Scan();
    std::vector<TApp*> apps = ProgramsByName();
    // Ten installed and two removed programs make twelve.
    EXPECT_EQ(apps.size(), std::size(kInstalled) + std::size(kRemoved));
    FinishScan(apps);
    // The reversal comes after FinishScan, so both runs detect in name order and differ only in
    // the order of Finalize_PrepareForShowing, the step under test.
    if (reverse) std::reverse(apps.begin(), apps.end());
    for (TApp* app : apps) app->Finalize_PrepareForShowing();
    return Outcomes();
  }
};

TEST_F(CrossValidation, AnItemMovesToTheProgramItNames) {
  BuildMachine();
  Scan();
  TApp* zorblax = ByName(u"Zorblax Editor");
  TApp* quuxco = ByName(u"Quuxco Painter");
  ASSERT_TRUE(zorblax && quuxco);
  // Guards the premise: if Scan's wrong attribution had been refused, the check that the folder is
  // gone would pass without any move.
  ASSERT_TRUE(zorblax->HasData(u"C:\\Users\\x\\AppData\\Roaming\\Quuxco\\", 0));
  zorblax->Finalize_PrepareForShowing();
  // The lists are searched with lower-case paths, although the item was added in mixed case.
  EXPECT_FALSE(zorblax->Dirs().IndexOf(u"c:\\users\\x\\appdata\\roaming\\quuxco\\") >= 0);
  EXPECT_TRUE(quuxco->Dirs().IndexOf(u"c:\\users\\x\\appdata\\roaming\\quuxco\\") >= 0);
  // Scan had already given Quuxco this folder with the source pass-appdata. The expected text
  // shows that the move replaces that source and records the program it came from and the pass
  // that first added it.
  EXPECT_EQ(quuxco->GetDataSource(u"c:\\users\\x\\appdata\\roaming\\quuxco\\"),
            u":FinalizeData_CrossValidate From:Zorblax Editor, Original Source: pass-wrong");
  EXPECT_TRUE(zorblax->Dirs().IndexOf(u"c:\\users\\x\\appdata\\roaming\\zorblax\\") >= 0) << "its own stay";
}

TEST_F(CrossValidation, AnItemTheReceiverRefusesStaysWhereItWas) {
  BuildMachine();
  // A folder under Local, because Scan already gives Quuxco the Roaming one.
  m.fs.AddFile(u"C:\\Users\\x\\AppData\\Local\\Quuxco\\cache.bin", "x");
  Scan();
  TApp* zorblax = ByName(u"Zorblax Editor");
  TApp* quuxco = ByName(u"Quuxco Painter");
  const Text item = u"C:\\Users\\x\\AppData\\Local\\Quuxco\\";
  ASSERT_TRUE(zorblax->AddData(item, TPathType::ptDir, u"pass-wrong", true));
  // The user took it away from Quuxco: Quuxco's CanAddData refuses it from now on.
  quuxco->AddData(item, TPathType::ptDir, u"pass-local", true);
  quuxco->RemoveData(item, u"user", false);
  // Without this refusal the item could simply move, and the checks below would test a different
  // case.
  ASSERT_FALSE(quuxco->CanAddData(item, u"test", false));
  zorblax->Finalize_PrepareForShowing();
  EXPECT_TRUE(zorblax->Dirs().IndexOf(FastLowerCase(item)) >= 0) << "not lost from both programs";
  EXPECT_FALSE(quuxco->Dirs().IndexOf(FastLowerCase(item)) >= 0);
}

TEST_F(CrossValidation, AMicrosoftProgramsItemGoesToNoOtherAfterTheScansEnd) {
  BuildMachine();
  m.fs.AddFile(u"C:\\Users\\x\\AppData\\Local\\Quuxco\\cache.bin", "x");
  Scan();
  const Text item = u"C:\\Users\\x\\AppData\\Local\\Quuxco\\";
  TApp* ms = Register(u"Microsoft Quintar Runtime", u"Microsoft Corporation");
  ASSERT_TRUE(ms->AddData(item, TPathType::ptDir, u"pass-ms", true));
  TApp* zorblax = ByName(u"Zorblax Editor");
  TApp* quuxco = ByName(u"Quuxco Painter");
  // The same folder is now held by the Microsoft program and by Zorblax, while its name points to
  // Quuxco.
  ASSERT_TRUE(zorblax->AddData(item, TPathType::ptDir, u"pass-wrong", true));
  InstalledApps_ClearAll();  // the scan's last step; the window shows the programs afterwards
  zorblax->Finalize_PrepareForShowing();
  EXPECT_FALSE(quuxco->Dirs().IndexOf(FastLowerCase(item)) >= 0) << "the ownership index still says whose it is";
}

TEST_F(CrossValidation, CrossValidatingTwiceMovesNothingMore) {
  BuildMachine();
  Scan();
  TApp* zorblax = ByName(u"Zorblax Editor");
  zorblax->Finalize_PrepareForShowing();
  // Taken when just Zorblax has been finalised. The other programs' outcomes in this snapshot are
  // from before their own finalisation, so the comparison at the end is made for Zorblax alone.
  const std::map<Text, Outcome> once = Outcomes();
  for (TApp* app : ProgramsByName()) app->Finalize_PrepareForShowing();
  for (TApp* app : ProgramsByName()) app->Finalize_PrepareForShowing();
  EXPECT_EQ(Outcomes().at(u"Zorblax Editor"), once.at(u"Zorblax Editor"));
}

TEST_F(CrossValidation, TenProgramsFinalisedInEitherOrderEndAlike) {
  BuildMachine();
  const std::map<Text, Outcome> forward = RunInOrder(false);
  const std::map<Text, Outcome> backward = RunInOrder(true);
  // Equal sizes come first because backward.at throws for a name that is absent from the second
  // run.
  ASSERT_EQ(forward.size(), backward.size());
  for (const auto& [name, outcome] : forward) EXPECT_EQ(outcome, backward.at(name)) << TextToUtf8(name);

  // Two runs could agree on a wrong result, so fixed values are checked as well.
  const Outcome& quuxco = forward.at(u"Quuxco Painter");
  EXPECT_EQ(quuxco.type, u"appNormal");
  EXPECT_EQ(quuxco.mainDir, u"c:\\program files\\quuxco\\");
  EXPECT_EQ(quuxco.mainExe, u"c:\\program files\\quuxco\\quuxco.exe");
  EXPECT_EQ(quuxco.version, u"2.4.1");
  EXPECT_TRUE(std::count(quuxco.data.begin(), quuxco.data.end(), u"c:\\users\\x\\appdata\\roaming\\quuxco\\"));
  const Outcome& zorblax = forward.at(u"Zorblax Editor");
  EXPECT_FALSE(std::count(zorblax.data.begin(), zorblax.data.end(), u"c:\\users\\x\\appdata\\roaming\\quuxco\\"));
  // The whole list is compared, so the runtime must be there and must be the sole potential item.
  EXPECT_EQ(zorblax.potData, std::vector<Text>{u"c:\\programdata\\runtimix\\"})
      << "a shared runtime stays potential data";
  for (TextView removed : {u"Orvexa Tools", u"Pindle Draw"})
    EXPECT_EQ(forward.at(Text(removed)).type, u"appLeftover") << TextToUtf8(removed);
}

}  // namespace

// Ten programs with the shapes their data has on real machines, side by side
// with shared runtimes, Common Files and shared class keys, each item's owner
// known: after every program is expanded, no program holds another's item or
// a shared one, and each finds its own.
#include <cstdio>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

constexpr TextView kHklmUninstall = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr TextView kUninstallWow =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr TextView kAppPaths = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
// An item for a registry value is the key with its backslash, then a space, a colon and a space,
// then the value name. Here the value name is itself the path of an exe.
constexpr TextView kCompatStore =
    u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store\\ : ";
constexpr TextView kMenu = u"c:\\users\\ann\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\";

// The main folder must be the last seed, because the test puts main.exe for the shortcuts into
// FSeeds.back(). A store package has no uninstall entry, so its folder is the single seed.
struct TProgram {
  TextView FName;
  TextView FPublisher;
  // What the finder passes hand over: the uninstall entry and the main folder.
  std::vector<Text> FSeeds;
  // Everything else the program owns on the machine.
  std::vector<Text> FOwned;
};

// The closing backslash carries meaning: with it an item is a folder or key that also covers what
// lies below, without it a file or a registry value. Quillpad and Inkwell Studio share a vendor on
// purpose, so the vendor's name alone can't tell whose item it is. Together the programs own 28
// items besides their seeds.
std::vector<TProgram> Programs() {
  const Text pf = u"c:\\program files\\";
  const Text x86 = u"c:\\program files (x86)\\";
  const Text roaming = u"c:\\users\\ann\\appdata\\roaming\\";
  const Text local = u"c:\\users\\ann\\appdata\\local\\";
  return {
      {u"Quillpad", u"Brightloom Software",
       {Text(kHklmUninstall) + u"Quillpad\\", pf + u"Brightloom\\Quillpad\\"},
       {x86 + u"Brightloom\\Quillpad\\", roaming + u"Brightloom\\Quillpad\\",
        u"HKEY_CURRENT_USER\\Software\\Brightloom\\Quillpad\\",
        u"HKEY_LOCAL_MACHINE\\Software\\Brightloom\\Quillpad\\",
        u"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Brightloom\\Quillpad\\", Text(kMenu) + u"Quillpad.lnk"}},
      {u"Inkwell Studio", u"Brightloom Software",
       {Text(kHklmUninstall) + u"Inkwell Studio\\", pf + u"Brightloom\\Inkwell Studio\\"},
       {roaming + u"Brightloom\\Inkwell Studio\\", u"HKEY_CURRENT_USER\\Software\\Brightloom\\Inkwell Studio\\",
        Text(kMenu) + u"Inkwell Studio.lnk"}},
      {u"Tidewater Mail", u"Tidewater Labs",
       {u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tidewater-mail\\",
        local + u"Programs\\tidewater-mail\\"},
       {roaming + u"Tidewater Mail\\", local + u"tidewater-mail-updater\\", Text(kMenu) + u"Tidewater Mail.lnk"}},
      {u"Corvid Sync", u"Corvid",
       {Text(kHklmUninstall) + u"Corvid Sync\\", pf + u"Corvid Sync\\"},
       {u"c:\\programdata\\corvid sync\\", u"HKEY_LOCAL_MACHINE\\Software\\Corvid Sync\\",
        Text(kCompatStore) + pf + u"corvid sync\\corvidsync.exe"}},
      {u"Granite Notes", u"Granite Works",
       {Text(kUninstallWow) + u"Granite Notes\\", x86 + u"Granite Notes\\"},
       {u"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Granite Notes\\", roaming + u"Granite Notes\\"}},
      {u"Lumen Player", u"Lumenhaus",
       {Text(kHklmUninstall) + u"Lumen Player\\", pf + u"Lumen Player\\"},
       {Text(kAppPaths) + u"lumenplayer.exe\\", u"HKEY_CLASSES_ROOT\\Lumen Player.lmp\\",
        u"HKEY_LOCAL_MACHINE\\Software\\Lumenhaus\\Lumen Player\\"}},
      {u"Oakridge Backup", u"Oakridge Data",
       {Text(kHklmUninstall) + u"Oakridge Backup\\", pf + u"Oakridge\\Backup\\"},
       {u"c:\\programdata\\oakridge\\backup\\", u"HKEY_LOCAL_MACHINE\\Software\\Oakridge\\Backup\\"}},
      {u"Vexa Terminal", u"Vexa",
       {u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vexa Terminal\\",
        local + u"Vexa Terminal\\"},
       {u"HKEY_CURRENT_USER\\Software\\Vexa Terminal\\", roaming + u"Vexa Terminal\\"}},
      {u"Marlin FTP", u"Marlin Networks",
       {Text(kHklmUninstall) + u"Marlin FTP\\", pf + u"Marlin FTP\\"},
       {roaming + u"Marlin FTP\\", u"HKEY_CURRENT_USER\\Software\\Marlin FTP\\", Text(kMenu) + u"Marlin FTP.lnk"}},
      {u"Pixelmoor Paint", u"Pixelmoor",
       {pf + u"WindowsApps\\Pixelmoor.Paint_2.1.0.0_x64__8wekyb3d8bbwe\\"},
       {local + u"Packages\\Pixelmoor.Paint_8wekyb3d8bbwe\\"}},
  };
}

// Shared by many programs: never any program's data.
const Text kShared[] = {
    u"c:\\program files\\common files\\microsoft shared\\vc\\",
    u"c:\\program files (x86)\\common files\\",
    u"c:\\program files\\brightloom\\common\\",
    u"HKEY_CLASSES_ROOT\\.txt\\",
    u"HKEY_LOCAL_MACHINE\\Software\\Brightloom\\",
    u"c:\\windows\\system32\\msvcp140.dll",
};

// The prefix is the first argument. It is in lower case while the items are mostly written HKEY_,
// so this relies on a comparison that ignores case.
bool IsKey(TextView item) { return FastStartsText(u"hkey_", item); }

class ExpansionOwnership : public ModelDataTest {
 protected:
  // The user's folders, root keys and menu folder go into the global lists before a test adds or
  // expands any program.
  void SetUp() override {
    ModelDataTest::SetUp();
    GLOB_ScanMode = TScanMode::smNormal;
    GLOB_AllUserDirs->Add(u"c:\\users\\ann\\");
    // The folders are created on the fake disk as well as listed, LocalLow too, though no program
    // owns anything there.
    for (TextView sub : {u"appdata\\local\\", u"appdata\\locallow\\", u"appdata\\roaming\\"}) {
      m.fs.AddFolder(u"c:\\users\\ann\\" + Text(sub));
      GLOB_AllUserAppDataDirs->Add(u"c:\\users\\ann\\" + Text(sub));
    }
    for (TextView root : {u"hkey_users\\s-1-5-21-7", u"hkey_local_machine", u"hkey_current_user", u"hkey_classes_root"})
      GLOB_AllUserRootKeys->Add(Text(root));
    GLOB_AllShortcutDirs->Add(Text(kMenu));
  }

  // Creates the item on the machine; folders get a file, keys a value.
  void Create(const Text& item, TextView name) {
    // The order of the tests matters: a registry value also starts with HKEY_, so it must be
    // recognised by its separator before IsKey would take the whole text for a key.
    if (FastContainsText(u"\\ : ", item)) {
      const int32_t sep = FastPosText(u"\\ : ", item);
      SetKeyValue(Copy(item, 1, sep), RegValue::Binary(CopyFrom(item, sep + 4), {1}));
    } else if (IsKey(item)) {
      // One value is enough to make the key exist; its content is there for a reader and no test
      // looks at it.
      SetKeyValue(item, RegValue::Sz(u"Owner", Text(name)));
    } else if (item.back() == u'\\') {
      // The folder comes into being through the file placed in it.
      m.fs.AddFile(item + u"data.bin", "x");
    } else {
      m.fs.AddFile(item, "L");
    }
  }
  void SetKeyValue(const Text& key, RegValue value) {
    const int32_t slash = FastPosText(u"\\", key);
    const Text rootName = FastLowerCase(Copy(key, 1, slash - 1));
    const Text path = TrimBackslash(CopyFrom(key, slash + 1));
    // A root name other than these three ends up under Users without a complaint, so a misspelt
    // root in a new item shows up as a key in the wrong place.
    const RegRoot root = rootName == u"hkey_local_machine" ? RegRoot::LocalMachine
                         : rootName == u"hkey_current_user" ? RegRoot::CurrentUser
                         : rootName == u"hkey_classes_root" ? RegRoot::ClassesRoot
                                                            : RegRoot::Users;
    m.reg.SetValue(root, path, std::move(value));
  }
  // Takes a copy and strips every closing backslash; an empty text is returned as it is.
  static Text TrimBackslash(Text t) {
    while (!t.empty() && t.back() == u'\\') t.pop_back();
    return t;
  }
};

TEST_F(ExpansionOwnership, NoProgramTakesAnothersOrASharedItem) {
  // The steps must keep their order: build the whole machine, fill the lists that a scan would
  // have gathered, seed the programs, expand them, and then judge what they hold.
  const std::vector<TProgram> programs = Programs();
  for (const TProgram& p : programs) {
    for (const Text& item : p.FSeeds) Create(item, p.FName);
    for (const Text& item : p.FOwned) Create(item, p.FName);
    // An owned shortcut needs a target before it can be tied to its program. It is mapped to
    // main.exe in the program's main folder, with both paths in lower case, and the exe is put on
    // the disk.
    for (const Text& item : p.FOwned)
      if (FastEndsText(u".lnk", item)) {
        const Text folder = p.FSeeds.back();
        GLOB_AllShortcuts->AddValue(FastLowerCase(item), FastLowerCase(folder + u"main.exe"));
        m.fs.AddFile(folder + u"main.exe", "MZ");
      }
  }
  for (const Text& item : kShared) Create(item, u"shared");
  // The start step's list of value names that are paths, with their reduced forms.
  for (const TProgram& p : programs)
    for (const Text& item : p.FOwned)
      if (FastStartsText(kCompatStore, item))
        GLOB_RegValueNames_Paths->Add(item + u"|||" + RemoveGenericWords(GetGenericPath(CopyFrom(item, Length(kCompatStore) + 1)), nullptr));
  // The discovery's machine-wide candidates: every program-looking folder and key.
  auto candidate = [](const Text& item) {
    // Leaves out files, shortcuts and registry values, which have no closing backslash, and
    // anything below an Uninstall key. The item must not be empty, since its last character is
    // read.
    if (item.back() != u'\\' || FastContainsText(u"\\uninstall\\", item)) return;
    GLOB_AllSafePaths->Add(FastLowerCase(item));
    (IsKey(item) ? GLOB_AllPotentialSoftwareKeysSafe : GLOB_AllPotentialSoftwareDirsSafe)->Add(FastLowerCase(item));
  };
  // Seeds are not offered as candidates, because the programs receive them directly further down.
  for (const TProgram& p : programs) {
    for (const Text& item : p.FOwned) candidate(item);
  }
  // The shared folders and keys are offered just like the owned ones, so a program that is too
  // greedy has the chance to take them. The system DLL is dropped by the candidate test, as it is
  // a file.
  for (const Text& item : kShared) candidate(item);

  std::vector<std::shared_ptr<TApp>> apps;
  // All programs get their seeds before the first one is expanded. Expanding inside this loop
  // would let an early program search while the folders of later ones were still held by nobody.
  for (const TProgram& p : programs) {
    auto app = MakeApp(p.FName, p.FPublisher);
    for (const Text& seed : p.FSeeds) app->AddData(seed, TPathType::ptNotSet, u"seed", true);
    apps.push_back(app);
  }
  for (const auto& app : apps) app->ExpandData();

  // The owner of an item: the program one of whose items it is or lies in,
  // even inside a shared vendor key; otherwise the shared data it lies in.
  auto ownerOf = [&](const Text& item) -> int32_t {
    for (size_t i = 0; i < programs.size(); ++i) {
      std::vector<Text> all = programs[i].FSeeds;
      all.insert(all.end(), programs[i].FOwned.begin(), programs[i].FOwned.end());
      for (const Text& own : all) {
        // Only a folder or key covers what lies below it. A file or value must match as a whole,
        // so a longer name with the same beginning isn't counted as owned.
        const bool container = own.back() == u'\\';
        if (FastSameText(own, item) || (container && FastStartsText(own, item))) return static_cast<int32_t>(i);
      }
    }
    for (const Text& shared : kShared)
      if (FastStartsText(shared, item) || FastSameText(shared, item)) return -2;
    return -1;
  };
  int32_t wrong = 0;
  int32_t found = 0;
  int32_t expected = 0;
  for (size_t i = 0; i < apps.size(); ++i) {
    // These are the four lists of definite data. Potential data isn't looked at, so a program may
    // hold a shared item there without failing.
    for (const TItemList* list : {&apps[i]->Dirs(), &apps[i]->Files(), &apps[i]->RegKeys(), &apps[i]->RegEntries()})
      for (const Text& item : *list) {
        const int32_t owner = ownerOf(item);
        if (owner == static_cast<int32_t>(i)) continue;
        ++wrong;
        // Adds a failure without ending the test, so one run reports each wrong item with its
        // owner and the source that brought it in.
        ADD_FAILURE() << TextToUtf8(programs[i].FName) << " holds " << TextToUtf8(item) << " of "
                      << (owner == -2 ? "the shared data" : owner == -1 ? "nobody" : TextToUtf8(programs[owner].FName))
                      << " via " << TextToUtf8(apps[i]->GetDataSource(item));
      }
    // A missed item is printed and lowers the count but is no failure by itself, unlike a wrong
    // item above.
    for (const Text& own : programs[i].FOwned) {
      ++expected;
      if (apps[i]->HasData(own, 0))
        ++found;
      else
        std::printf("[ expansion ] %s misses %s\n", TextToUtf8(programs[i].FName).c_str(), TextToUtf8(own).c_str());
    }
  }
  std::printf("[ expansion ] %d of %d owned items found by their programs, %d wrong\n", found, expected, wrong);
  EXPECT_EQ(wrong, 0);
  // Of the 28 owned items 25 must be found, so up to three misses pass. Adding owned items to the
  // table without raising this number makes the check looser.
  EXPECT_GE(found, 25) << "each program finds its own";
}

// A program's own folder and keys answer "held", with everything below them,
// once it has added them: a second program whose name matches a file in that
// folder or a key it holds takes them at most as potential data.
TEST_F(ExpansionOwnership, WhatAProgramHoldsAnswersHeld) {
  // The bait for the second program: a file named inkbridge.exe inside Quillpad's folder, and a
  // Software key named Inkbridge that Quillpad holds.
  const Text folder = u"c:\\program files\\quillpad\\";
  const Text key = u"HKEY_CURRENT_USER\\Software\\Inkbridge\\";
  const Text file = folder + u"inkbridge.exe";
  for (const Text& item : {Text(kHklmUninstall) + u"Quillpad\\", Text(kHklmUninstall) + u"Inkbridge\\", key})
    Create(item, u"owner");
  m.fs.AddFile(folder + u"quillpad.exe", "MZ");
  m.fs.AddFile(file, "MZ");
  m.fs.AddFile(u"c:\\program files\\other tool\\other.exe", "MZ");
  // The file is offered as a machine-wide candidate, so Inkbridge can come across it by name
  // during its expansion.
  GLOB_AllPotentialSoftwareFilesSafe->Add(file);
  GLOB_AllPotentialSoftwareDirsSafe->Add(u"c:\\program files\\other tool\\");
  GLOB_AllSafePaths->Add(u"c:\\program files\\other tool\\");

  auto quillpad = MakeApp(u"Quillpad", u"Brightloom Software");
  // The additions are checked because the answers below depend on them; a refused seed would make
  // the later failures hard to read.
  for (const Text& seed : {Text(kHklmUninstall) + u"Quillpad\\", folder, key})
    EXPECT_TRUE(quillpad->AddData(seed, TPathType::ptNotSet, u"seed", true)) << TextToUtf8(seed);
  // The plugins folder and the Settings key were not created on the machine; their answer has to
  // come from the parent that Quillpad added.
  for (const Text& item : {folder, folder + u"plugins\\", file, key, key + u"Settings\\"})
    EXPECT_TRUE(IsPathOrParentAdded(item)) << TextToUtf8(item);
  // A common beginning isn't enough: quillpad2 starts with the same letters as quillpad but lies
  // beside it, not below it. The parent must end at a backslash.
  EXPECT_FALSE(IsPathOrParentAdded(u"c:\\program files\\quillpad2\\"));
  EXPECT_FALSE(IsPathOrParentAdded(u"HKEY_CURRENT_USER\\Software\\Inkbridge2\\"));

  // Created after Quillpad has taken its items, since the test is about what a later program finds
  // already held.
  auto inkbridge = MakeApp(u"Inkbridge", u"Marlin Networks");
  inkbridge->AddData(Text(kHklmUninstall) + u"Inkbridge\\", TPathType::ptNotSet, u"seed", true);
  inkbridge->ExpandData();
  // A negative index means the item isn't in the definite list. The message gives the source,
  // which names the step that took the item if the check fails.
  EXPECT_LT(inkbridge->Files().IndexOf(file), 0) << TextToUtf8(inkbridge->GetDataSource(file));
  EXPECT_LT(inkbridge->RegKeys().IndexOf(FastLowerCase(key)), 0) << TextToUtf8(inkbridge->GetDataSource(key));
}

// Two builds of one vendor's program, named alike but for their bitness (so
// each is the other's same name element), as their installer lays them out:
// neither takes the uninstall entry the uninstall pass gave the other, nor the
// vendor's folders and keys that hold both.
TEST_F(ExpansionOwnership, TwoBuildsOfOneProgramKeepTheirOwnUninstallEntries) {
  // The two entries sit in different branches of the registry, the 32-bit one below Wow6432Node,
  // and their key names differ just in the number.
  const Text wowUninstall = Text(kUninstallWow) + u"CorvaneNotes32\\";
  const Text uninstall = Text(kHklmUninstall) + u"CorvaneNotes64\\";
  struct TBuild {
    TextView FName;
    Text FEntry;
    Text FFolder;
  } builds[] = {{u"Corvane Notes 32", wowUninstall, u"c:\\program files (x86)\\corvane vendor\\notes 32\\"},
                {u"Corvane Notes 64", uninstall, u"c:\\program files\\corvane vendor\\notes 64\\"}};
  std::vector<std::shared_ptr<TApp>> apps;
  for (const TBuild& b : builds) {
    Create(b.FEntry, b.FName);
    Create(b.FFolder, b.FName);
    // The uninstall entry is offered as a candidate on purpose, so the other build can meet it. In
    // the large test above such keys were left out.
    GLOB_AllSafePaths->Add(FastLowerCase(b.FEntry));
    GLOB_AllPotentialSoftwareKeysSafe->Add(FastLowerCase(b.FEntry));
    auto app = MakeApp(b.FName, u"Corvane Vendor");
    for (const Text& seed : {b.FEntry, b.FFolder}) app->AddData(seed, TPathType::ptNotSet, u"seed", true);
    // Both builds are registered and seeded before either is expanded, so the first to run already
    // has the other beside it.
    RegisterApp(*app);
    apps.push_back(app);
  }
  const Text vendors[] = {u"c:\\program files\\corvane vendor\\", u"c:\\program files (x86)\\corvane vendor\\",
                          u"c:\\users\\ann\\appdata\\roaming\\corvane vendor\\",
                          u"HKEY_LOCAL_MACHINE\\Software\\Corvane Vendor\\"};
  for (const Text& vendor : vendors) {
    // Creating a settings folder or key below the vendor makes the vendor level exist with content
    // of its own. The vendor level itself, not settings, is then offered as the candidate.
    Create(vendor + u"settings\\", u"Corvane Vendor");
    GLOB_AllSafePaths->Add(FastLowerCase(vendor));
    (IsKey(vendor) ? GLOB_AllPotentialSoftwareKeysSafe : GLOB_AllPotentialSoftwareDirsSafe)->Add(FastLowerCase(vendor));
  }
  // The checks wait until both builds are expanded, so a mistake made by the second one is seen
  // too.
  for (const auto& app : apps) app->ExpandData();
  // The other build is found with 1 - i, which turns 0 into 1 and 1 into 0. This works for exactly
  // two builds; a third would need an inner loop.
  for (size_t i = 0; i < apps.size(); ++i) {
    SCOPED_TRACE(TextToUtf8(apps[i]->Name()));
    for (const Text& vendor : vendors)
      for (const TItemList* list : {&apps[i]->Dirs(), &apps[i]->RegKeys()})
        EXPECT_LT(list->IndexOf(FastLowerCase(vendor)), 0) << TextToUtf8(vendor) << " via "
                                                           << TextToUtf8(apps[i]->GetDataSource(vendor));
    // Keeping its own entry is checked as well, since a build that lost everything would pass the
    // other checks.
    EXPECT_TRUE(apps[i]->HasData(builds[i].FEntry, 0));
    EXPECT_LT(apps[i]->RegKeys().IndexOf(FastLowerCase(builds[1 - i].FEntry)), 0)
        << TextToUtf8(apps[i]->GetDataSource(builds[1 - i].FEntry));
  }
}

// A program that keeps its examples in its own folder under the public
// Documents, as its installer lays it out: the folder is found, another
// folder there is not.
TEST_F(ExpansionOwnership, AProgramsOwnFolderUnderDocumentsIsFound) {
  const Text entry = Text(kHklmUninstall) + u"Basic4GL\\";
  const Text folder = u"c:\\program files (x86)\\basic4gl\\";
  const Text examples = u"c:\\users\\public\\documents\\basic4gl\\";
  // Shares the beginning basic4 with the program's name and lies in the same Documents folder, so
  // a match on the first letters alone would wrongly take it.
  const Text other = u"c:\\users\\public\\documents\\basic4 games\\";
  for (const Text& item : {entry, folder}) Create(item, u"Basic4GL");
  for (const Text& item : {examples + u"programs\\", other}) Create(item, u"files");
  // Both folders are offered in the same way, which leaves the name as the thing that tells them
  // apart.
  for (const Text& path : {examples, other}) {
    GLOB_AllSafePaths->Add(path);
    GLOB_AllPotentialSoftwareDirsSafe->Add(path);
  }
  auto app = MakeApp(u"Basic4GL", u"Tom Mulgrew");
  for (const Text& seed : {entry, folder}) app->AddData(seed, TPathType::ptNotSet, u"seed", true);
  RegisterApp(*app);
  app->ExpandData();
  // The folder itself must be listed, not merely the programs folder below it, through which it
  // was created.
  EXPECT_GE(app->Dirs().IndexOf(examples), 0);
  EXPECT_LT(app->Dirs().IndexOf(other), 0);
}

}  // namespace

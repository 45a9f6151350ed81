// Tables of programs read from the system on the fake machine: main
// executables by folder from App Paths, publishers by name from the MUI cache
// and the built-in list, the two marker searches, and whether a key tree
// mentions other programs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "AppModelFake.h"
#include "BoolCases.h"
#include "EngineFixture.h"
#include "foundation/TextCases.h"
#include "engine/knowledge/facts/AppPathsTable.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/items/OtherAppsData.h"
#include "platform/fake/FakeMachine.h"

using platform::RegRoot;
using platform::RegValue;

namespace {

// Each fixture-based test writes registry values and files into a fake machine, then compares
// lookup answers with a table of inputs and expected results. No test here fills the two global
// tables itself: the expected hits depend on a lookup building a cleared table from the current
// machine, so registrations must be in place before the first lookup. The tables outlive a single
// test, which is why the fixture clears them before and after. Names of other programs come from
// an AppModelFake, which answers only while it is in scope.
constexpr TextView kAppPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr TextView kMuiCache = u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";

class LookupTablesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The tables are global while m is new for each test, so entries left behind would answer for
    // a machine that no longer exists.
    GLOB_AppMainDirToMainExe->Clear();
    GLOB_AppNameToPublisher->Clear();
  }
  void TearDown() override {
    GLOB_AppMainDirToMainExe->Clear();
    GLOB_AppNameToPublisher->Clear();
  }

  // The empty value name addresses the key's default value, where App Paths keeps the full path of
  // the executable.
  void RegisterAppPath(TextView name, TextView defaultValue) {
    m.reg.SetValue(RegRoot::LocalMachine, Text(kAppPaths) + Text(name), RegValue::Sz(u"", Text(defaultValue)));
  }
  // One MUI-cache entry is two values in the same key, tied together only by the executable path
  // that starts both names, as in "C:\Quill\quill.exe.FriendlyAppName" and
  // "C:\Quill\quill.exe.ApplicationCompany".
  void AddMuiPair(RegRoot root, TextView path, TextView exe, TextView friendly, TextView company) {
    m.reg.SetValue(root, path, RegValue::Sz(Text(exe) + u".FriendlyAppName", Text(friendly)));
    m.reg.SetValue(root, path, RegValue::Sz(Text(exe) + u".ApplicationCompany", Text(company)));
  }

  // Must stay declared before scoped, which takes a reference to it: members are destroyed in
  // reverse order, so the machine outlives its scope object.
  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
};

TEST_F(LookupTablesTest, MainExeOfAFolderFromItsAppPathsRegistration) {
  m.fs.AddFile(u"C:\\Program Files\\Zentrix\\ZENTRIX.EXE", "MZ");
  m.fs.AddFile(u"C:\\Program Files (x86)\\Notes\\notes.exe", "MZ");
  m.fs.AddFile(u"C:\\Tools\\script.cmd", "@echo off");
  // Registered with quotes around the path, yet expected back without them and with the file
  // name's capitals kept.
  RegisterAppPath(u"zentrix.exe", u"\"C:\\Program Files\\Zentrix\\ZENTRIX.EXE\"");
  RegisterAppPath(u"notes.exe", u"C:\\Program Files (x86)\\Notes\\notes.exe");
  RegisterAppPath(u"script.cmd", u"C:\\Tools\\script.cmd");
  RegisterAppPath(u"gone.exe", u"C:\\Gone\\gone.exe");
  m.reg.SetValue(RegRoot::LocalMachine, Text(kAppPaths) + u"pathonly.exe", RegValue::Sz(u"Path", u"C:\\PathOnly"));

  const Text zentrix = u"C:\\Program Files\\Zentrix\\ZENTRIX.EXE";
  const Text notes = u"C:\\Program Files (x86)\\Notes\\notes.exe";
  // The folder is matched regardless of case, outer blanks and a closing backslash, so the first
  // two rows reach the same entry.
  for (const TextCase& c : std::initializer_list<TextCase>{
           {u"C:\\Program Files\\Zentrix", zentrix},
           {u" c:\\program files\\zentrix\\ ", zentrix},
           {u"C:\\Program Files (x86)\\Zentrix\\", zentrix},  // through its generic form
           {u"C:\\Program Files\\Notes", notes},             // the registration's generic form
           {u"C:\\Program Files (x86)\\Notes", notes},
           {u"C:\\Tools", u""},                              // not an executable
           {u"C:\\Gone", u""},                               // registered, but the file is gone
           {u"C:\\PathOnly", u""},                           // no default value
           {u"C:\\Program Files\\Windows Media Player", u""},  // a bare name never exists
           {u"", u""},
       }) {
    EXPECT_EQ(GetMainExeForDir(c.input), c.expected) << testing::PrintToString(c.input);
  }
  // The folder that just gave an empty answer does have a table entry, under a lower-case key with
  // a closing backslash. The bare "wmplayer.exe" is therefore dropped when the lookup checks for
  // the file, not when the table is filled.
  Text wmp;
  EXPECT_TRUE(GLOB_AppMainDirToMainExe->TryGetValue(u"c:\\program files\\windows media player\\", wmp));
  EXPECT_EQ(wmp, u"wmplayer.exe");
}

TEST_F(LookupTablesTest, PublishersFromTheMuiCacheAndTheBuiltinList) {
  const Text userMui = u"Software\\Classes\\" + Text(kMuiCache);
  // The company's closing dot is not part of the expected publisher, "Zentrix Software GmbH".
  AddMuiPair(RegRoot::ClassesRoot, kMuiCache, u"C:\\Zentrix\\zentrix.exe", u"Zentrix Notes 2", u"Zentrix Software GmbH.");
  AddMuiPair(RegRoot::ClassesRoot, kMuiCache, u"C:\\Marlin\\marlin.exe", u"Marlin Editor: Main Window",
             u"Marlin Labs");
  AddMuiPair(RegRoot::ClassesRoot, kMuiCache, u"C:\\Quill\\quill.exe", u"Quill", u"Quill Works");
  AddMuiPair(RegRoot::ClassesRoot, kMuiCache, u"C:\\Bad\\kestrel.exe", u"Kestrel Mail", u"1.0.0.0");
  // Here the company looks like a real one; it is the one-letter program name that yields no
  // publisher.
  AddMuiPair(RegRoot::ClassesRoot, kMuiCache, u"C:\\Bad\\x.exe", u"x", u"Xeno Corporation");
  // A company without its friendly name says nothing.
  m.reg.SetValue(RegRoot::ClassesRoot, kMuiCache, RegValue::Sz(u"C:\\Lone\\lone.exe.ApplicationCompany", u"Lone Ltd"));
  // The user's classes come second: a name recorded already keeps its publisher.
  AddMuiPair(RegRoot::CurrentUser, userMui, u"C:\\Other\\zentrix.exe", u"Zentrix Notes 2", u"Someone Else Inc");
  // Both the leading comma and the closing dot have to go. The name has no blanks, so "Pelican
  // Photo 3" finds it only after losing its digit and its blanks.
  AddMuiPair(RegRoot::CurrentUser, userMui, u"C:\\Pelican\\pp.exe", u"PelicanPhoto", u",Pelican Imaging Inc.");

  AppModelFake model;
  // The fake lower-cases the model id before it searches, so keys must be stored in lower case;
  // the query below uses capitals.
  model.FStorePublishers[u"contoso.notes_abcdefghjk123"] = u"Contoso Ltd";
  // Exact names come first, then looser forms. "ZENTRIX NOTES 7" shares only its letters with the
  // stored "Zentrix Notes 2", so the stored name must be reachable without its digit too.
  for (const TextCase& c : std::initializer_list<TextCase>{
           {u"Zentrix Notes 2", u"Zentrix Software GmbH"},
           {u"ZENTRIX NOTES 7", u"Zentrix Software GmbH"},  // letters-only retry
           {u"Marlin Editor: Main Window", u"Marlin Labs"},
           {u"Marlin Editor", u"Marlin Labs"},  // the part before the colon
           {u"Quill 2", u"Quill Works"},        // letters-only retry
           {u"Quill Writer 5", u"Quill Works"},  // first word
           {u"Pelican Photo 3", u"Pelican Imaging Inc"},  // without blanks
           {u"7-Zip", u"Igor Pavlov"},                    // built-in list
           {u"Contoso.Notes_abcdefghjk123", u"Contoso Ltd"},  // Store tables
           {u"Kestrel Mail", u""},  // its company is no publisher
           {u"x", u""},
           {u"Lone", u""},
           {u"Nothing Known Here", u""},
       }) {
    EXPECT_EQ(GetPublisherForAppName(c.input), c.expected) << testing::PrintToString(c.input);
  }
  EXPECT_FALSE(GLOB_AppNameToPublisher->Exists(u"kestrel mail"));
}

// Asks for the same package as the test before, but with no AppModelFake in scope, so the empty
// answer comes from the absent model.
TEST_F(LookupTablesTest, StorePublisherIsUnknownWithoutTheAppModel) {
  EXPECT_EQ(GetPublisherForAppName(u"Contoso.Notes_abcdefghjk123"), u"");
}

TEST(MarkerSearches, SecuritySoftwareAndWindowsOwnApps) {
  InitAntivirusAndSystemAppSearch();
  // "avg" counts only as a word of its own: a blank or a backslash may border it, but the letters
  // inside "Cavgo" do not match.
  ExpectBoolCases([](TextView t) { return GLOB_AntivirusWords->HasMatch(t); },
                  {{u"Zentrix Internet Security", true},
                   {u"Windows Defender", true},
                   {u"c:\\program files\\avg\\", true},
                   {u"AVG Free", true},
                   {u"Cavgo Player", false},
                   {u"Photo Editor", false}});
  // A path under the Windows folder is not enough, as the fonts row shows; particular subfolders
  // are needed. An equals sign matches even in text that is no path.
  ExpectBoolCases([](TextView t) { return GLOB_SystemAppPathMarkers->HasMatch(t); },
                  {{u"C:\\Windows\\System32\\x.dll", true},
                   {u"c:\\windows\\syswow64\\", true},
                   {u"c:\\program files\\windowsapps\\vendor.app_1.0.0.0_x64__abc\\", true},
                   {u"name=value", true},
                   {u"c:\\windows\\fonts\\", false},
                   {u"c:\\program files\\tool\\", false}});
}

class OtherAppsDataTest : public LookupTablesTest {
 protected:
  static constexpr TextView kCases = u"Software\\SweepnovaCases\\";

  Text Key(TextView name) const { return Text(kCases) + Text(name); }
  void Values(TextView key, int count) {
    for (int i = 0; i < count; ++i) m.reg.SetValue(RegRoot::CurrentUser, Key(key), RegValue::Sz(u"v" + IntToStr(i), u"x"));
  }
  // Creates nested keys without values, so only depth can decide the verdict: 6 levels end in
  // \l0\l1\l2\l3\l4\l5.
  void Chain(TextView key, int levels) {
    Text path = Key(key);
    for (int i = 0; i < levels; ++i) path += u"\\l" + IntToStr(i);
    m.reg.CreateKey(RegRoot::CurrentUser, path);
  }
  void Set(TextView key, TextView name, TextView data) {
    m.reg.SetValue(RegRoot::CurrentUser, Key(key), RegValue::Sz(Text(name), Text(data)));
  }
};

// ownNames lists the names of the program that owns the key; a mention of one of these must not
// count as another program.
struct OtherAppsCase {
  Text key;
  std::vector<Text> ownNames;
  bool expected;
};

TEST_F(OtherAppsDataTest, BudgetDepthAndOtherProgramsNames) {
  // The budget is 10 values: 11 give true although none of them names a program, and 10 give
  // false.
  Values(u"Eleven", 11);
  Values(u"Ten", 10);
  Chain(u"Deep6", 6);
  Chain(u"Deep5", 5);
  Set(u"NameOther", u"Kestrel Settings", u"1");
  Set(u"NameTechnical", u"fonts", u"1");
  Set(u"NameShort", u"ab", u"1");
  Set(u"DataOther", u"Path", u"\"C:\\Program Files\\Osprey\\osprey.exe\"");
  Set(u"DataPublisher", u"Vendor", u"Falcon Works");
  // Parent and child add up: 6 + 5 = 11 exceeds the budget of 10, while 6 + 4 = 10 below just
  // fits.
  Values(u"BudgetSpent", 6);
  Values(u"BudgetSpent\\child", 5);
  Values(u"BudgetKept", 6);
  Values(u"BudgetKept\\child", 4);
  // The top key holds no values of its own, so the verdict must come from a key two levels down.
  Set(u"DeepOther\\a\\b", u"Target", u"C:\\Osprey\\o.exe");
  Set(u"Denied", u"v", u"x");
  m.reg.DenyAccess(RegRoot::CurrentUser, Key(u"Denied"));

  AppModelFake model;
  // The fake would report "fonts" and "ab" as known, so their false verdicts must come from
  // filtering in the scan itself.
  model.FKnownNames = {u"kestrel", u"osprey", u"fonts", u"ab"};
  // The fake compares publishers only when useElemsAndPubs is set, so the DataPublisher row also
  // checks that the scan passes it.
  model.FKnownPublishers = {u"falcon works"};
  for (const OtherAppsCase& c : std::initializer_list<OtherAppsCase>{
           {u"Missing", {}, false},
           {u"Eleven", {}, true},  // more values than the budget
           {u"Ten", {}, false},
           {u"Deep6", {}, true},  // keys six levels below
           {u"Deep5", {}, false},
           {u"NameOther", {}, true},
           {u"NameOther", {u"Kestrel"}, false},  // its own name
           {u"NameTechnical", {}, false},
           {u"NameShort", {}, false},
           {u"DataOther", {}, true},
           {u"DataOther", {u"osprey"}, false},
           {u"DataPublisher", {}, true},
           {u"BudgetSpent", {}, true},  // the budget is shared by the levels
           {u"BudgetKept", {}, false},
           {u"DeepOther", {}, true},
           {u"DeepOther", {u"Osprey"}, false},
           {u"Denied", {}, true},  // what cannot be read may be shared
       }) {
    // Some keys appear twice with different own names, so a failure message needs both the key and
    // the count to identify its row.
    EXPECT_EQ(RegKeyHasOtherAppsData(RegRoot::CurrentUser, Key(c.key), c.ownNames), c.expected)
        << testing::PrintToString(c.key) << " own names " << c.ownNames.size();
  }
}

TEST_F(OtherAppsDataTest, NoProgramIsKnownWithoutTheAppModel) {
  Set(u"NameOther", u"Kestrel Settings", u"C:\\Osprey\\o.exe");
  EXPECT_FALSE(RegKeyHasOtherAppsData(RegRoot::CurrentUser, Key(u"NameOther"), {}));
}

}  // namespace

// The shell and browser association passes over a fake machine with file
// types, URL protocols, usage lists, content types and browser extensions.
#include "engine/discovery/OfferWatchFixture.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/shell/ShellPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/DangerousPath.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Plants registry values in a fake machine, runs one association pass and checks where the values
// went. Most tests aim at a single installed program, Quartzline, which the fixture adds before
// the test body. An item is the text of a key's path, followed by " : " and the value's name where
// a value is meant. HasData shows that a program received the item, and Offered looks for a text
// among the recorded offers, so its absence means the pass dropped the value itself. Keys have to
// be in place before the pass is called, because it runs once per test.
constexpr const char16_t* kShellFileExts = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
constexpr const char16_t* kShellQuartzDir = u"C:\\Program Files\\Quartzline\\";

class ShellPasses : public OfferWatchTest {
 protected:
  // The base setup comes first, since the program is added to the machine it prepares.
  void SetUp() override {
    OfferWatchTest::SetUp();
    FQuartz = AddQuartzline();
  }
  // Builds items for the current user's hive only; a key planted under the local machine needs its
  // text built another way.
  static Text FileTypeItem(TextView rest) { return u"HKEY_CURRENT_USER\\" + Text(kShellFileExts) + Text(rest); }
  TApp* FQuartz = nullptr;
};

// Plants the ids of the whole table first and runs the pass once, so that a program created for
// one id could also affect the others. The final count then covers the complete table.
TEST_F(ShellPasses, OpenWithIdsGoToTheirProgramOrCreateACommonlyNamedOne) {
  struct TCase {
    const char16_t* FExt;
    const char16_t* FId;
    const char16_t* FOwner;  // the program holding the value afterwards, or null
  };
  const TCase cases[] = {
      {u".qlx", u"Quartzline.Editor.file.12", u"Quartzline"},  // ".file" and the numbers go, then the part before "."
      {u".qly", u"QuartzlineDocument", u"Quartzline"},
      {u".aup", u"Audacity", u"Audacity"},                      // a common name no program has: created
      {u".xls", u"Excel.Sheet.12", nullptr},
      {u".ppt", u"PowerPoint.Show.8", nullptr},
      {u".wmv", u"WMP11.AssocFile.WMV", nullptr},
      {u".dir", u"Quartzfolder", nullptr},
      {u".ab", u"abc", nullptr},                               // short and not a common name
  };
  for (const TCase& c : cases)
    AddKey(RegRoot::CurrentUser, Text(kShellFileExts) + c.FExt + u"\\OpenWithProgids", {{c.FId, u""}});
  FindApps_Registry_Explorer_FileExts_m1();
  for (const TCase& c : cases) {
    const Text item = FileTypeItem(Text(c.FExt) + u"\\OpenWithProgids\\ : " + c.FId);
    // Counting owners also catches an item given to two programs, which the HasData check on the
    // expected one would miss.
    EXPECT_EQ(OwnersOf(item), c.FOwner ? 1u : 0u) << TextToUtf8(c.FId);
    if (c.FOwner) {
      TApp* owner = OneApp(c.FOwner);
      ASSERT_NE(owner, nullptr);
      EXPECT_TRUE(owner->HasData(item, 0)) << TextToUtf8(c.FId);
    }
  }
  // Quartzline from the fixture plus the new Audacity make 2.
  EXPECT_EQ(GLOB_AppList->size(), 2u) << "Audacity alone was created";
  EXPECT_TRUE(AppsNamed(u"Excel").empty());
}

TEST_F(ShellPasses, AnOpenWithIdOfAnExistingProgramCreatesNothing) {
  AddProgramWithDir(u"Audacity", u"C:\\Program Files\\Audacity\\");
  // Planted under the local machine, while the test above uses the current user, so the two
  // together show that the pass reads both hives.
  AddKey(RegRoot::LocalMachine, Text(kShellFileExts) + u".aup\\OpenWithProgids", {{u"Audacity", u""}});
  FindApps_Registry_Explorer_FileExts_m1();
  EXPECT_EQ(AppsNamed(u"Audacity").size(), 1u);
  EXPECT_TRUE(Offered(u"<FindApps_Registry_Explorer_FileExts-1> taken"));
}

// Four choices take four ways: a package id is offered under its own mark,
// "Applications\Quartzline.exe" is reduced until it finds Quartzline, a browser's id is dropped,
// and a key without a ProgId value gives nothing to try.
TEST_F(ShellPasses, UserChoicesAreTriedAsPackageIdsOrCleanedProgramIds) {
  AddKey(RegRoot::CurrentUser, Text(kShellFileExts) + u".png\\UserChoice", {{u"ProgId", u"AppXk0g4vb8gvt7b8tqrsdsd"}});
  AddKey(RegRoot::CurrentUser, Text(kShellFileExts) + u".qlx\\UserChoice", {{u"ProgId", u"Applications\\Quartzline.exe"}});
  AddKey(RegRoot::CurrentUser, Text(kShellFileExts) + u".htm\\UserChoice", {{u"ProgId", u"MSEdgeHTM"}});
  AddKey(RegRoot::CurrentUser, Text(kShellFileExts) + u".txt\\UserChoice", {{u"Hash", u"x"}});
  FindApps_Registry_Explorer_FileExts_m2();
  EXPECT_TRUE(Offered(FileTypeItem(u".png\\UserChoice\\ <FindApps_Registry_Explorer_FileExts_m2-1>")));
  // The item is the UserChoice key itself, ending in a backslash, with no " : ProgId" after it.
  EXPECT_TRUE(FQuartz->HasData(FileTypeItem(u".qlx\\UserChoice\\"), 0));
  EXPECT_FALSE(Offered(u".htm\\"));
  EXPECT_FALSE(Offered(u".txt\\"));
}

TEST_F(ShellPasses, OpenWithListsOfferExecutablesButNeitherThePickerNorTheOrder) {
  // The order value holds "bcd.exe" so that it looks like an executable and has to be told apart
  // by its name, MRUList. Value d repeats the picker with a folder in front and other capitals, so
  // an exact comparison wouldn't exclude it.
  AddKey(RegRoot::CurrentUser, Text(kShellFileExts) + u".qlx\\OpenWithList",
         {{u"a", u"pickerhost.exe"}, {u"MRUList", u"bcd.exe"}, {u"b", u"quartzline.exe"}, {u"c", u"notes.txt"},
          {u"d", u"Applications\\PickerHost.exe"}});
  FindApps_Registry_Explorer_FileExts_OpenWithList();
  EXPECT_TRUE(FQuartz->HasData(FileTypeItem(u".qlx\\OpenWithList\\ : b"), 0));
  for (const char16_t* name : {u" : a", u" : MRUList", u" : c", u" : d"}) EXPECT_FALSE(Offered(name)) << TextToUtf8(name);
}

TEST_F(ShellPasses, BrowserExtensionsCountOnlyUnderTheProgramFolders) {
  const Text hosts = u"Software\\Mozilla\\NativeMessagingHosts\\";
  // The empty value name stands for the key's default value, which holds the path of the host's
  // file.
  AddKey(RegRoot::LocalMachine, hosts + u"quartz.host", {{u"", u"C:\\Program Files\\Quartzline\\host.json"}});
  // The path contains Quartzline's name on purpose: a match by name alone would accept it, so its
  // refusal comes from the folder it lies in.
  AddKey(RegRoot::CurrentUser, u"Software\\Google\\Chrome\\Extensions\\abcdefgh",
         {{u"Path", u"C:\\Users\\User\\Quartzline\\ext.crx"}});
  FindApps_Registry_Chrome_Extensions();
  EXPECT_TRUE(FQuartz->HasData(RegKeyItem(RegRoot::LocalMachine, hosts + u"quartz.host"), 0));
  EXPECT_FALSE(Offered(u"abcdefgh"));
}

TEST_F(ShellPasses, TheApplicationListBackupNamesUninstallKeysAndProgramNamesOnce) {
  const Text key = u"Software\\Microsoft\\Windows\\Currentversion\\Applistbackup\\S1\\";
  const Text uninstall = u"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  // Five entries cover the rule of exactly one name: "one" and "name" hold a single key or program
  // name, "two" holds two different uninstall keys, "names" repeats the same program name, and
  // "short" has a name of three letters. The repeated name is refused although both copies agree.
  AddKey(RegRoot::CurrentUser, key,
         {{u"one", (u"{\"key\":\"" + uninstall + u"QuartzKey\"}").c_str()},
          {u"two", (u"{\"key\":\"" + uninstall + u"QuartzKey\", \"other\":\"" + uninstall + u"ZorbKey\"}").c_str()},
          {u"name", u"{\"appName\":\"Quartzline\"}"},
          {u"names", u"{\"appName\":\"Quartzline\",\"appName\":\"Quartzline\"}"},
          {u"short", u"{\"appName\":\"Qtz\"}"}});
  FindApps_Registry_Applistbackup();
  const Text item = u"HKEY_CURRENT_USER\\" + key + u" : ";
  EXPECT_TRUE(Offered(item + u"one <FindApps_Registry_Applistbackup-1>"));
  // The " <" after the value's name closes it, so that looking for "name" can't be satisfied by
  // "names".
  EXPECT_FALSE(Offered(item + u"two <"));
  EXPECT_TRUE(Offered(item + u"name <FindApps_Registry_Applistbackup-2> taken"));
  EXPECT_FALSE(Offered(item + u"names <"));
  EXPECT_FALSE(Offered(item + u"short <"));
}

TEST_F(ShellPasses, ContentTypesAreTriedByTheirSubtypesWordsFirst) {
  TApp* audacity = AddProgramWithDir(u"Audacity", u"C:\\Program Files\\Audacity\\");
  const Text key = u"MIME\\Database\\Content Type\\";
  // The last two types must be dropped for their subtypes: both have the same extension as the
  // first, and "ms-quartzline" even contains an installed program's name.
  for (const char16_t* type : {u"application/x-audacity-project", u"application/pkcs7-mime", u"application/ms-quartzline"})
    AddKey(RegRoot::ClassesRoot, key + type, {{u"Extension", u".qlx"}});
  FindApps_Registry_Mime();
  // A content type in a protected place is never offered.
  if (IsDangerousPath(u"HKEY_CLASSES_ROOT\\" + key + u"application/x-audacity-project\\")) {
    EXPECT_FALSE(Offered(u"x-audacity-project"));
  } else {
    EXPECT_TRUE(audacity->HasData(u"HKEY_CLASSES_ROOT\\" + key + u"application/x-audacity-project\\", 0));
    // The table holds searches that found no program. Trying the joined "audacity-project" before
    // "audacity" would have left an entry here, since no program has that name.
    for (const TAddDataIfExistsData& miss : *GLOB_FindAdd_NoHits)
      EXPECT_NE(miss.ExistingData, u"audacity-project") << "the word found the owner first";
  }
  EXPECT_FALSE(Offered(u"pkcs7"));
  EXPECT_FALSE(Offered(u"ms-quartzline"));
}

TEST_F(ShellPasses, UrlProtocolChoicesGoToTheProgramOfTheirId) {
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\";
  AddKey(RegRoot::CurrentUser, key + u"qlink\\UserChoice", {{u"ProgID", u"Quartzline"}});
  AddKey(RegRoot::CurrentUser, key + u"other\\UserChoice", {{u"Hash", u"x"}});
  FindApps_Registry_ShellAssociations();
  // Here the item names the value, " : ProgID", unlike the file types' choices, where the key is
  // the item.
  EXPECT_TRUE(FQuartz->HasData(u"HKEY_CURRENT_USER\\" + key + u"qlink\\UserChoice\\ : ProgID", 0));
  EXPECT_FALSE(Offered(u"other"));
}

// The first path contains both "Quartzline" and "Quartzline Editor", and the longer one has to
// win. The third shows that a match ignores case and needn't be the last folder, and a path
// without a known name gives an empty text.
TEST_F(ShellPasses, AKnownNameOfAPathIsTheLongestFoundName) {
  AddFoundNonMSName(u"Quartzline Editor");
  AddFoundNonMSName(u"Zorbtool");
  const std::pair<Text, Text> cases[] = {
      {u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quartzline Editor", u"quartzline editor"},
      {u"C:\\Users\\User\\Desktop\\Quartzline", u"quartzline"},
      {u"C:\\Tools\\zorbtool\\run", u"zorbtool"},
      {u"C:\\Tools\\Nothing Known", u""},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(FastLowerCase(GetKnownAppNameFromPath(path)), expected) << TextToUtf8(path);
}

TEST_F(ShellPasses, UsageListsNameMainExecutablesAndGiveTheirValues) {
  const Text shortcut = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quartzline.lnk";
  m.fs.AddFile(shortcut, "L");
  // The executable lies in a subfolder, so the program's main folder and the executable's own
  // folder can be told apart in the tables.
  m.fs.AddFile(Text(kShellQuartzDir) + u"bin\\ql.exe", "MZ");
  // Fills the main folder's entry beforehand, so the pass meets a key that is already taken.
  GLOB_AppMainDirToMainExe->AddValue(u"c:\\program files\\quartzline\\", u"c:\\program files\\quartzline\\first.exe");
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UFH\\SHC";
  m.reg.CreateKey(RegRoot::CurrentUser, key);
  m.reg.SetValue(RegRoot::CurrentUser, key,
                 RegValue::MultiSz(u"7", {shortcut, u"C:\\Program Files\\Quartzline\\bin\\ql.exe", u"short"}));
  // Neither path exists on the fake machine, and neither may enter the tables.
  m.reg.SetValue(RegRoot::CurrentUser, key, RegValue::MultiSz(u"8", {u"C:\\Unknown\\x.lnk", u"C:\\Unknown\\x.exe"}));
  FindApps_Registry_UFH_SHC();

  // Starts from an empty text, so a missing entry shows up as a failed comparison with an empty
  // value.
  auto lookUp = [](TFastStringStringDictionary* table, TextView key) {
    Text value;
    table->TryGetValue(key, value);
    return value;
  };
  EXPECT_EQ(lookUp(GLOB_AppNameToMainExe, u"quartzline"), u"c:\\program files\\quartzline\\bin\\ql.exe");
  // The same executable is filed twice: under the program's name above, and here under the folder
  // it lies in.
  EXPECT_EQ(lookUp(GLOB_AppMainDirToMainExe, u"c:\\program files\\quartzline\\bin\\"), u"c:\\program files\\quartzline\\bin\\ql.exe");
  EXPECT_EQ(lookUp(GLOB_AppMainDirToMainExe, u"c:\\program files\\quartzline\\"), u"c:\\program files\\quartzline\\first.exe")
      << "a folder keeps its first executable";
  // The folder used as key is lower-cased, while the shortcut's path keeps its capitals.
  EXPECT_EQ(lookUp(GLOB_AppMainDirToMainShortcut, u"c:\\program files\\quartzline\\"), shortcut);
  EXPECT_FALSE(GLOB_AppMainDirToMainExe->Exists(u"c:\\unknown\\"));
  EXPECT_TRUE(Offered(u"HKEY_CURRENT_USER\\" + key + u"\\ : 7 <FindApps_Registry_UFH_SHC-2> taken"));
}

}  // namespace

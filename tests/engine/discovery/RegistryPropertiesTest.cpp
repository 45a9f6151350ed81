/*
 * Reads one property of a program, such as its folder, name or publisher, from a registry key by
 * looking for value names that mean it. The tests write values into the synthetic registry and
 * then ask ReadRegData with the full key text and a number for the kind of property. Answers are
 * cached per kind and key, so a test that changes a key it has already asked about must call
 * InstalledApps_ClearAll first, or it gets the earlier answer. Other tests take the parts
 * underneath alone: the lists of synonyms, the matching of value names and the cleaning of paths.
 */
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"

#include "engine/discovery/DiscoveryFixture.h"

using namespace platform;

namespace {

// The key below its root, as the synthetic registry takes it. It must name the same key as kKey,
// which has the long root and a closing backslash, as the reader takes it.
constexpr std::u16string_view kSub = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App";
const Text kKey = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App\\";

class RegistryProperties : public DiscoveryTest {
 protected:
  void Set(RegValue v, std::u16string_view sub = kSub) { m.reg.SetValue(RegRoot::LocalMachine, sub, std::move(v)); }
  void Sz(std::u16string_view name, std::u16string_view text) { Set(RegValue::Sz(Text(name), Text(text))); }
};

// Each row writes its values to the same key and asks for one kind. An empty expected text means
// that the value was found unfit or that none matched.
TEST_F(RegistryProperties, EachKindReadsAndChecksItsValue) {
  m.fs.AddFolder(u"C:\\Prog\\App");
  struct Case {
    const char* what;
    std::vector<RegValue> values;
    // As the rows show, 0 is the folder, 1 the name, 2 the main executable, 3 the publisher, 4 the
    // uninstaller, 5 the install date, 6 the size and 7 the version.
    uint8_t kind;
    Text expected;
  } cases[] = {
      {"name", {RegValue::Sz(u"DisplayName", u"Contract App"), RegValue::Sz(u"InstallLocation", u"C:\\Prog\\App")}, 1,
       u"Contract App"},
      {"folder", {RegValue::Sz(u"DisplayName", u"Contract App"), RegValue::Sz(u"InstallLocation", u"C:\\Prog\\App")}, 0,
       u"C:\\Prog\\App\\"},
      {"a Windows folder is refused, a later value answers",
       {RegValue::Sz(u"InstallLocation", u"C:\\Windows\\System32\\"), RegValue::Sz(u"Install Dir", u"D:\\Other")}, 0,
       u"D:\\Other\\"},
      {"an executable gives its existing folder", {RegValue::Sz(u"InstallLocation", u"C:\\Prog\\App\\app.exe")}, 0,
       u"C:\\Prog\\App\\"},
      {"the folder of a DisplayIcon", {RegValue::Sz(u"DisplayIcon", u"\"C:\\Prog\\App\\app.exe\",0")}, 0,
       u"C:\\Prog\\App\\"},
      {"an icon file names no folder", {RegValue::Sz(u"DisplayIcon", u"C:\\Prog\\App\\app.ico")}, 0, u""},
      {"size as a number", {RegValue::Dword(u"EstimatedSize", 4096)}, 6, u"4096"},
      {"size as text", {RegValue::Sz(u"Install Size", u"512")}, 6, u"512"},
      {"a size of 1 is refused", {RegValue::Dword(u"EstimatedSize", 1)}, 6, u""},
      {"version", {RegValue::Sz(u"DisplayVersion", u"2.5.1")}, 7, u"2.5.1"},
      {"version from its parts", {RegValue::Dword(u"VersionMajor", 3), RegValue::Dword(u"VersionMinor", 12)}, 7,
       u"3.12"},
      {"a version without a dot is refused", {RegValue::Sz(u"DisplayVersion", u"2024")}, 7, u""},
      {"a date of 4 digits is refused", {RegValue::Sz(u"InstallDate", u"2024")}, 5, u""},
      {"a date of 8 digits", {RegValue::Sz(u"InstallDate", u"20240115")}, 5, u"20240115"},
      {"an executable must be one", {RegValue::Sz(u"Main Exe", u"C:\\Prog\\App\\app.bat")}, 2, u""},
      {"an executable", {RegValue::Sz(u"Main Exe", u"C:\\Prog\\App\\app.exe")}, 2, u"C:\\Prog\\App\\app.exe"},
      {"an uninstaller must be an executable", {RegValue::Sz(u"UninstallString", u"C:\\Prog\\App\\remove.cmd")}, 4,
       u""},
      {"an uninstaller", {RegValue::Sz(u"UninstallString", u"\"C:\\Prog\\App\\unins000.exe\"")}, 4,
       u"C:\\Prog\\App\\unins000.exe"},
      {"publisher", {RegValue::Sz(u"Publisher", u"Contract Vendor")}, 3, u"Contract Vendor"},
      {"a number is no publisher", {RegValue::Sz(u"Publisher", u"12345")}, 3, u""},
      {"a value that is no text reads as empty", {RegValue::Dword(u"Publisher", 77)}, 3, u""},
      {"value order decides, not table order",
       {RegValue::Sz(u"Path", u"D:\\First"), RegValue::Sz(u"InstallLocation", u"D:\\Second")}, 0, u"D:\\First\\"},
      {"a name is matched trimmed and in any case, among others",
       {RegValue::Sz(u"Option1", u"x"), RegValue::Sz(u" \tVENDOR ", u"Spaced Vendor"), RegValue::Sz(u"Vendor", u"Late")},
       3, u"Spaced Vendor"},
      {"a DisplayIcon spelt in lower case",
       {RegValue::Sz(u"Option1", u"x"), RegValue::Sz(u" displayicon", u"C:\\Prog\\App\\app.exe,0")}, 0,
       u"C:\\Prog\\App\\"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Values of the row before would otherwise stay in the key and could answer first.
    m.reg.DeleteKey(RegRoot::LocalMachine, kSub);
    m.reg.CreateKey(RegRoot::LocalMachine, kSub);
    // Written in the order of the row, which matters: with "Path" before "InstallLocation",
    // D:\First is the answer.
    for (auto& v : c.values) Set(v);
    // Every row asks about the same key and kinds repeat, so without this the first publisher row
    // would answer the later ones from the cache.
    InstalledApps_ClearAll();
    EXPECT_EQ(ReadRegData(kKey, c.kind), c.expected);
  }
}

// The key itself is read first and its subkeys only when it has no answer. B is written before A,
// yet A's publisher is expected: the subkeys are tried in the order of their names, not of their
// making.
TEST_F(RegistryProperties, SubkeysAnswerWhenTheKeyDoesNot) {
  Set(RegValue::Sz(u"Publisher", u"Inner Vendor"), u"SOFTWARE\\Vendor\\App\\B");
  Set(RegValue::Sz(u"Publisher", u"First Vendor"), u"SOFTWARE\\Vendor\\App\\A");
  // The outer key has a value, but none that names a publisher, so the search must go on to the
  // subkeys.
  Set(RegValue::Sz(u"Other", u"x"), u"SOFTWARE\\Vendor\\App");
  EXPECT_EQ(ReadRegData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App", 3), u"First Vendor");
  EXPECT_EQ(ReadRegData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Missing", 3), u"");
  // Text without a known root gives an empty answer, as a missing key does.
  EXPECT_EQ(ReadRegData(u"not a key", 3), u"");
}

// The names of one listing are kept for the next to reuse their room: a key
// read after another, its own values or its subkeys', sees its names alone and
// in its own order (a leftover "Vendor" first would answer before "Publisher").
TEST_F(RegistryProperties, EachKeyIsReadFromItsOwnListingAlone) {
  Set(RegValue::Sz(u"Vendor", u"Earlier Vendor"), u"SOFTWARE\\Earlier");
  // The outer key has no values of its own, so reading it lists the values of a subkey, the second
  // place where names could be left over.
  Set(RegValue::Sz(u"Vendor", u"Earlier Inner Vendor"), u"SOFTWARE\\EarlierOuter\\Inner");
  // Publisher is written before Vendor in both places. Both names mean kind 3, so the first in the
  // key's own order has to win.
  for (std::u16string_view sub : {u"SOFTWARE\\Later", u"SOFTWARE\\LaterOuter\\Inner"}) {
    Set(RegValue::Sz(u"Publisher", u"Later Publisher"), sub);
    Set(RegValue::Sz(u"Vendor", u"Later Vendor"), sub);
  }
  // The order of the reads is the test: each Earlier key has to be read just before its Later one,
  // so that its "Vendor" is there to be left behind.
  EXPECT_EQ(ReadRegData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Earlier", 3), u"Earlier Vendor");
  EXPECT_EQ(ReadRegData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Later", 3), u"Later Publisher");
  EXPECT_EQ(ReadRegData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\EarlierOuter", 3), u"Earlier Inner Vendor");
  EXPECT_EQ(ReadRegData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\LaterOuter", 3), u"Later Publisher");
}

TEST_F(RegistryProperties, AnswersAreCachedPerKindAndKeyEmptyOnesToo) {
  Sz(u"DisplayVersion", u"1.0");
  EXPECT_EQ(ReadRegData(kKey, 7), u"1.0");
  // No publisher is written yet. This read puts the empty answer into the cache, which the check
  // after the change relies on.
  EXPECT_EQ(ReadRegData(kKey, 3), u"");
  Sz(u"DisplayVersion", u"2.0");
  Sz(u"Publisher", u"Late Vendor");
  Text lower = kKey;
  // Lowers the ASCII letters only: 'A' is 65 and 'a' is 97, hence the 32. The key in lower case,
  // and the key without its closing backslash, must both find the entry made for kKey.
  for (auto& c : lower) c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  EXPECT_EQ(ReadRegData(lower, 7), u"1.0");
  EXPECT_EQ(ReadRegData(kKey.substr(0, kKey.size() - 1), 7), u"1.0");
  EXPECT_EQ(ReadRegData(kKey, 3), u"") << "a cached empty answer is an answer";
  InstalledApps_ClearAll();
  EXPECT_EQ(ReadRegData(kKey, 7), u"2.0");
  EXPECT_EQ(ReadRegData(kKey, 3), u"Late Vendor");
  // 8 is no known kind: its list of synonyms is empty, so no value can match.
  EXPECT_EQ(ReadRegData(kKey, 8), u"");
}

TEST_F(RegistryProperties, KeysOfWindowsOwnStoresAreNeverRead) {
  const Text cloud = u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Cloudstore\\Store\\";
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Cloudstore\\Store",
                 RegValue::Sz(u"Publisher", u"Someone"));
  EXPECT_EQ(ReadRegData(cloud, 3), u"");
  // A refused key leaves no entry behind, unlike an ordinary key with an empty answer. The cache
  // key is the digit of the kind followed by the key text.
  EXPECT_FALSE(GLOB_ReadRegDataCache->Exists(u"3" + cloud));
}

// Only the Ex form falls back, and it gives the executable's full path, not its folder, so a
// caller asking for kind 0 must be ready for a file. For the publisher there is no such fallback.
TEST_F(RegistryProperties, ExFallsBackToTheMainExecutable) {
  Sz(u"Main Exe", u"C:\\Prog\\App\\app.exe");
  EXPECT_EQ(ReadRegData(kKey, 0), u"");
  EXPECT_EQ(ReadRegDataEx(kKey, 0), u"C:\\Prog\\App\\app.exe");
  EXPECT_EQ(ReadRegDataEx(kKey, 3), u"");
}

// Blanks and quotes around the default value are dropped, and the rest must be the known name as a
// whole: "Windows Notepad++" contains one and is still refused.
TEST_F(RegistryProperties, TheDefaultValueNamesAWellKnownProgram) {
  struct Case {
    const char16_t* byDefault;
    const char16_t* name;
  } cases[] = {{u"  \"Notepad++\" ", u"Notepad++"}, {u"Contract Tool", u""}, {u"Windows Notepad++", u""}};
  for (auto& c : cases) {
    m.reg.DeleteKey(RegRoot::LocalMachine, kSub);
    // An empty value name stands for the key's default value.
    Sz(u"", c.byDefault);
    InstalledApps_ClearAll();
    EXPECT_EQ(ReadRegData(kKey, 1), c.name) << testing::PrintToString(Text(c.byDefault));
  }
}

TEST_F(RegistryProperties, NamesShorterThanThreeAreNone) {
  Sz(u"DisplayName", u"Ab");
  EXPECT_EQ(ReadRegData_Name(kKey), u"");
}

TEST_F(RegistryProperties, ValueNamesMatchSynonymsByPrefix) {
  const TStringList name = ReadRegData_Synonyms(1), folder = ReadRegData_Synonyms(0);
  struct Case {
    const char16_t* valueName;
    // Refers to the two lists above and does not copy them, so they have to outlive the table.
    const TStringList& synonyms;
    bool matches;
  } cases[] = {
      {u"displayname", name, true},   {u"nam", name, true},           {u"titles", name, true},
      {u"publisher", name, false},    {u"inno setup: app path", folder, true},
      {u"innosetup:apppath", folder, false}, {u"installlocation", folder, true},
  };
  for (auto& c : cases) EXPECT_EQ(ReadRegData_IsMatchingName(c.valueName, c.synonyms), c.matches) << testing::PrintToString(Text(c.valueName));
  // An empty synonym would be a prefix of every value name, so adding one must not make "abc"
  // match.
  TStringList empty;
  ReadRegData_AddValueName(u"", empty);
  EXPECT_FALSE(ReadRegData_IsMatchingName(u"abc", empty));

  TStringList list;
  ReadRegData_AddValueName(u" Install Location ", list);
  ReadRegData_AddValueName(u"Inno Setup: App Path", list);
  ReadRegData_AddValueName(u"Publisher", list);
  // Names are trimmed and put in lower case. "Install Location" gives two entries, with and
  // without its blank, but "Inno Setup: App Path" gives one, which is why "innosetup:apppath" does
  // not match above. Three names thus make four entries.
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"install location", u"installlocation", u"inno setup: app path", u"publisher"}));
  EXPECT_TRUE(ReadRegData_Synonyms(8).Empty());
}

// Folding has to reach beyond ASCII: the list is made from "Éditeur", the value is named "
// ÉDITEUR" with a leading blank, and the two must meet.
TEST_F(RegistryProperties, AKeyIsReadByAnyTableItsNamesFoldInto) {
  TStringList publisher;
  ReadRegData_AddValueName(u"\u00C9diteur", publisher);
  Set(RegValue::Sz(u"Option1", u"x"));
  Set(RegValue::Sz(u" \u00C9DITEUR", u"Contract Vendor"));
  EXPECT_EQ(ReadRegData_FromKey(RegRoot::LocalMachine, kSub, publisher, 3), u"Contract Vendor");
  // The same key and kind give another answer at once, with no clearing between: this call goes by
  // the list it is handed, not by an earlier answer.
  EXPECT_EQ(ReadRegData_FromKey(RegRoot::LocalMachine, kSub, ReadRegData_Synonyms(3), 3), u"");
}

TEST_F(RegistryProperties, CleanRegValuePath) {
  // The bare name "notepad.exe" in the last row is completed to this file's path, which comes back
  // in lower case with its " %1" kept.
  m.fs.AddFile(u"C:\\Windows\\notepad.exe", "x");
  struct Case {
    const char16_t* in;
    // A closing ",0" is cut, inside or after the quotes, while ",1" and ",-101" stay. A quoted
    // "%1" is cut only at the very end: with " /x" behind it the whole text comes back unchanged,
    // quotes included.
    const char16_t* out;
  } cases[] = {
      {u"\"C:\\Prog\\App\\app.exe\" \"%1\"", u"C:\\Prog\\App\\app.exe"},
      {u"C:\\Prog\\App\\app.ico,0", u"C:\\Prog\\App\\app.ico"},
      {u"\"C:\\Prog\\App\\app.exe,0\"", u"C:\\Prog\\App\\app.exe"},
      {u"\"C:\\Prog\\App\\app.exe\",0", u"C:\\Prog\\App\\app.exe"},
      {u"C:\\Prog\\App\\app.exe,1", u"C:\\Prog\\App\\app.exe,1"},
      {u"C:\\Prog\\App\\app.dll,-101", u"C:\\Prog\\App\\app.dll,-101"},
      {u"%ProgramFiles%\\App\\app.exe", u"C:\\Program Files\\App\\app.exe"},
      {u"  \"C:\\Prog\\App\\app.exe\"  ", u"C:\\Prog\\App\\app.exe"},
      {u"\"C:\\Prog\\App\\app.exe\" \"%1\" /x", u"\"C:\\Prog\\App\\app.exe\" \"%1\" /x"},
      {u"notepad.exe %1", u"c:\\windows\\notepad.exe %1"},
  };
  for (auto& c : cases) EXPECT_EQ(CleanRegValuePath(c.in), c.out) << testing::PrintToString(Text(c.in));
}

}  // namespace

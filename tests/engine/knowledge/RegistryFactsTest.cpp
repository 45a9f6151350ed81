/*
 * Tests how the engine reads the registry and how long it remembers the answers: whether keys and
 * values exist, their texts, the Windows install date and lists of subkeys. A fake registry counts
 * the openings, so a test can prove that an answer came from memory. The usual pattern is to ask
 * once, change the registry behind the engine's back and ask again, expecting the old answer until
 * InstalledApps_ClearAll empties the memory. The order of these steps is the substance of most
 * tests here.
 */
#include <algorithm>

#include "engine/knowledge/EngineFixture.h"
#include "engine/knowledge/facts/RegItemReading.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/facts/SubKeyListing.h"
#include "engine/knowledge/facts/WindowsInstallDate.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/fake/FakeMachine.h"

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;
using platform::Status;

namespace {

// The fake registry, counting the keys it was asked to open. Not safe across
// threads, like the fake.
class CountingRegistry : public platform::FakeRegistry {
 public:
  // Counted before the fake answers, so a question about an absent or refused key counts as well.
  Status KeyExists(RegRoot root, std::u16string_view path, RegView view) override {
    ++FOpened;
    return FakeRegistry::KeyExists(root, path, view);
  }
  // Reading a value counts as one opening. Listing subkeys is not overridden here and leaves the
  // count alone.
  Status ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                   RegValue& value) override {
    ++FOpened;
    return FakeRegistry::ReadValue(root, path, view, name, value);
  }
  int Opened() const { return FOpened; }

 private:
  int FOpened = 0;
};

// The fake machine with the counting registry. Not safe across threads.
class RegistryCountingMachine : public platform::FakeMachine {
 public:
  // Hands out the counting registry in place of the base machine's own, so tests must put their
  // keys into this one for the engine to see them.
  platform::Registry& registry() override { return counted; }
  CountingRegistry counted;
};

// The machine must be declared before the scope that installs it and the reference into it, since
// both use it as soon as they are built.
class RegistryFacts : public EngineTest {
 protected:
  // Runs while the fake machine is still installed, and keeps remembered answers from reaching the
  // next test.
  void TearDown() override { InstalledApps_ClearAll(); }
  RegistryCountingMachine m;
  platform::ScopedMachine scope{m};
  CountingRegistry& reg = m.counted;
};

// Ends in a backslash, so appending ` : Path` makes the item of a value, and the text alone is the
// item of the key.
const Text kApp = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\";

TEST_F(RegistryFacts, KeysAndValuesInTheSixtyFourBitView) {
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"Path", u"C:\\App"));
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\Defaulted", RegValue::Sz(u"", u"text"));
  reg.SetValue(RegRoot::CurrentUser, u"Software\\Vendor", RegValue::Dword(u"Count", 3));
  // Created in the 32-bit view alone: the plain path must not find it, while the path through
  // `Wow6432Node` must.
  reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Only32", RegView::Key32);
  struct Case {
    const char16_t* item;
    bool exists;
  } cases[] = {
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\", true},
      {u"hkey_local_machine\\software\\vendor\\app", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\ : Path", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\ : path ", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\ : Other", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\ : @", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Defaulted\\ : @", true},
      {u"HKEY_CURRENT_USER\\Software\\Vendor\\ : Count", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Missing\\", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Only32\\", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Only32\\", true},
      {u"HKEY_NOWHERE\\SOFTWARE\\Vendor\\", false},
      {u"C:\\SOFTWARE\\Vendor\\", false},
      {u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.item)));
    // The direct and the remembering function must agree on each row. `@` stands for the default
    // value, which exists where one was written, as under `Defaulted`, and not merely because the
    // key does.
    EXPECT_EQ(RegPathExistsCore(c.item), c.exists);
    EXPECT_EQ(RegPathExistsCached(c.item), c.exists);
  }
}

TEST_F(RegistryFacts, AnswersAreRememberedUntilTheScanEmptiesTheRing) {
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"Path", u"C:\\App"));
  const Text value = kApp + u" : Path";
  EXPECT_TRUE(RegPathExistsCached(value));
  reg.DeleteValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", u"Path");
  // The value is gone, but the earlier answer still holds. The direct function on the next line
  // does look and sees the change, so it does not use that memory.
  EXPECT_TRUE(RegPathExistsCached(value));
  EXPECT_FALSE(RegPathExistsCore(value));
  InstalledApps_ClearAll();
  EXPECT_FALSE(RegPathExistsCached(value));
}

TEST_F(RegistryFacts, AValueOfAKeyKnownMissingIsNotLookedFor) {
  // Asking for a value under an absent key also records the key itself as missing, and the rest of
  // the test relies on that.
  EXPECT_FALSE(RegPathExistsCore(kApp + u" : Path"));
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"Path", u"C:\\App"));
  const int opened = reg.Opened();
  EXPECT_FALSE(RegPathExistsCore(kApp + u" : Path"));
  // Another value of the same key, written in lower case, meets the same record: it covers the
  // whole key, whatever the case.
  EXPECT_FALSE(RegPathExistsCore(u"hkey_local_machine\\software\\vendor\\app\\ : @"));
  EXPECT_FALSE(RegPathExistsCore(kApp));
  // An unchanged count proves that the three answers came from the record, not from a fresh look
  // that happened to fail.
  EXPECT_EQ(reg.Opened(), opened);
  InstalledApps_ClearAll();
  EXPECT_TRUE(RegPathExistsCore(kApp + u" : Path"));
}

TEST_F(RegistryFacts, AKeyThatRefusesToOpenExists) {
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"Path", u"C:\\App"));
  // A refusal is no proof of absence, so the key and any value asked of it count as existing.
  reg.DenyAccess(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App");
  EXPECT_TRUE(RegPathExistsCore(kApp));
  EXPECT_TRUE(RegPathExistsCore(kApp + u" : Path"));
  EXPECT_TRUE(RegPathExistsCore(kApp + u" : Unknown")) << "whether the value is there cannot be told";
  bool exists = true;
  EXPECT_FALSE(GLOB_RegKeyMissingCache->Exists(FastLowerCase(kApp), exists)) << "not remembered as missing";
  EXPECT_TRUE(RegPathExistsCore(kApp));
}

TEST_F(RegistryFacts, AnItemJustReadIsAnsweredWithoutOpeningItsKey) {
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"Path", u"C:\\App"));
  const Text value = kApp + u" : Path";
  const Text other = kApp + u" : Other";
  const int opened = reg.Opened();
  {
    // While this object lives, its item counts as just read, and the existence check can answer
    // without opening the key.
    const TRegItemJustRead read(value);
    EXPECT_TRUE(RegPathExistsCached(value));
    EXPECT_EQ(reg.Opened(), opened);
    EXPECT_FALSE(RegPathExistsCached(other)) << "any other item is looked at";
    EXPECT_GT(reg.Opened(), opened);
  }
  reg.DeleteValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", u"Path");
  EXPECT_TRUE(RegPathExistsCached(value)) << "remembered as any answer";
  InstalledApps_ClearAll();
  EXPECT_FALSE(RegPathExistsCached(value)) << "the note ended with its holder";

  // The note spares the opening, not the tests of the text and the missing-key memo.
  const Text malformed = u"HKEY_LOCAL_MACHINE\\";
  const Text underMissing = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone\\ : Path";
  const Text unknownRoot = u"HKEY_ELSEWHERE\\SOFTWARE\\Vendor\\App\\ : Path";
  // The clearing above emptied the record of missing keys, so it is filled again here; otherwise
  // the loop would not test a note against that record.
  ASSERT_FALSE(RegPathExistsCore(underMissing)) << "the key is remembered as missing";
  for (const Text& item : {malformed, underMissing, unknownRoot}) {
    const TRegItemJustRead read(item);
    EXPECT_EQ(RegPathExistsCached(item), RegPathExistsCore(item)) << testing::PrintToString(item);
  }
}

TEST_F(RegistryFacts, ValueTextsOfItems) {
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"", u"default"));
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Sz(u"Path", u"C:\\App"));
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App",
               RegValue::Sz(u"Expand", u"%ProgramFiles%\\App", platform::RegType::ExpandSz));
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::Dword(u"Count", 3));
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\App", RegValue::MultiSz(u"List", {u"a", u"b"}));
  struct Case {
    Text item;
    const char16_t* text;
  } cases[] = {
      {kApp + u" : Path", u"C:\\App"},
      {kApp + u" : @", u"default"},
      {kApp + u" : Expand", u"%ProgramFiles%\\App"},
      {kApp + u" : Count", u""},
      {kApp + u" : List", u""},
      {kApp + u" : Missing", u""},
      {kApp, u""},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Missing\\ : Path", u""},
  };
  // An empty text has several causes: a number, a list, an absent value or key, or an item that
  // names no value. Callers cannot tell them apart by the result. `%ProgramFiles%` stays
  // unexpanded here, unlike in the text of a whole key.
  for (const Case& c : cases) EXPECT_EQ(ReadRegEntryValue(c.item), c.text) << testing::PrintToString(c.item);
}

TEST_F(RegistryFacts, AllValuesOfAKeyAsOneText) {
  // Must be set before the key is read, because this reader expands variables, even in a value of
  // the plain string type.
  m.env.Set(u"ProgramFiles", u"C:\\Program Files");
  const std::u16string_view key = u"SOFTWARE\\Vendor\\Run";
  reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"Tool", u"\"C:\\Tool\\tool.exe\",0"));
  reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"Count", 3));
  reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"Var", u"%ProgramFiles%\\App\\app.exe"));
  // Each value gives its name, a tab, its text and a tab. The number leaves its text empty, hence
  // the two tabs after `Count`, and `Tool` loses its quotes and the trailing `,0`.
  EXPECT_EQ(ReadRegKeyValuesText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Run\\"),
            u"Tool\tC:\\Tool\\tool.exe\tCount\t\tVar\tC:\\Program Files\\App\\app.exe\t");
  EXPECT_EQ(ReadRegKeyValuesText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Run\\ : Tool"),
            ReadRegKeyValuesText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Run\\"))
      << "the key of a value item";
  EXPECT_EQ(ReadRegKeyValuesText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Missing\\"), u"");
  reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Vendor\\Empty");
  EXPECT_EQ(ReadRegKeyValuesText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Empty\\"), u"");
}

TEST_F(RegistryFacts, InstallDateIsReadOnceKnown) {
  const std::u16string_view key = u"Software\\Microsoft\\Windows NT\\CurrentVersion";
  // A negative date means not looked up yet. A failed look leaves 0, which does not settle the
  // matter: the calls below look again until a date is found.
  GLOB_WindowsInstallDate = -1.0;
  EXPECT_EQ(GetWindowsInstallDate(), 0.0);
  EXPECT_EQ(GLOB_WindowsInstallDate, 0.0);
  reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"InstallDate", u"1600000000"));
  EXPECT_EQ(GetWindowsInstallDate(), 0.0) << "not a number value";
  reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"InstallDate", 1600000000));  // 2020-09-13 12:26:40 UTC
  // 1600000000 seconds are 18518 days and 44800 seconds; day 25569 is 1970-01-01, and 25569 +
  // 18518 = 44087.
  EXPECT_DOUBLE_EQ(GetWindowsInstallDate(), 44087.0 + (12 * 3600 + 26 * 60 + 40) / 86400.0);
  reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"InstallDate", 0xFFFFFFFFu));
  EXPECT_DOUBLE_EQ(GetWindowsInstallDate(), 44087.0 + (12 * 3600 + 26 * 60 + 40) / 86400.0) << "kept once known";
  GLOB_WindowsInstallDate = -1.0;
  // 0xFFFFFFFF read as signed is -1, one second before 1970.
  EXPECT_DOUBLE_EQ(GetWindowsInstallDate(), 25569.0 - 1 / 86400.0) << "a signed count of seconds";
  GLOB_WindowsInstallDate = -1.0;
}

// The names come back as listed, whatever they hold; a key added meanwhile
// shows only in the next scan, and a missing key stays missing for the scan.
TEST_F(RegistryFacts, SubKeysAreListedOncePerScan) {
  const Text families = u"Software\\Families\\";
  m.counted.CreateKey(RegRoot::CurrentUser, families + u"Contoso.Writer_1.0 (x64)");
  m.counted.CreateKey(RegRoot::CurrentUser, families + u"Fabrikam:Paint");
  std::vector<std::u16string> names;
  const std::vector<std::u16string> listed = {u"Contoso.Writer_1.0 (x64)", u"Fabrikam:Paint"};
  // The keys added at the end of the first pass must not show in the second, which repeats the
  // same checks.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(EnumSubKeysOncePerScan(RegRoot::CurrentUser, u"SOFTWARE\\FAMILIES\\", names), Status::Ok);
    std::ranges::sort(names);
    EXPECT_EQ(names, listed);
    EXPECT_EQ(EnumSubKeysOncePerScan(RegRoot::CurrentUser, u"Software\\Missing\\", names), Status::NotFound);
    // The list still held two names from the call before, so a failed listing must empty it.
    EXPECT_TRUE(names.empty());
    m.counted.CreateKey(RegRoot::CurrentUser, families + u"Later");
    m.counted.CreateKey(RegRoot::CurrentUser, u"Software\\Missing\\Now");
  }
  InstalledApps_ClearAll();
  ASSERT_EQ(EnumSubKeysOncePerScan(RegRoot::CurrentUser, families, names), Status::Ok);
  // The two first names and `Later`; creating that one in both passes still makes one key.
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(EnumSubKeysOncePerScan(RegRoot::CurrentUser, u"Software\\Missing\\", names), Status::Ok);
}

}  // namespace

// One contract for every implementation of the platform seam: natively it runs
// against the fake machine built from the fixtures; in the Windows build, against
// the real API with the same fixtures put in place by "reg import" and a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "ContractMachine.h"
#include "platform/Machine.h"

using namespace platform;
using testsupport::kWritable;

namespace {

constexpr std::u16string_view kKey = u"SOFTWARE\\SweepnovaContract";
constexpr std::u16string_view kFolder = u"C:\\SweepnovaContract";
// Past MAX_PATH once a file name is added to it.
const std::u16string kLongFolder = std::u16string(u"C:\\SweepnovaContract\\Long\\Long folder name ") +
                                   std::u16string(103, u'a') + u"\\Long folder name " + std::u16string(103, u'b');

std::vector<std::u16string> SortedNames(const std::vector<FileEntry>& entries) {
  std::vector<std::u16string> names;
  for (auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

class MachineContract : public testing::Test {
 protected:
  void SetUp() override { FMachine = &FContract.Get(); }

  Registry& reg() { return FMachine->registry(); }
  FileSystem& fs() { return FMachine->files(); }
  Environment& env() { return FMachine->environment(); }
  Clock& clock() { return FMachine->clock(); }
  Debugger& debugger() { return FMachine->debugger(); }

  RegValue Read(std::u16string_view name) {
    RegValue v;
    EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kKey, RegView::Key64, name, v), Status::Ok);
    return v;
  }

 private:
  testsupport::ContractMachine FContract;
  Machine* FMachine = nullptr;
};

// Test runs are not debugged: a debugger would change how assertion failures are reported.
TEST_F(MachineContract, NoDebuggerWatchesTheTestRun) { EXPECT_FALSE(debugger().IsAttached()); }

TEST_F(MachineContract, ReadsEveryValueType) {
  EXPECT_EQ(Read(u"").text, u"default text");
  EXPECT_EQ(Read(u"Plain").text, u"C:\\Program Files\\Contract App");
  EXPECT_EQ(Read(u"PLAIN").type, RegType::Sz);
  EXPECT_EQ(Read(u"Unicode").text, u"Grüße Ωμέγα Привет");
  RegValue expand = Read(u"Expand");
  EXPECT_EQ(expand.type, RegType::ExpandSz);
  EXPECT_EQ(expand.text, u"%SystemRoot%\\system32");
  RegValue multi = Read(u"Multi");
  EXPECT_EQ(multi.type, RegType::MultiSz);
  EXPECT_EQ(multi.strings, (std::vector<std::u16string>{u"first", u"second item", u"Ω"}));
  RegValue number = Read(u"Number");
  EXPECT_EQ(number.type, RegType::Dword);
  EXPECT_EQ(number.number, 42u);
  RegValue big = Read(u"Big");
  EXPECT_EQ(big.type, RegType::Qword);
  EXPECT_EQ(big.number, (uint64_t(1) << 40) + 5);
  RegValue blob = Read(u"Blob");
  EXPECT_EQ(blob.type, RegType::Binary);
  EXPECT_EQ(blob.bytes, (std::vector<uint8_t>{1, 2, 0xff}));
  EXPECT_EQ(Read(u"Empty").text, u"");
  // Text ends at its first null, a list at its first empty string, whatever follows.
  EXPECT_EQ(Read(u"Padded").text, u"ab");
  EXPECT_EQ(Read(u"MultiGap").strings, (std::vector<std::u16string>{u"a"}));
  // A number shorter than its type is no number: its bytes are kept.
  RegValue shortNumber = Read(u"ShortNumber");
  EXPECT_EQ(shortNumber.type, RegType::Dword);
  EXPECT_EQ(shortNumber.number, 0u);
  EXPECT_EQ(shortNumber.bytes, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(Read(u"ShortQword").bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
  // Longer than a first read's buffer.
  std::u16string digits;
  for (int i = 0; i < 70; ++i) digits += u"0123456789";
  EXPECT_EQ(Read(u"Long").text, digits);
}

TEST_F(MachineContract, EnumeratesSubKeysAndValues) {
  std::vector<std::u16string> names;
  ASSERT_EQ(reg().EnumSubKeys(RegRoot::LocalMachine, kKey, RegView::Key64, names), Status::Ok);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Sub B", u"sub a"}));

  std::vector<RegValue> values;
  ASSERT_EQ(reg().EnumValues(RegRoot::LocalMachine, kKey, RegView::Key64, values), Status::Ok);
  std::vector<std::u16string> valueNames;
  for (auto& v : values) valueNames.push_back(v.name);
  std::sort(valueNames.begin(), valueNames.end());
  EXPECT_EQ(valueNames,
            (std::vector<std::u16string>{u"", u"Big", u"Blob", u"Empty", u"Expand", u"Long", u"Multi", u"MultiGap", u"Number",
                                         u"Padded", u"Plain", u"ShortNumber", u"ShortQword", u"Unicode"}));
  auto blob = std::find_if(values.begin(), values.end(), [](auto& v) { return v.name == u"Blob"; });
  ASSERT_NE(blob, values.end());
  EXPECT_EQ(blob->bytes.size(), 3u);
}

// Callers pair the names with values read one by one, so they must come in the full listing's order.
TEST_F(MachineContract, ListsValueNamesAsTheFullListingDoes) {
  // "Sub B" holds no values.
  for (std::u16string_view path : {kKey, std::u16string_view(u"SOFTWARE\\SweepnovaContract\\Sub B")}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    std::vector<RegValue> values;
    ASSERT_EQ(reg().EnumValues(RegRoot::LocalMachine, path, RegView::Key64, values), Status::Ok);
    std::vector<std::u16string> expected;
    for (auto& v : values) expected.push_back(v.name);
    RegNameList names;
    ASSERT_EQ(reg().EnumValueNames(RegRoot::LocalMachine, path, RegView::Key64, names), Status::Ok);
    EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.end()), expected);
  }
}

// Callers walk the names as they would the full listing's, so they must come in its order.
TEST_F(MachineContract, ListsSubKeyNamesAsTheFullListingDoes) {
  // "Sub B" holds no subkeys; the class root's key is read through its own view.
  for (const auto& [root, path] : {std::pair{RegRoot::LocalMachine, kKey},
                                   std::pair{RegRoot::LocalMachine, std::u16string_view(u"SOFTWARE\\SweepnovaContract\\Sub B")},
                                   std::pair{RegRoot::ClassesRoot, std::u16string_view(u"Interface")}}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    std::vector<std::u16string> expected;
    ASSERT_EQ(reg().EnumSubKeys(root, path, RegView::Key64, expected), Status::Ok);
    RegNameList names;
    ASSERT_EQ(reg().EnumSubKeyNames(root, path, RegView::Key64, names), Status::Ok);
    EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.end()), expected);
  }
}

// Walks list key after key into one list they keep: a listing adds to what the list holds.
TEST_F(MachineContract, NamesFollowThoseTheListAlreadyHolds) {
  using Listing = Status (Registry::*)(RegRoot, std::u16string_view, RegView, RegNameList&);
  for (const Listing listing : {&Registry::EnumValueNames, &Registry::EnumSubKeyNames}) {
    RegNameList once;
    ASSERT_EQ((reg().*listing)(RegRoot::LocalMachine, kKey, RegView::Key64, once), Status::Ok);
    ASSERT_FALSE(once.empty());
    RegNameList twice;
    for (int pass = 0; pass < 2; ++pass)
      ASSERT_EQ((reg().*listing)(RegRoot::LocalMachine, kKey, RegView::Key64, twice), Status::Ok);
    std::vector<std::u16string> expected(once.begin(), once.end());
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(std::vector<std::u16string>(twice.begin(), twice.end()), expected);
  }
}

// A walk reads key after key into one vector it keeps: each listing holds that key's values alone.
TEST_F(MachineContract, ValuesReplaceThoseTheVectorHeld) {
  std::vector<RegValue> first;
  ASSERT_EQ(reg().EnumValues(RegRoot::LocalMachine, kKey, RegView::Key64, first), Status::Ok);
  ASSERT_FALSE(first.empty());
  std::vector<RegValue> kept = first;
  // "Sub B" holds no values.
  ASSERT_EQ(reg().EnumValues(RegRoot::LocalMachine, u"SOFTWARE\\SweepnovaContract\\Sub B", RegView::Key64, kept),
            Status::Ok);
  EXPECT_TRUE(kept.empty());
  kept = {RegValue::Sz(u"Stale", u"left over")};
  ASSERT_EQ(reg().EnumValues(RegRoot::LocalMachine, kKey, RegView::Key64, kept), Status::Ok);
  ASSERT_EQ(kept.size(), first.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].name, first[i].name);
    EXPECT_EQ(kept[i].type, first[i].type);
    EXPECT_EQ(kept[i].text, first[i].text);
    EXPECT_EQ(kept[i].strings, first[i].strings);
    EXPECT_EQ(kept[i].number, first[i].number);
    EXPECT_EQ(kept[i].bytes, first[i].bytes);
  }
  EXPECT_EQ(reg().EnumValues(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, kept),
            Status::NotFound);
  EXPECT_TRUE(kept.empty());
}

TEST_F(MachineContract, TheTwoViewsSeeTheirOwnSoftwareKeys) {
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, kKey, RegView::Key64), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, kKey, RegView::Key32), Status::NotFound);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, u"SOFTWARE\\SweepnovaContract32", RegView::Key32), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, u"SOFTWARE\\SweepnovaContract32", RegView::Key64), Status::NotFound);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, u"software\\wow6432node\\sweepnovacontract32", RegView::Key64),
            Status::Ok);
  // The user's Software key is shared by both views.
  EXPECT_EQ(reg().KeyExists(RegRoot::CurrentUser, u"Software\\SweepnovaContract", RegView::Key32), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::CurrentUser, u"Software\\SweepnovaContract", RegView::Key64), Status::Ok);
}

// The Windows reader keeps the class root's 64-bit view open and reads below
// it: in any case, with or without a closing backslash, keys right below the
// root and in its id branches, the branches themselves, a name only starting
// like one, and what is missing there.
TEST_F(MachineContract, ReadsBelowTheClassRoot) {
  struct Case {
    std::u16string_view path;
    std::u16string_view value;  // empty: only the key's existence is asked
    Status status;
    std::u16string_view text;
  };
  const Case cases[] = {
      {u"CLSID\\{5EE9C0A7-C0DE-4000-8000-000000000001}", u"Contract", Status::Ok, u"class"},
      {u"clsid\\{5ee9c0a7-c0de-4000-8000-000000000001}\\sub\\", u"Inner", Status::Ok, u"class sub"},
      {u"Interface\\{5EE9C0A7-C0DE-4000-8000-000000000002}", u"Contract", Status::Ok, u"interface"},
      {u"Wow6432Node\\CLSID\\{5EE9C0A7-C0DE-4000-8000-000000000003}", u"Contract", Status::Ok, u"32-bit class"},
      {u"CLSID", u"", Status::Ok, u""},
      {u"CLSID\\", u"", Status::Ok, u""},
      {u"CLSIDX\\{5EE9C0A7-C0DE-4000-8000-000000000001}", u"", Status::NotFound, u""},
      {u"CLSID\\{5EE9C0A7-C0DE-4000-8000-000000000001}\\InprocServer32", u"", Status::NotFound, u""},
      {u"CLSID\\{5EE9C0A7-C0DE-4000-8000-000000000001}", u"Missing", Status::NotFound, u""},
      {u"SweepnovaContract.File", u"Contract", Status::Ok, u"file class"},
      {u"sweepnovacontract.file\\SHELL\\", u"Verb", Status::Ok, u"open"},
      {u"SweepnovaContract.Missing", u"", Status::NotFound, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    if (c.value.empty()) {
      EXPECT_EQ(reg().KeyExists(RegRoot::ClassesRoot, c.path, RegView::Key64), c.status);
      continue;
    }
    RegValue v;
    EXPECT_EQ(reg().ReadValue(RegRoot::ClassesRoot, c.path, RegView::Key64, c.value, v), c.status);
    if (c.status == Status::Ok) {
      EXPECT_EQ(v.text, c.text);
    }
  }
  std::vector<std::u16string> names;
  ASSERT_EQ(reg().EnumSubKeys(RegRoot::ClassesRoot, u"CLSID\\{5EE9C0A7-C0DE-4000-8000-000000000001}\\",
                              RegView::Key64, names),
            Status::Ok);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Sub"});
  names.clear();
  ASSERT_EQ(reg().EnumSubKeys(RegRoot::ClassesRoot, u"Interface", RegView::Key64, names), Status::Ok);
  EXPECT_NE(std::find(names.begin(), names.end(), u"{5EE9C0A7-C0DE-4000-8000-000000000002}"), names.end());
  names.clear();
  ASSERT_EQ(reg().EnumSubKeys(RegRoot::ClassesRoot, u"", RegView::Key64, names), Status::Ok);
  for (std::u16string_view name : {u"SweepnovaContract.File", u"CLSID", u"Interface"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << std::string(name.begin(), name.end());
}

TEST_F(MachineContract, MissingKeysAndValuesAreNotFound) {
  RegValue v;
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kKey, RegView::Key64, u"NoSuchValue", v), Status::NotFound);
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, u"x", v),
            Status::NotFound);
  std::vector<std::u16string> names;
  EXPECT_EQ(reg().EnumSubKeys(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, names),
            Status::NotFound);
  EXPECT_TRUE(names.empty());
  RegNameList valueNames;
  EXPECT_EQ(reg().EnumValueNames(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, valueNames),
            Status::NotFound);
  EXPECT_TRUE(valueNames.empty());
  RegNameList subKeyNames;
  EXPECT_EQ(reg().EnumSubKeyNames(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, subKeyNames),
            Status::NotFound);
  EXPECT_TRUE(subKeyNames.empty());
}

TEST_F(MachineContract, FileQueries) {
  EXPECT_TRUE(fs().DirectoryExists(kFolder));
  EXPECT_FALSE(fs().FileExists(kFolder));
  EXPECT_TRUE(fs().FileExists(u"C:\\SweepnovaContract\\readme.txt"));
  EXPECT_FALSE(fs().DirectoryExists(u"C:\\SweepnovaContract\\Readme.TXT"));
  EXPECT_FALSE(fs().FileExists(u"C:\\SweepnovaContract\\Missing.txt"));
  EXPECT_EQ(fs().FileSize(u"C:\\SweepnovaContract\\Bin\\App.exe"), std::optional<uint64_t>(1000));
  EXPECT_EQ(fs().FileSize(u"C:\\SweepnovaContract\\Bin"), std::nullopt);
  EXPECT_EQ(fs().FileSize(u"C:\\SweepnovaContract\\Bin\\Missing.exe"), std::nullopt);
}

TEST_F(MachineContract, AttributeQueryTellsMissingFromPresent) {
  FileEntry info;
  ASSERT_EQ(fs().QueryAttributes(u"C:\\SweepnovaContract\\Bin\\App.exe", info), Status::Ok);
  EXPECT_EQ(info.size, 1000u);
  EXPECT_FALSE(info.IsDirectory());
  ASSERT_EQ(fs().QueryAttributes(u"C:\\SweepnovaContract\\Bin\\", info), Status::Ok);
  EXPECT_TRUE(info.IsDirectory());
  ASSERT_EQ(fs().QueryAttributes(u"C:\\SweepnovaContract\\Writable\\Kept.txt", info), Status::Ok);
  EXPECT_NE(info.attributes & attr::ReadOnly, 0u);
  EXPECT_EQ(fs().QueryAttributes(u"C:\\SweepnovaContract\\Missing.txt", info), Status::NotFound);
  EXPECT_EQ(fs().QueryAttributes(u"C:\\SweepnovaContract\\NoFolder\\Missing.txt", info), Status::NotFound);
}

TEST_F(MachineContract, WritesReplaceWholeFiles) {
  const std::u16string file = std::u16string(kWritable) + u"\\Written.txt";
  std::string bytes;
  ASSERT_EQ(fs().WriteFileBytes(file, "first content"), Status::Ok);
  ASSERT_EQ(fs().ReadFileBytes(file, bytes), Status::Ok);
  EXPECT_EQ(bytes, "first content");
  ASSERT_EQ(fs().WriteFileBytes(file, "2nd"), Status::Ok);
  ASSERT_EQ(fs().ReadFileBytes(file, bytes), Status::Ok);
  EXPECT_EQ(bytes, "2nd");
  ASSERT_EQ(fs().WriteFileBytes(file, ""), Status::Ok);
  EXPECT_EQ(fs().FileSize(file), std::optional<uint64_t>(0));

  // A refused write leaves the old file whole.
  const std::u16string kept = std::u16string(kWritable) + u"\\Kept.txt";
  EXPECT_EQ(fs().WriteFileBytes(kept, "replaced"), Status::AccessDenied);
  ASSERT_EQ(fs().ReadFileBytes(kept, bytes), Status::Ok);
  EXPECT_EQ(bytes, "kept");
  EXPECT_EQ(fs().WriteFileBytes(u"C:\\SweepnovaContract\\NoFolder\\a.txt", "x"), Status::NotFound);

  // Nothing written beside the targets stays behind.
  std::vector<FileEntry> entries;
  ASSERT_EQ(fs().ListFolder(kWritable, u"*", entries), Status::Ok);
  EXPECT_EQ(SortedNames(entries), (std::vector<std::u16string>{u"Kept.txt", u"Written.txt"}));
}

TEST_F(MachineContract, PathsPastMaxPath) {
  ASSERT_GT(kLongFolder.size() + 10, 260u);
  const std::u16string deep = kLongFolder + u"\\deep.txt";
  FileEntry info;
  ASSERT_EQ(fs().QueryAttributes(deep, info), Status::Ok);
  EXPECT_EQ(info.size, 4u);
  std::string bytes;
  ASSERT_EQ(fs().ReadFileBytes(deep, bytes), Status::Ok);
  EXPECT_EQ(bytes, "deep");

  const std::u16string written = kLongFolder + u"\\written.txt";
  ASSERT_EQ(fs().WriteFileBytes(written, "long way down"), Status::Ok);
  ASSERT_EQ(fs().ReadFileBytes(written, bytes), Status::Ok);
  EXPECT_EQ(bytes, "long way down");
  std::vector<FileEntry> entries;
  ASSERT_EQ(fs().ListFolder(kLongFolder, u"*.txt", entries), Status::Ok);
  EXPECT_EQ(SortedNames(entries), (std::vector<std::u16string>{u"deep.txt", u"written.txt"}));
}

TEST_F(MachineContract, ListsFoldersWithWildcards) {
  auto list = [&](std::u16string_view folder, std::u16string_view pattern) {
    std::vector<FileEntry> entries;
    EXPECT_EQ(fs().ListFolder(folder, pattern, entries), Status::Ok);
    return std::make_pair(SortedNames(entries), entries);
  };
  auto [all, entries] = list(kFolder, u"*");
  EXPECT_EQ(all, (std::vector<std::u16string>{u"Bin", u"Docs and Guides", u"Long", u"Readme.TXT", u"Writable"}));
  for (auto& e : entries) {
    EXPECT_EQ(e.IsDirectory(), e.name != u"Readme.TXT") << "entry";
    if (!e.IsDirectory()) {
      EXPECT_EQ(e.size, 5u);
    }
  }
  // Not "Tool.exe2", whose short name TOOL~1.EXE the real API also matches.
  EXPECT_EQ(list(u"C:\\SweepnovaContract\\Bin", u"*.exe").first, (std::vector<std::u16string>{u"App.exe"}));
  EXPECT_EQ(list(u"C:\\SweepnovaContract\\Bin\\", u"*.dll").first, (std::vector<std::u16string>{u"Lib.DLL"}));
  EXPECT_EQ(list(u"C:\\SweepnovaContract\\Bin", u"?ib.*").first, (std::vector<std::u16string>{u"Lib.DLL"}));
  EXPECT_TRUE(list(u"C:\\SweepnovaContract\\Bin", u"*.txt").first.empty());

  std::vector<FileEntry> none;
  EXPECT_EQ(fs().ListFolder(u"C:\\SweepnovaContract\\NoSuchFolder", u"*", none), Status::NotFound);
}

TEST_F(MachineContract, ReadsFileContents) {
  std::string bytes;
  ASSERT_EQ(fs().ReadFileBytes(u"C:\\SweepnovaContract\\Docs and Guides\\Guide.md", bytes), Status::Ok);
  EXPECT_EQ(bytes, "guide");
  EXPECT_EQ(fs().ReadFileBytes(u"C:\\SweepnovaContract\\nothing.md", bytes), Status::NotFound);
}

TEST_F(MachineContract, EnvironmentVariables) {
  auto root = env().Get(u"systemroot");
  ASSERT_TRUE(root.has_value());
  EXPECT_TRUE(*root == u"C:\\windows" || *root == u"C:\\WINDOWS") << "SystemRoot";
  EXPECT_EQ(env().Get(u"SWEEPNOVA_NO_SUCH_VARIABLE"), std::nullopt);
}

TEST_F(MachineContract, AnsiTextRoundTrip) {
  // Western machines (and the fake) use code page 1252.
  EXPECT_EQ(env().AnsiToText("caf\xe9 \x80"), u"café €");
  EXPECT_EQ(env().TextToAnsi(u"café €"), "caf\xe9 \x80");
  EXPECT_EQ(env().TextToAnsi(u"Ω"), "?");
}

TEST_F(MachineContract, ClockMovesForward) {
  uint64_t before = clock().TickCount64();
  clock().Sleep(100);
  EXPECT_GE(clock().TickCount64(), before + 50);  // real ticks are coarse
}

TEST_F(MachineContract, LocalDateIsOfThisCentury) {
  const double now = clock().LocalNow();
  EXPECT_GT(now, static_cast<double>(DayNumberOfDate(2020, 1, 1)));
  EXPECT_LT(now, static_cast<double>(DayNumberOfDate(2100, 1, 1)));
}

TEST_F(MachineContract, FileTimesBecomeLocalTimesWithinADayOfUtc) {
  // 2023-01-15 12:00 UTC: any time zone keeps it within 14 hours.
  constexpr uint64_t kNoonUtc = 133182576000000000ull;
  double local = 0;
  ASSERT_TRUE(clock().FileTimeToLocal(kNoonUtc, local));
  const double utc = static_cast<double>(DayNumberOfDate(2023, 1, 15)) + 0.5;
  EXPECT_LE(std::fabs(local - utc), 14.0 / 24.0 + 1e-9);
  EXPECT_FALSE(clock().FileTimeToLocal(0x8000000000000000ull, local)) << "beyond what the system converts";
}

TEST(DayNumberOfDate, ClassicDateTimeDays) {
  EXPECT_EQ(DayNumberOfDate(1899, 12, 30), 0);
  EXPECT_EQ(DayNumberOfDate(1900, 1, 1), 2);
  EXPECT_EQ(DayNumberOfDate(1970, 1, 1), 25569);
  EXPECT_EQ(DayNumberOfDate(2000, 3, 1) - DayNumberOfDate(2000, 2, 28), 2) << "2000 is a leap year";
  EXPECT_EQ(DayNumberOfDate(2100, 3, 1) - DayNumberOfDate(2100, 2, 28), 1) << "2100 is not";
  EXPECT_EQ(DayNumberOfDate(2023, 1, 15), 44941);
}

}  // namespace

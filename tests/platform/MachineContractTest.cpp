// One contract for every implementation of the platform seam: natively it runs
// against the fake machine built from the fixtures; in the Windows build, against
// the real API with the same fixtures put in place by "reg import" and a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Machine.h"

#ifndef _WIN32
#include "platform/fake/FakeMachine.h"
#include "support/FakeTreeLoader.h"
#endif

using namespace platform;

namespace {

constexpr std::u16string_view kKey = u"SOFTWARE\\SweepnovaContract";
constexpr std::u16string_view kFolder = u"C:\\SweepnovaContract";

class MachineContract : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    machine_ = &Current();
#else
    fake_ = std::make_unique<FakeMachine>();
    testsupport::LoadRegFileIntoFake(fake_->reg, SWEEPNOVA_PLATFORM_FIXTURES "/contract.reg");
    testsupport::LoadFolderIntoFake(fake_->fs, SWEEPNOVA_PLATFORM_FIXTURES "/files/SweepnovaContract",
                                    std::u16string(kFolder));
    fake_->env.Set(u"SystemRoot", u"C:\\windows");
    machine_ = fake_.get();
#endif
  }

  Registry& reg() { return machine_->registry(); }
  FileSystem& fs() { return machine_->files(); }
  Environment& env() { return machine_->environment(); }
  Clock& clock() { return machine_->clock(); }

  RegValue Read(std::u16string_view name) {
    RegValue v;
    EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kKey, RegView::Key64, name, v), Status::Ok);
    return v;
  }

 private:
#ifndef _WIN32
  std::unique_ptr<FakeMachine> fake_;
#endif
  Machine* machine_ = nullptr;
};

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
  EXPECT_EQ(valueNames, (std::vector<std::u16string>{u"", u"Big", u"Blob", u"Empty", u"Expand", u"Multi", u"MultiGap",
                                                     u"Number", u"Padded", u"Plain", u"Unicode"}));
  auto blob = std::find_if(values.begin(), values.end(), [](auto& v) { return v.name == u"Blob"; });
  ASSERT_NE(blob, values.end());
  EXPECT_EQ(blob->bytes.size(), 3u);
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

TEST_F(MachineContract, MissingKeysAndValuesAreNotFound) {
  RegValue v;
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kKey, RegView::Key64, u"NoSuchValue", v), Status::NotFound);
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, u"x", v),
            Status::NotFound);
  std::vector<std::u16string> names;
  EXPECT_EQ(reg().EnumSubKeys(RegRoot::LocalMachine, u"SOFTWARE\\NoSuchKeyHere", RegView::Key64, names),
            Status::NotFound);
  EXPECT_TRUE(names.empty());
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

TEST_F(MachineContract, ListsFoldersWithWildcards) {
  auto list = [&](std::u16string_view folder, std::u16string_view pattern) {
    std::vector<FileEntry> entries;
    EXPECT_EQ(fs().ListFolder(folder, pattern, entries), Status::Ok);
    std::vector<std::u16string> names;
    for (auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return std::make_pair(names, entries);
  };
  auto [all, entries] = list(kFolder, u"*");
  EXPECT_EQ(all, (std::vector<std::u16string>{u"Bin", u"Docs and Guides", u"Readme.TXT"}));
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

}  // namespace

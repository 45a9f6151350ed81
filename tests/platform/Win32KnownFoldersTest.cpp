// The Windows known-folders reader takes the native Program Files folder from
// the registry through the machine's registry reader, so the reader's views and
// failures apply to it as to every other registry read.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "platform/win32/Win32KnownFolders.h"

using namespace platform;

namespace {

// Answers one value and records how it was asked.
class OneValueRegistry : public Registry {
 public:
  Status KeyExists(RegRoot, std::u16string_view, RegView) override { return Status::Ok; }
  Status EnumSubKeys(RegRoot, std::u16string_view, RegView, std::vector<std::u16string>&) override {
    return Status::Ok;
  }
  Status EnumSubKeyNames(RegRoot, std::u16string_view, RegView, RegNameList&) override { return Status::Ok; }
  Status EnumValues(RegRoot, std::u16string_view, RegView, std::vector<RegValue>&) override { return Status::Ok; }
  Status EnumValueNames(RegRoot, std::u16string_view, RegView, RegNameList&) override { return Status::Ok; }
  Status ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                   RegValue& value) override {
    FAsked.push_back({root, std::u16string(path), view, std::u16string(name)});
    if (FAnswer != Status::Ok) return FAnswer;
    value = RegValue::Sz(std::u16string(name), FText);
    return Status::Ok;
  }

  struct Ask {
    RegRoot root;
    std::u16string path;
    RegView view;
    std::u16string name;
  };
  std::vector<Ask> FAsked;
  Status FAnswer = Status::Ok;
  std::u16string FText;
};

TEST(Win32KnownFolders, NativeProgramFilesComesThroughTheRegistryReader) {
  OneValueRegistry registry;
  registry.FText = u"D:\\Native Programs\\";
  Win32KnownFolders folders(registry);
  std::u16string path;
  ASSERT_EQ(folders.Path(KnownFolder::ProgramFiles, path), Status::Ok);
  EXPECT_EQ(path, u"D:\\Native Programs");
  ASSERT_EQ(registry.FAsked.size(), 1u);
  EXPECT_EQ(registry.FAsked[0].root, RegRoot::LocalMachine);
  EXPECT_EQ(registry.FAsked[0].path, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  EXPECT_EQ(registry.FAsked[0].view, RegView::Key64);
  EXPECT_EQ(registry.FAsked[0].name, u"ProgramFilesDir");

  // A read that fails falls back to the shell's answer.
  registry.FAnswer = Status::AccessDenied;
  ASSERT_EQ(folders.Path(KnownFolder::ProgramFiles, path), Status::Ok);
  EXPECT_NE(path, u"D:\\Native Programs");
  EXPECT_FALSE(path.empty());
}

// A standard folder the shell cannot resolve is "can't tell", never "absent".
TEST(Win32KnownFolders, AFolderTheShellCannotResolveIsNeverAbsent) {
  const GUID unknown = {0x5eb1e2a1, 0x44c5, 0x4d8e, {0x9a, 0x01, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f, 0x70}};
  std::u16string path = u"unchanged";
  const Status status = Win32KnownFolders::ShellPath(unknown, path);
  EXPECT_TRUE(status == Status::Failed || status == Status::AccessDenied) << static_cast<int>(status);
  EXPECT_EQ(path, u"unchanged");
  const struct {
    HRESULT hr;
    bool gotPath;
    Status status;
  } cases[] = {
      {S_OK, true, Status::Ok},
      {S_OK, false, Status::Failed},
      {E_ACCESSDENIED, false, Status::AccessDenied},
      {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), false, Status::AccessDenied},
      {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), false, Status::Failed},
      {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), false, Status::Failed},
      {E_INVALIDARG, false, Status::Failed},
      {E_FAIL, false, Status::Failed},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellFolderStatus(c.hr, c.gotPath), c.status) << std::hex << c.hr;
}

}  // namespace
#endif

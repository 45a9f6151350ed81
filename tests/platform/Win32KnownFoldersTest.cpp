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
  Status EnumValues(RegRoot, std::u16string_view, RegView, std::vector<RegValue>&) override { return Status::Ok; }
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

}  // namespace
#endif

// "/unsetup" on the real machine: the boot values under HKLM "SYSTEM\Setup" and
// a real temp folder whose own path holds the product word.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Machine.h"
#include "ui/startup/Unsetup.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

const wchar_t* W(const Text& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }

// One value of a key as it was when this was made, put back as it was
// (or removed again, if it was not there) when this goes.
class SavedValue {
 public:
  SavedValue(HKEY key, const wchar_t* name) : FKey(key), FName(name) {
    DWORD size = 0;
    FExisted = RegQueryValueExW(key, name, nullptr, &FType, nullptr, &size) == ERROR_SUCCESS;
    FData.resize(size);
    if (FExisted && size > 0) {
      FExisted = RegQueryValueExW(key, name, nullptr, &FType, FData.data(), &size) == ERROR_SUCCESS;
      FData.resize(size);
    }
  }
  ~SavedValue() {
    if (FExisted) {
      RegSetValueExW(FKey, FName, 0, FType, FData.data(), static_cast<DWORD>(FData.size()));
    } else {
      RegDeleteValueW(FKey, FName);
    }
  }
  SavedValue(const SavedValue&) = delete;
  SavedValue& operator=(const SavedValue&) = delete;

 private:
  HKEY FKey;
  const wchar_t* FName;
  bool FExisted = false;
  DWORD FType = REG_NONE;
  std::vector<BYTE> FData;
};

// The machine's boot values are put back as they were, whatever a test did.
class UnsetupWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\Setup", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                              nullptr, &FKey, nullptr),
              ERROR_SUCCESS);
    FSaved.emplace_back(std::make_unique<SavedValue>(FKey, L"CmdLine"));
    FSaved.emplace_back(std::make_unique<SavedValue>(FKey, L"SetupType"));
  }
  void TearDown() override {
    FSaved.clear();
    RegCloseKey(FKey);
  }

  void SetText(const wchar_t* name, const std::wstring& text) {
    RegSetValueExW(FKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void SetNumber(const wchar_t* name, DWORD number) {
    RegSetValueExW(FKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  }
  // The value's type and bytes, or nothing when it is not there.
  std::optional<std::pair<DWORD, std::vector<BYTE>>> Read(const wchar_t* name) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(FKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(FKey, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return std::nullopt;
    data.resize(size);
    return std::make_pair(type, data);
  }

  HKEY FKey = nullptr;
  std::vector<std::unique_ptr<SavedValue>> FSaved;
};

TEST_F(UnsetupWin32Test, TheBootValuesItChangesComeBackAsTheyWere) {
  SetText(L"CmdLine", L"kept.cmd");
  RegDeleteValueW(FKey, L"SetupType");
  const auto cmdLine = Read(L"CmdLine");
  ASSERT_TRUE(cmdLine.has_value());
  {
    SavedValue savedCmdLine(FKey, L"CmdLine");
    SavedValue savedSetupType(FKey, L"SetupType");
    SetText(L"CmdLine", L"C:\\Temp\\PreStartupDelete.bat");
    SetNumber(L"SetupType", 2);
    EXPECT_TRUE(Init_CommandLine(u"Sweepnova.exe /UNSETUP", u"C:\\no such folder\\"));
  }
  EXPECT_EQ(Read(L"CmdLine"), cmdLine);
  EXPECT_FALSE(Read(L"SetupType").has_value()) << "absent before, absent after";
}

TEST_F(UnsetupWin32Test, ClearsTheBootValuesAndOnlyTheProgramsTempFiles) {
  SetText(L"CmdLine", L"C:\\Temp\\PreStartupDelete.bat");
  SetNumber(L"SetupType", 2);

  char16_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, reinterpret_cast<wchar_t*>(temp));
  ASSERT_GT(n, 0u);
  const Text folder = Text(temp, n) + u"Sweepnova-unsetup-" + IntToStr(GetCurrentProcessId()) + u"\\";
  ASSERT_TRUE(CreateDirectoryW(W(folder), nullptr));
  ASSERT_TRUE(CreateDirectoryW(W(folder + u"sub"), nullptr));
  const Text removed[] = {u"PreStartupDelete.bat", u"Sweepnova_CanBeRemoved_a_1_2.bat", u"Sweepnova_can_delete_x2_9.tmp",
                          u"SWEEPNOVA.LOG"};
  const Text kept[] = {u"Sweepnova_CanBeRemoved_a_1_2.reg", u"setup.bat", u"other.tmp", u"sub\\Sweepnova_x.tmp"};
  auto& files = platform::Current().files();
  for (const Text& name : removed) ASSERT_EQ(files.WriteFileBytes(folder + name, "x"), platform::Status::Ok);
  for (const Text& name : kept) ASSERT_EQ(files.WriteFileBytes(folder + name, "x"), platform::Status::Ok);
  // A link named like our files goes nowhere near what it points to.
  const Text target = folder + u"sub\\Target.txt", link = folder + u"Sweepnova_link.tmp";
  ASSERT_EQ(files.WriteFileBytes(target, "kept"), platform::Status::Ok);
  const bool linked = CreateSymbolicLinkW(W(link), W(target), 0) != 0;

  EXPECT_TRUE(Init_CommandLine(u"Sweepnova.exe /UNSETUP", folder));

  wchar_t text[64] = L"?";
  DWORD size = sizeof text, type = 0;
  ASSERT_EQ(RegQueryValueExW(FKey, L"CmdLine", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(text), L"");
  DWORD number = 99;
  size = sizeof number;
  ASSERT_EQ(RegQueryValueExW(FKey, L"SetupType", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(number, 0u);

  for (const Text& name : removed) EXPECT_FALSE(files.FileExists(folder + name)) << TextToUtf8(name);
  // Windows refuses the link itself; Wine shows it as a plain file and its name may go. Never its target.
  EXPECT_TRUE(files.FileExists(target)) << "the link's target stays";
  if (linked) DeleteFileW(W(link));
  DeleteFileW(W(target));
  for (const Text& name : kept) {
    EXPECT_TRUE(files.FileExists(folder + name)) << TextToUtf8(name);
    DeleteFileW(W(folder + name));
  }
  RemoveDirectoryW(W(folder + u"sub"));
  RemoveDirectoryW(W(folder));
}

}  // namespace
#endif

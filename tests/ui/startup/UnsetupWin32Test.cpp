// "/unsetup" on the real machine: the boot values under HKLM "SYSTEM\Setup" and
// a real temp folder whose own path holds the product word.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/Machine.h"
#include "ui/startup/Unsetup.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

const wchar_t* W(const Text& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }

class UnsetupWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\Setup", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                              nullptr, &FKey, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegDeleteValueW(FKey, L"CmdLine");
    RegDeleteValueW(FKey, L"SetupType");
    RegCloseKey(FKey);
  }
  HKEY FKey = nullptr;
};

TEST_F(UnsetupWin32Test, ClearsTheBootValuesAndOnlyTheProgramsTempFiles) {
  const wchar_t cmdLine[] = L"C:\\Temp\\PreStartupDelete.bat";
  RegSetValueExW(FKey, L"CmdLine", 0, REG_SZ, reinterpret_cast<const BYTE*>(cmdLine), sizeof cmdLine);
  const DWORD two = 2;
  RegSetValueExW(FKey, L"SetupType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), sizeof two);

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
  for (const Text& name : kept) {
    EXPECT_TRUE(files.FileExists(folder + name)) << TextToUtf8(name);
    DeleteFileW(W(folder + name));
  }
  RemoveDirectoryW(W(folder + u"sub"));
  RemoveDirectoryW(W(folder));
}

}  // namespace
#endif

// Settings survive a save and a new start with search terms outside every ANSI
// code page: on Windows in a real folder, natively on the fake machine.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Machine.h"
#include "settings/MainSettings.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/fake/FakeMachine.h"
#endif

namespace {

TEST(SettingsRoundTrip, NonAnsiSearchTermsSurvive) {
#ifdef _WIN32
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  ASSERT_GT(n, 0u);
  const Text folder = Text(reinterpret_cast<const char16_t*>(temp), n) + u"sweepnova-settings-" +
                      IntToStr(GetCurrentProcessId()) + u"\\";
  ASSERT_TRUE(CreateDirectoryW(reinterpret_cast<const wchar_t*>(folder.c_str()), nullptr));
#else
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  const Text folder = u"C:\\Program Files\\Sweepnova\\";
  machine.fs.AddFolder(folder);
#endif
  TMainSettings saved;
  saved.SearchPos = u"中文 Ωμέγα Привет ąę";
  saved.SearchNeg = u"日本語 ไทย";
  {
    TSettingsStore store(amSetup, folder, folder, u"");
    Settings_Save(store, saved);
    store.Setting_Save(u"SaveFilters", 1);
  }
  TSettingsStore next(amSetup, folder, folder, u"");
  TMainSettings loaded;
  Settings_Load(next, loaded);
  EXPECT_EQ(loaded.SearchPos, saved.SearchPos);
  EXPECT_EQ(loaded.SearchNeg, saved.SearchNeg);

  std::string bytes;
  ASSERT_EQ(platform::Current().files().ReadFileBytes(folder + u"Sweepnova.dat", bytes), platform::Status::Ok);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
#ifdef _WIN32
  DeleteFileW(reinterpret_cast<const wchar_t*>((folder + u"Sweepnova.dat").c_str()));
  RemoveDirectoryW(reinterpret_cast<const wchar_t*>(folder.c_str()));
#endif
}

}  // namespace

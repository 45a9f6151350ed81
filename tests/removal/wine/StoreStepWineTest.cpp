// The Store package step on the prefix's system: the stand-in PowerShell at
// the tool's system path records its command lines, so the test sees exactly
// what PowerShell would run.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/discovery/jobs/Launchers.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "removal/vendor/StorePackageRemoval.h"

namespace {

const wchar_t* Wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// What the stand-in recorded (UTF-16 lines), once `lines` lines are there or 10 s have passed.
Text RecordedStarts(const Text& log, size_t lines) {
  Text text;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    if (platform::Current().files().ReadFileBytes(log, bytes) == platform::Status::Ok) {
      text = Text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
      size_t count = 0;
      for (char16_t c : text) count += c == u'\n';
      if (count >= lines) break;
    }
    platform::Current().clock().Sleep(50);
  }
  return text;
}

TEST(StoreStepOnWindows, PowerShellAtItsSystemPathGetsExactlyTheSingleQuotedCommand) {
  const Text powerShell = SystemProgramPath(u"WindowsPowerShell\\v1.0\\powershell.exe");
  ASSERT_TRUE(platform::Current().files().FileExists(powerShell)) << "the stand-in of discovery_tools_install";
  const Text log = SystemProgramPath(u"WindowsPowerShell\\v1.0\\powershell-starts.txt");
  DeleteFileW(Wide(log));

  // A package name that would run code in PowerShell never reaches it.
  std::shared_ptr<TApp> hostile = TApp::Create(u"Tool C:\\Windows\\System32\\ \"&calc&\" 100%");
  hostile->SetAppxUninst(MakeAppxUninstallCommand(u"Acme.Tool_$(calc)"));
  hostile->SetAppxUninst(u"Get-AppxPackage -all \"Acme$(calc)\" | Remove-AppxPackage -AllUsers");
  EXPECT_FALSE(Uninstall_AppX(*hostile));

  const Text command = MakeAppxUninstallCommand(u"Acme.Tool_1.2.0.0_x64__8wekyb3d8bbwe");
  std::shared_ptr<TApp> app = TApp::Create(u"Acme Tool");
  app->SetAppxUninst(command);
  ASSERT_TRUE(Uninstall_AppX(*app));

  const Text starts = RecordedStarts(log, 1);
  EXPECT_EQ(FastLowerCase(starts), FastLowerCase(u"\"" + powerShell + u"\" -NoLogo -NoProfile -NonInteractive " +
                                                 command + u"\r\n"));
}

}  // namespace

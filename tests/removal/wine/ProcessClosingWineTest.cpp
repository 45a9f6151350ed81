// The closing of running programs on the prefix's system: real processes of a
// small test program copied under browsers' names and under one name in two
// folders, ended (or not) by their names and their real image paths.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "removal/closing/ProcessClosing.h"
#include "removal/review/ReviewFixture.h"

namespace closing_wine {

constexpr TextView kChild = u"C:\\SweepnovaSeam\\ContractChild.exe";
constexpr TextView kRoot = u"C:\\SweepnovaClosing";
constexpr uint32_t kEndTimeoutMs = 10000;

const wchar_t* Wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

class ProcessClosingWine : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::Current().files().FileExists(kChild)) << "installed by platform_child_install";
    CreateDirectoryW(Wide(Text(kRoot)), nullptr);
    GLOB_Automator = TAutomator{};
  }
  void TearDown() override {
    for (auto& process : started)
      if (process->Wait(0) == platform::WaitResult::TimedOut) {
        (void)process->Terminate(1);
        (void)process->Wait(kEndTimeoutMs);
      }
    GLOB_Automator = TAutomator{};
    (void)platform::Current().fileRemoval().ShellDelete(kRoot);
  }
  // The test program copied to `path` and started there, with a window of its own.
  platform::ProcessHandle* StartAs(const Text& path) {
    const Text folder = path.substr(0, path.rfind(u'\\'));
    CreateDirectoryW(Wide(folder), nullptr);
    EXPECT_TRUE(CopyFileW(Wide(Text(kChild)), Wide(path), FALSE)) << TextToUtf8(path);
    platform::StartRequest request;
    request.application = path;
    request.commandLine = u"\"" + path + u"\" window SweepnovaClosing";
    platform::Status status = platform::Status::Failed;
    started.push_back(platform::Current().processes().Start(request, status));
    EXPECT_TRUE(started.back()) << TextToUtf8(path);
    return started.back().get();
  }
  static bool Ends(platform::ProcessHandle* process) {
    return process && process->Wait(kEndTimeoutMs) == platform::WaitResult::Exited;
  }
  static bool StillRuns(platform::ProcessHandle* process) {
    return process && process->Wait(0) == platform::WaitResult::TimedOut;
  }
  std::vector<std::unique_ptr<platform::ProcessHandle>> started;
};

TEST_F(ProcessClosingWine, ABrowserIsEndedByItsExactNameOnly) {
  platform::ProcessHandle* chrome = StartAs(Text(kRoot) + u"\\Chrome\\chrome.exe");
  platform::ProcessHandle* webView = StartAs(Text(kRoot) + u"\\WebView\\MSEDGEWEBVIEW2.EXE");
  platform::ProcessHandle* proxy = StartAs(Text(kRoot) + u"\\Edge\\msedge_proxy.exe");

  Text log;
  GLOB_Automator.AutoBrowserKill = true;
  GLOB_Automator.Log = [&](TextView line) { log += Text(line) + u"\n"; };
  KillBrowsers();
  EXPECT_TRUE(Ends(chrome)) << TextToUtf8(log);
  EXPECT_TRUE(Ends(webView)) << TextToUtf8(log);
  EXPECT_TRUE(StillRuns(proxy)) << TextToUtf8(log);

  // Outside a run that asked for it, no browser is touched.
  platform::ProcessHandle* later = StartAs(Text(kRoot) + u"\\Chrome2\\chrome.exe");
  GLOB_Automator.AutoBrowserKill = false;
  KillBrowsers();
  EXPECT_TRUE(StillRuns(later));
}

TEST_F(ProcessClosingWine, OnlyTheDataProgramIsEndedNotItsNamesakeInAnotherFolder) {
  const Text dataFolder = Text(kRoot) + u"\\Data\\";
  platform::ProcessHandle* data = StartAs(dataFolder + u"launcher.exe");
  platform::ProcessHandle* namesake = StartAs(Text(kRoot) + u"\\Elsewhere\\launcher.exe");

  FakeShowDataHost host;
  TShowDataModel model{host};
  model.InitAsUninstall();
  model.chkAutoKillChanged(false, true);
  // The bare-name map points the name at the data's folder, as the folder walk finds it.
  model.FFilenameToFull->AddValue(u"launcher.exe", dataFolder);
  TProcessCloser closer{model, [&](TextView path) { return FastStartsText(dataFolder, path); }};
  closer.KillAllRunningProcesses(true);
  EXPECT_TRUE(Ends(data)) << TextToUtf8(host.memo);
  EXPECT_TRUE(StillRuns(namesake)) << TextToUtf8(host.memo);
}

}  // namespace closing_wine

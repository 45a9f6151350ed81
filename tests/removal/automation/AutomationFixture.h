#pragma once
// A fake desktop for the wizard automation: an uninstaller that the fake
// machine "starts", its windows and their controls, and the run's log.
#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/FakeMachine.h"
#include "removal/automation/Automator.h"
#include "removal/automation/CaptionWords.h"

namespace testsupport {

constexpr std::u16string_view kUninstaller = u"C:\\Program Files\\Acme Tool\\unins000.exe";
constexpr uint32_t kPushButton = 0x0;       // BS_PUSHBUTTON
constexpr uint32_t kAutoCheckBoxStyle = 0x3;
constexpr uint32_t kRadioStyle = 0x4;       // BS_RADIOBUTTON
constexpr uint32_t kAutoRadioStyle = 0x9;   // BS_AUTORADIOBUTTON

// Not safe across threads.
class AutomationTest : public testing::Test {
 protected:
  void SetUp() override {
    GLOB_Automator = TAutomator{};
    if (!GLOB_FSS_Proceed) Automation_InitSearchEngines();
    m.procs.Add({m.procs.selfId, 0, u"C:\\Program Files\\Sweepnova\\Sweepnova.exe"});
    m.fs.AddFileOfSize(kUninstaller, 1000);
    m.procs.onStart = [this](const platform::StartRequest&, uint32_t id) -> std::optional<uint32_t> {
      launched = id;
      if (onLaunch) onLaunch(id);
      return std::nullopt;
    };
  }
  void TearDown() override { GLOB_Automator = TAutomator{}; }

  uint64_t AddWindow(uint32_t processId, std::u16string caption, bool visible = true) {
    const uint64_t handle = FNextHandle;
    FNextHandle += 0x100;
    m.windows.windows.insert(m.windows.windows.begin(),
                             platform::TopWindow{handle, processId, u"#32770", std::move(caption), visible, 7});
    return handle;
  }
  uint64_t AddControl(uint64_t parent, std::u16string caption, std::u16string className = u"Button",
                      uint32_t style = kPushButton, bool enabled = true, bool visible = true, bool checked = false) {
    const uint64_t handle = FNextHandle;
    FNextHandle += 0x10;
    m.controls.AddControl(parent, {handle, std::move(className), std::move(caption), style, visible, enabled}, checked);
    return handle;
  }
  // A process started now as the child of `parent`.
  uint32_t AddProcess(std::u16string path, uint32_t parent) {
    return m.procs.Add({0, parent, std::move(path)});
  }

  bool Run(std::u16string_view command, int32_t maxIdle = 60000, bool autoBrowserKill = false) {
    return Automation_Begin(command, true, autoBrowserKill, maxIdle, 700, 800,
                            [this](TextView line) { log.emplace_back(line); });
  }

  size_t CountActions(platform::WindowAction::Kind kind, uint64_t handle) const {
    size_t n = 0;
    for (auto& a : m.controls.actions)
      if (a.kind == kind && a.handle == handle) ++n;
    return n;
  }
  size_t Clicks(uint64_t handle) const {
    return CountActions(platform::WindowAction::Kind::PostClick, handle) +
           CountActions(platform::WindowAction::Kind::SendClick, handle);
  }
  size_t TouchesOf(uint64_t handle) const {
    size_t n = 0;
    for (auto& a : m.controls.actions)
      if (a.handle == handle) ++n;
    return n;
  }

  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
  uint32_t launched = 0;
  std::function<void(uint32_t)> onLaunch;
  std::vector<Text> log;

 private:
  uint64_t FNextHandle = 0x10000;
};

}  // namespace testsupport

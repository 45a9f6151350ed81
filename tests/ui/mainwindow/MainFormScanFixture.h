#pragma once
// The main window over a scanned fake machine: programs installed with their
// uninstall entries, the window shown as the program shows it, and its timers
// fired by hand. One thread.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/mainwindow/MainFormFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "support/EngineStart.h"
#include "ui/window/core/Timer.h"

namespace formstest {

class MainFormScanTest : public MainFormTest {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  void SetUp() override {
    engine::EmptyForScanStart();
    GLOB_AppList->clear();
    GLOB_ScanMode = TScanMode::smNormal;
    FMachine.env.Set(u"SystemRoot", u"C:\\Windows");
    FMachine.env.Set(u"ProgramFiles", u"C:\\Program Files");
    AddProgram(u"Quillpad", u"Quillpad Editor", u"Brightloom Software", u"1.2.3", 3 * 1024 * 1024);
  }
  void TearDown() override {
    FMain.reset();
    GLOB_AppList->clear();
    GLOB_ScanMode = TScanMode::smNormal;
    engine::EmptyForScanStart();
  }

  // A program installed in its own folder under Program Files, with its uninstall entry.
  void AddProgram(TextView key, TextView name, TextView publisher, TextView version, uint64_t bytes) {
    const Text folder = u"C:\\Program Files\\" + Text(key) + u"\\";
    FMachine.fs.AddFileOfSize(folder + Text(key) + u".exe", bytes);
    FMachine.fs.AddFile(folder + u"uninst.exe", "MZ");
    const Text entry = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + Text(key);
    FMachine.reg.CreateKey(platform::RegRoot::LocalMachine, entry, platform::RegView::Key64);
    for (const auto& [valueName, value] :
         {std::pair<const char16_t*, Text>{u"DisplayName", Text(name)}, {u"Publisher", Text(publisher)},
          {u"DisplayVersion", Text(version)}, {u"InstallLocation", folder},
          {u"UninstallString", u"\"" + folder + u"uninst.exe\""}}) {
      FMachine.reg.SetValue(platform::RegRoot::LocalMachine, entry, platform::RegValue::Sz(valueName, value),
                            platform::RegView::Key64);
    }
  }

  // The window as the program shows it: the start-up form arms the scan.
  TMainForm& CreateAndShow() {
    TMainForm& form = Create();
    form.OnScanInit = [&form] { form.Scan_Init(); };
    form.Show();
    return form;
  }
  static void Tick() { dynamic_cast<ui::ManualTimerService&>(ui::CurrentTimerService()).FireAll(); }
  std::vector<Text> RowNames() const {
    std::vector<Text> names;
    for (const TAppListRow& row : FMain->AppsList->Model().Rows()) names.push_back(row.RefData.AppName);
    return names;
  }
};

}  // namespace formstest

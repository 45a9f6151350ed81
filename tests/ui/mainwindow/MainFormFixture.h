#pragma once
// The main window's tests: a host with a fixed screen that records what the
// window asks of it, and the window made as the start-up form makes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/formkit/ScreenSamples.h"
#include "platform/fake/FakeMachine.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainWindowHost.h"

namespace formstest {

// A host with a fixed screen that records what the window asks of it. One thread.
class FakeHost : public TMainWindowHost {
 public:
  TScreenInfo Screen(ui::Form&) override { return ScreenInfo; }
  bool IsMaximized(ui::Form&) override { return Maximized; }
  // As the system does: maximised, the window fills the work area.
  void Maximize(ui::Form& window) override {
    Maximized = true;
    Normal = window.BoundsRect();
    const ui::Rect& area = ScreenInfo.WindowWorkArea;
    window.SetBounds(area.Left, area.Top, area.Width(), area.Height());
  }
  void Restore(ui::Form& window) override {
    if (!Maximized) return;
    Maximized = false;
    window.SetBounds(Normal.Left, Normal.Top, Normal.Width(), Normal.Height());
  }
  void Minimize(ui::Form&) override { ++Minimized; }
  void BeginMove(ui::Form&, ui::Control& source, ui::MouseButton button) override { Moves.push_back({&source, button}); }
  void Terminate() override { Ended = true; }
  bool Terminated() const override { return Ended; }
  // Messages are pumped: the hook stands in for what the user does meanwhile.
  void ProcessMessages() override {
    if (OnProcessMessages) OnProcessMessages();
  }
  void OpenWebsite() override {}
  void ShowMessage(TextView text) override { Messages.emplace_back(text); }
  Text DateSeparator() override { return Separator; }
  uint32_t SetCriticalErrorMode() override { return 0x8001; }
  void RestoreErrorMode(uint32_t mode) override { RestoredMode = mode; }
  std::optional<ui::Point> CursorPos() override { return Cursor; }
  void SetCursorPos(ui::Point at) override {
    Cursor = at;
    CursorMoves.push_back(at);
  }
  bool IsDesktopAt(ui::Point) override { return DesktopInCorner; }
  void ClickLeftButton() override { Clicks.push_back(Cursor); }
  TPictureSource* Pictures() override { return nullptr; }
  ui::ImageDecoder* Decoder() override { return nullptr; }

  TScreenInfo ScreenInfo = formstest::ScreenOf(1366, 768);
  bool Maximized = false;
  ui::Rect Normal;
  int Minimized = 0;
  struct MoveStart {
    ui::Control* Source;
    ui::MouseButton Button;
    friend bool operator==(const MoveStart&, const MoveStart&) = default;
  };
  std::vector<MoveStart> Moves;
  bool Ended = false;
  uint32_t RestoredMode = 0;
  std::vector<Text> Messages;
  Text Separator = u"/";
  std::function<void()> OnProcessMessages;
  // The watchdog's cursor, its moves, the clicks and what lies in the screen's corner.
  ui::Point Cursor{500, 400};
  std::vector<ui::Point> CursorMoves;
  std::vector<ui::Point> Clicks;
  bool DesktopInCorner = true;
};

inline constexpr TextView kUninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline constexpr TextView kProgramFolder = u"C:\\Program Files\\Sweepnova\\";

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() {
    FMachine.fs.AddFolder(kProgramFolder);
    FMachine.time.Set(100000);
  }
  void Settings(const std::string& lines) {
    FMachine.fs.AddFile(Text(kProgramFolder) + u"Sweepnova.dat", "[Settings]\r\n" + lines);
  }
  // The window as the start-up form makes it: created, translated, shown.
  TMainForm& Create() {
    FMain.reset();
    FSettings = std::make_unique<TSettingsForm>(nullptr);
    FNewApps = std::make_unique<TNewAppForm>(nullptr);
    FFix = std::make_unique<TFixInfoForm>(nullptr);
    FShowData = std::make_unique<TShowDataForm>(nullptr);
    FMain = std::make_unique<TMainForm>(nullptr, FHost, *FSettings, *FNewApps, *FFix, *FShowData);
    FMain->FormCreate();
    FMain->Init_Translation();
    FMain->UI_Translate();
    return *FMain;
  }
  // The folders a scan of the fake machine needs.
  void UseSystemFolders() {
    FMachine.env.Set(u"SystemRoot", u"C:\\Windows");
    FMachine.env.Set(u"ProgramFiles", u"C:\\Program Files");
  }
  void Apply(TAppState state) {
    FMain->FAppState = state;
    FMain->UI_UpdateAppState();
  }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
  FakeHost FHost;
  std::unique_ptr<TSettingsForm> FSettings;
  std::unique_ptr<TNewAppForm> FNewApps;
  std::unique_ptr<TFixInfoForm> FFix;
  std::unique_ptr<TShowDataForm> FShowData;
  std::unique_ptr<TMainForm> FMain;
};

}  // namespace formstest

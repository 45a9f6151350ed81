// A real NSIS program removed by the user's road through the main window: its
// row clicked in the scanned list, Uninstall pressed, the question about the
// maker's other program (kept) answered Yes in the real box, the data review,
// Start with the reboot box off, the progress, and the re-scanned list.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "ProcessRunner.h"
#include "QuillmarkProgram.h"
#include "WindowE2EFixture.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/dialogs/ModalLoop.h"
#include "ui/window/win32/Win32ControlView.h"
#include "ui_win32/ShownMainWindow.h"

// Named: the folder's tests build as one unit.
namespace user_road {
namespace {

using platform::RegRoot;
using platform::RegView;

using namespace e2e::quillmark;

// Machine-wide entry of the program that must survive. Its InstallLocation gives TearDown the
// folder to clean, and the key is looked up again once the removal is over.
constexpr TextView kSiblingUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark Sketch";
// A suite and its add-on in the suite's folder (build-installers.sh).
constexpr TextView kSuiteUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fabrikam Studio";
constexpr TextView kAddonUninstallKey =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fabrikam Language Pack";
// Lies under the current user's hive, unlike the uninstall keys above. The add-on's own
// uninstaller leaves it, so its absence after the run shows that the run deleted it.
constexpr TextView kAddonSettingsKey = u"Software\\Fabrikam\\Fabrikam Language Pack";
constexpr TextView kAddonMark = u"C:\\SweepnovaInstallers\\addon-uninstalled.txt";

// The returned length counts the closing null, so exactly MAX_PATH still fits. Zero means failure
// and a larger value means the buffer was too small; both give an empty text.
Text Expanded(const wchar_t* text) {
  wchar_t buffer[MAX_PATH];
  const DWORD length = ExpandEnvironmentStringsW(text, buffer, MAX_PATH);
  return length > 0 && length <= MAX_PATH ? Text(reinterpret_cast<const char16_t*>(buffer)) : Text();
}

// A timer callback gets no context pointer, so the window it watches is kept here. Each test sets
// it before starting its timer, and TearDown clears it.
TMainForm* GForm = nullptr;
// The callback only ever sets this to true, so a progress display seen on one tick is still known
// after the removal. A test that reads it must reset it first.
bool GSawUninstalling = false;

// Answers the boxes as the user would and notes whether the window showed its
// removal progress meanwhile.
void CALLBACK AnswerBoxesAndWatch(HWND window, UINT message, UINT_PTR id, DWORD time) {
  // Both conditions must hold on the same tick: the state alone would not show that the user could
  // see the bar.
  if (GForm != nullptr && GForm->FAppState == asUninstalling && GForm->ProgressBar->Showing()) GSawUninstalling = true;
  AnswerRemovalBoxes(window, message, id, time);
}

// The real boxes, shown as ever, with their texts noted.
class NotingModalLoop : public ui::ModalLoop {
 public:
  // Takes the place of the current loop and remembers it for the destructor to put back, so
  // objects of this class must end in the reverse order of their creation.
  NotingModalLoop() : FPrevious(ui::SetModalLoop(this)) {}
  ~NotingModalLoop() override { ui::SetModalLoop(FPrevious); }
  ui::Rect WorkArea() override { return FPrevious->WorkArea(); }
  int32_t PixelsPerInch() override { return FPrevious->PixelsPerInch(); }
  void Run(ui::Form& form, ui::Size size, const ui::Rect& area, const std::function<bool()>& done) override {
    // Other forms pass through without a note. Each line is followed by a space, so the lines "a"
    // and "b" are noted as "a b ".
    if (auto* box = dynamic_cast<ui::MessageDialogForm*>(&form)) {
      Text text;
      for (const Text& line : box->Layout().Lines) text += line + u" ";
      Shown.push_back(text);
    }
    // The note is taken before this call, so it is already there while the box is still open.
    FPrevious->Run(form, size, area, done);
  }
  // One text for each message box, in the order they opened; the first element is the first
  // question asked.
  std::vector<Text> Shown;

 private:
  // Borrowed, not owned: it must outlive this object.
  ui::ModalLoop* FPrevious;
};

// The read's status is dropped, so callers have to check the folder or a file in it before they
// rely on the result.
Text InstallLocation(TextView uninstallKey) {
  platform::RegValue location;
  (void)platform::Current().registry().ReadValue(RegRoot::LocalMachine, uninstallKey, RegView::Key64,
                                                 u"InstallLocation", location);
  return location.text;
}

class UserRoadE2E : public e2e::WindowE2ETest {
 protected:
  void TearDown() override {
    // The window was a local of the test body and is gone by now, so a late timer tick must find
    // null here.
    GForm = nullptr;
    // The kept program leaves the prefix again, for the tests after this one.
    if (!FSiblingFolder.empty()) {
      (void)e2e::RunAndWait(u"\"" + FSiblingFolder + u"\\uninstall.exe\" /S", kInstallTimeoutMs);
      // An NSIS uninstaller goes on in a temporary copy after the started process has ended, hence
      // the wait of up to 100 times 100 ms, ten seconds.
      for (int i = 0; i < 100 && platform::Current().files().DirectoryExists(FSiblingFolder); ++i) Sleep(100);
    }
    // An add-on the test left behind goes too.
    if (!FSiblingFolder.empty() && platform::Current().files().FileExists(FSiblingFolder + u"\\lang\\uninstall.exe"))
      (void)e2e::RunAndWait(u"\"" + FSiblingFolder + u"\\lang\\uninstall.exe\" /S", kInstallTimeoutMs);
    RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(kAddonSettingsKey.data()));
    DeleteFileW(reinterpret_cast<const wchar_t*>(kUninstalledMark.data()));
    DeleteFileW(reinterpret_cast<const wchar_t*>(kAddonMark.data()));
    WindowE2ETest::TearDown();
    // The automator is global; without a fresh one the next test would see this run's launch time.
    GLOB_Automator = TAutomator{};
  }

  // Clicks the program's row as the mouse does, on the list's own window.
  void ClickRow(TMainForm& form, TextView name) {
    TAppListModel& model = form.AppsList->Model();
    // Must come before the rows' positions are used, since a click outside the visible part of the
    // list would miss the row.
    model.ScrollToMakeItemVisible(model.FindListItem(name).AppID);
    Pump(200);
    for (const TAppListRow& row : model.Rows()) {
      if (row.RefData.AppName != name) continue;
      HWND list = ui::win32::Win32ControlView::HandleOf(*form.AppsList);
      // Row tops count from the start of the list, the click from the top of its window. With Top
      // 400 and ScrollPos 300 the click lands at y 105, five pixels into the row.
      const LPARAM at = MAKELPARAM(40, row.Top - model.ScrollPos() + 5);
      // Posted messages wait in the queue, so the selection changes only during the Pump below.
      // When no row has the name nothing is clicked, which the callers notice by their count of
      // selected rows.
      PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageW(list, WM_LBUTTONUP, 0, at);
      Pump(300);
      return;
    }
  }

  // Folder of the program a test keeps: the sibling, or the suite that holds the add-on. While it
  // is empty, TearDown runs no uninstaller.
  Text FSiblingFolder;
};

TEST_F(UserRoadE2E, AProgramChosenInTheListGoesAndItsMakersOtherProgramStays) {
  DeleteFileW(reinterpret_cast<const wchar_t*>(kUninstalledMark.data()));
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_quillmark.exe /S", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_quillmark_sketch.exe /S", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  // Read now because the removal takes the key away, and the folder is still needed for the checks
  // afterwards.
  const Text location = InstallLocation(kUninstallKey);
  FSiblingFolder = InstallLocation(kSiblingUninstallKey);
  ASSERT_TRUE(platform::Current().files().DirectoryExists(location));
  ASSERT_TRUE(platform::Current().files().DirectoryExists(FSiblingFolder));

  uitest::ShownMainWindow shown;
  TMainForm& form = *shown.form;
  GForm = &form;
  form.Scan_Init();
  form.Scan_Start();
  ASSERT_EQ(form.FAppState, asMain);
  ASSERT_EQ(form.AppsList->Model().FindListItem(u"Quillmark Sketch").AppName, u"Quillmark Sketch");

  ClickRow(form, u"Quillmark Notes");
  ASSERT_EQ(form.AppsList->Model().CountSelected(), 1);
  ASSERT_EQ(form.AppsList->Model().GetItems(ssSelectedOnly, false).front().AppName, u"Quillmark Notes");

  NotingModalLoop boxes;
  GLOB_Automator = TAutomator{};
  GSawUninstalling = false;
  // Has to run before the click, which does not return while a box is open. With no window given,
  // the ticks arrive through whichever message loop is running, the box's own included, and the
  // returned id is the one to kill.
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, AnswerBoxesAndWatch);
  form.btnUninstall->Click();
  ASSERT_FALSE(boxes.Shown.empty()) << "the question about the maker's other program";
  EXPECT_NE(boxes.Shown[0].find(u"\"Quillmark Sketch\""), Text::npos) << TextToUtf8(boxes.Shown[0]);
  ASSERT_EQ(form.FAppState, asPreUninstall);
  TShowDataForm& review = form.ShowDataForm();
  Pump(300);
  ASSERT_TRUE(review.Showing());
  // The Yes keeps the sibling, so only the chosen program may be under review.
  EXPECT_EQ(review.ProgramCount(), 1);
  const Text memo = review.memData->GetText();
  EXPECT_NE(memo.find(location), Text::npos) << TextToUtf8(memo);

  // Never a restart of the prefix's session.
  review.chkAutoReboot->SetChecked(false);
  // The whole removal happens inside this call, its confirmation and last message included, so the
  // timer is killed only afterwards.
  review.btnUninstallClick();
  KillTimer(nullptr, timer);
  EXPECT_TRUE(GSawUninstalling) << "the removal's progress";

  for (int i = 0; i < 100 && platform::Current().files().DirectoryExists(location); ++i) Sleep(100);
  // The automator was reset before the click, so a launch time other than zero comes from this
  // run.
  EXPECT_NE(GLOB_Automator.LaunchTime, 0u) << "its own uninstaller ran";
  EXPECT_FALSE(platform::Current().files().DirectoryExists(location)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kUninstallKey));
  // The re-scanned list.
  EXPECT_EQ(form.FAppState, asMain);
  // An item with an empty AppID is how the list answers for a name it does not hold.
  EXPECT_TRUE(form.AppsList->Model().FindListItem(u"Quillmark Notes").AppID.empty());
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Quillmark Sketch").AppName, u"Quillmark Sketch");
  EXPECT_TRUE(platform::Current().files().FileExists(FSiblingFolder + u"\\QuillSketch.exe")) << TextToUtf8(memo);
  EXPECT_TRUE(KeyThere(RegRoot::LocalMachine, kSiblingUninstallKey));
}

TEST_F(UserRoadE2E, AnAddOnInItsSuitesFolderGoesAndTheSuiteKeepsItsFilesKeysAndShortcuts) {
  // A mark from an earlier run would let the later check pass although the add-on's uninstaller
  // never ran.
  DeleteFileW(reinterpret_cast<const wchar_t*>(kAddonMark.data()));
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_fabrikam.exe /S", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  // Set before the add-on is installed, so that TearDown removes the suite even if the next step
  // fails.
  FSiblingFolder = InstallLocation(kSuiteUninstallKey);
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_addon.exe /S", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  ASSERT_TRUE(platform::Current().files().FileExists(FSiblingFolder + u"\\lang\\de.pak"));
  const Text suiteFiles[] = {FSiblingFolder + u"\\studio.exe", FSiblingFolder + u"\\readme.txt",
                             FSiblingFolder + u"\\uninstall.exe",
                             Expanded(L"%ProgramData%\\Microsoft\\Windows\\Start Menu\\Programs\\Fabrikam Studio\\"
                                      L"Fabrikam Studio.lnk"),
                             Expanded(L"%PUBLIC%\\Desktop\\Fabrikam Studio.lnk")};
  const std::pair<RegRoot, TextView> suiteKeys[] = {
      {RegRoot::LocalMachine, kSuiteUninstallKey},
      {RegRoot::LocalMachine, u"Software\\Fabrikam\\Fabrikam Studio"},
      {RegRoot::CurrentUser, u"Software\\Fabrikam\\Fabrikam Studio"},
      {RegRoot::LocalMachine, u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\studio.exe"},
      {RegRoot::ClassesRoot, u"Fabrikam.Studio"}};
  // Everything is asserted present first; otherwise a file or key that was never installed would
  // later look like one the removal took.
  for (const Text& file : suiteFiles) ASSERT_TRUE(platform::Current().files().FileExists(file)) << TextToUtf8(file);
  for (const auto& [root, key] : suiteKeys) ASSERT_TRUE(KeyThere(root, key)) << TextToUtf8(key);

  uitest::ShownMainWindow shown;
  TMainForm& form = *shown.form;
  GForm = &form;
  form.Scan_Init();
  form.Scan_Start();
  ASSERT_EQ(form.FAppState, asMain);
  ClickRow(form, u"Fabrikam Language Pack");
  ASSERT_EQ(form.AppsList->Model().CountSelected(), 1);

  GLOB_Automator = TAutomator{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, AnswerBoxesAndWatch);
  form.btnUninstall->Click();
  TShowDataForm& review = form.ShowDataForm();
  Pump(300);
  ASSERT_TRUE(review.Showing());
  const Text memo = review.memData->GetText();
  review.chkAutoReboot->SetChecked(false);
  review.btnUninstallClick();
  KillTimer(nullptr, timer);

  const Text addonFolder = FSiblingFolder + u"\\lang";
  // The add-on's folder lies inside the suite's, so its end is awaited on its own while the parent
  // has to stay.
  for (int i = 0; i < 100 && platform::Current().files().DirectoryExists(addonFolder); ++i) Sleep(100);
  EXPECT_TRUE(platform::Current().files().FileExists(kAddonMark)) << "its own uninstaller ran";
  EXPECT_FALSE(platform::Current().files().DirectoryExists(addonFolder)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kAddonUninstallKey));
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, kAddonSettingsKey)) << "left by its uninstaller\n" << TextToUtf8(memo);
  // The same lists as before the removal, so whatever is added to them is checked on both sides.
  for (const Text& file : suiteFiles)
    EXPECT_TRUE(platform::Current().files().FileExists(file)) << TextToUtf8(file) << "\n" << TextToUtf8(memo);
  for (const auto& [root, key] : suiteKeys) EXPECT_TRUE(KeyThere(root, key)) << TextToUtf8(key) << "\n" << TextToUtf8(memo);
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Fabrikam Studio").AppName, u"Fabrikam Studio");
}

}  // namespace
}  // namespace user_road

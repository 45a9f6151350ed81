/*
 * Runs the automation's per-window step, AutomateWnd, against fake windows and controls and checks
 * which clicks and keys come out. The fixture captures one wizard window by entering it in
 * GLOB_Automator.AutoWindows; a test adds controls to it, calls AutomateWnd once per simulated
 * tick and counts the recorded actions. Together the cases fix the order of choice: a cancel
 * trigger declines the page, otherwise proceed buttons are clicked, then finish buttons, and Enter
 * is the fallback when nothing matched or blocked it. The last two tests check the control
 * classification and the word matching directly.
 */
#include <gtest/gtest.h>

#include "AutomationFixture.h"

using namespace testsupport;
using Kind = platform::WindowAction::Kind;

namespace {

class WizardClicking : public AutomationTest {
 protected:
  // The base set-up comes first because it prepares the fake machine used here. The map entry is
  // what makes the window count as captured: without it AutomateWnd would leave the window alone
  // and the tests expecting clicks or keys would fail.
  void SetUp() override {
    AutomationTest::SetUp();
    GLOB_Automator.AutoWindows = std::make_unique<std::map<uint64_t, TWndInfo>>();
    FProcess = AddProcess(std::u16string(kUninstaller), m.procs.selfId);
    FWindow = AddWindow(FProcess, u"Acme Tool Uninstall");
    (*GLOB_Automator.AutoWindows)[FWindow] = TWndInfo{FWindow, FProcess, 7, FWindow, u"Acme Tool Uninstall", u"#32770"};
  }

  uint64_t Window() const { return FWindow; }
  // Counts keys sent to the fixture's own window only; a key sent to another handle does not show
  // here.
  size_t Keys(uint16_t key) const {
    size_t n = 0;
    for (auto& a : m.controls.actions)
      if (a.kind == Kind::KeyPress && a.handle == FWindow && a.key == key) ++n;
    return n;
  }

 private:
  uint32_t FProcess = 0;
  uint64_t FWindow = 0;
};

// None of the three captions holds a proceed or finish word, so no button is clicked and Enter is
// left to press the page's default button. The key is repeated on each call: two ticks, two keys.
TEST_F(WizardClicking, AnEnglishNextPageGetsTheEnterKey) {
  const uint64_t back = AddControl(Window(), u"< &Back");
  const uint64_t next = AddControl(Window(), u"&Next >");
  const uint64_t cancel = AddControl(Window(), u"Cancel");
  AddControl(Window(), u"Welcome to the Acme Tool uninstaller", u"Static");
  AutomateWnd(Window());
  AutomateWnd(Window());
  EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 2u);
  EXPECT_EQ(Clicks(back) + Clicks(next) + Clicks(cancel), 0u);
}

// Every matching proceed button is clicked, not just the first, and again on each tick: two
// buttons over two ticks give two clicks each. The finish button is passed over as long as a
// proceed button is there.
TEST_F(WizardClicking, ProceedButtonsAreClickedOnEveryTickAndWinOverFinishButtons) {
  const uint64_t uninstall = AddControl(Window(), u"&Uninstall");
  const uint64_t finish = AddControl(Window(), u"Finish");
  const uint64_t ok = AddControl(Window(), u"OK");
  const uint64_t brokenMark = AddControl(Window(), u"Unin&stall");
  m.time.Advance(800);
  AutomateWnd(Window());
  // The clock moves before each tick, so the final check on LastActionTime holds only if the
  // second tick renewed it; a time kept from the first would be 800 behind.
  m.time.Advance(800);
  AutomateWnd(Window());
  EXPECT_EQ(CountActions(Kind::PostClick, uninstall), 2u);
  EXPECT_EQ(CountActions(Kind::PostClick, ok), 2u);
  EXPECT_EQ(Clicks(finish), 0u);
  EXPECT_EQ(Clicks(brokenMark), 0u);
  EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 0u);
  EXPECT_EQ(GLOB_Automator.LastActionTime, m.time.TickCount64());
}

TEST_F(WizardClicking, AFinishButtonAloneIsClicked) {
  const uint64_t finish = AddControl(Window(), u"&Finish");
  AutomateWnd(Window());
  EXPECT_EQ(CountActions(Kind::PostClick, finish), 1u);
  EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 0u);
}

// A proceed control that cannot be used yet means the page is not ready, so the fallback Enter
// must wait too. The first pass has the button enabled but hidden, the second visible but
// disabled.
TEST_F(WizardClicking, AHiddenOrDisabledProceedControlBlocksTheEnterKey) {
  for (bool visible : {false, true}) {
    // Drops the first pass's controls and actions, so that the second is judged on its own.
    m.controls.controls.clear();
    m.controls.actions.clear();
    const uint64_t uninstall = AddControl(Window(), u"Uninstall", u"Button", kPushButton, !visible, visible);
    // A multi-line edit whose style's low bits read "radio button" takes that kind.
    const uint64_t edit = AddControl(Window(), u"Yes, I understand", u"Edit", 0x4, false);
    AutomateWnd(Window());
    EXPECT_EQ(Clicks(uninstall) + Clicks(edit), 0u);
    EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 0u);
  }
}

// The static text alone puts the page into cancel mode. There, buttons with a no word are clicked,
// but a caption that itself holds a cancel trigger is spared: "Restart Now" holds "no" inside
// "Now" and would otherwise be pressed as a refusal.
TEST_F(WizardClicking, ARestartPromptIsDeclinedAndItsRestartButtonNeverPressed) {
  AddControl(Window(), u"You must restart your computer to complete the removal.", u"Static");
  const uint64_t back = AddControl(Window(), u"< &Back");
  const uint64_t next = AddControl(Window(), u"&Next >");
  const uint64_t restartNow = AddControl(Window(), u"Restart Now");
  const uint64_t restartLater = AddControl(Window(), u"Restart Later");
  const uint64_t rebootNow = AddControl(Window(), u"Reboot now", u"Button", kAutoRadioStyle);
  const uint64_t hiddenCancel = AddControl(Window(), u"Cancel", u"Button", kPushButton, true, false);
  AutomateWnd(Window());
  // Back and Next carry the no words "ba" and "ne".
  EXPECT_EQ(CountActions(Kind::PostClick, back), 1u);
  EXPECT_EQ(CountActions(Kind::PostClick, next), 1u);
  EXPECT_EQ(Clicks(restartNow), 0u);
  EXPECT_EQ(Clicks(restartLater), 0u);
  EXPECT_EQ(Clicks(rebootNow), 0u);
  EXPECT_EQ(Clicks(hiddenCancel), 0u);
  // Escape is sent besides the clicks, and cancel mode suppresses the fallback Enter, which could
  // press a default restart button.
  EXPECT_EQ(Keys(platform::kVirtualKeyEscape), 1u);
  EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 0u);
}

// "Send" holds no refusing word and stays untouched, so the feedback is not submitted.
TEST_F(WizardClicking, AFeedbackQuestionIsDeclinedThroughItsCancelButton) {
  AddControl(Window(), u"Please tell us why you are uninstalling", u"Static");
  const uint64_t cancel = AddControl(Window(), u"Cancel");
  const uint64_t send = AddControl(Window(), u"Send");
  AutomateWnd(Window());
  EXPECT_EQ(CountActions(Kind::PostClick, cancel), 1u);
  EXPECT_EQ(Clicks(send), 0u);
  EXPECT_EQ(Keys(platform::kVirtualKeyEscape), 1u);
}

// Boxes get a sent click, unlike the posted clicks of push buttons, and their state is read first.
// The first of the three ticks checks the box and the next two find it checked; another click
// would clear it again. "Remove my files" holds no proceed word and is never ticked.
TEST_F(WizardClicking, ABoxIsTickedOnceAndATickedBoxIsLeftAlone) {
  const uint64_t unticked = AddControl(Window(), u"Yes, remove my settings", u"Button", kAutoCheckBoxStyle);
  const uint64_t ticked = AddControl(Window(), u"Uninstall the add-ons", u"Button", kAutoCheckBoxStyle, true, true, true);
  const uint64_t other = AddControl(Window(), u"Remove my files", u"Button", kAutoCheckBoxStyle);
  for (int tick = 0; tick < 3; ++tick) AutomateWnd(Window());
  EXPECT_EQ(CountActions(Kind::SendClick, unticked), 1u);
  EXPECT_TRUE(m.controls.Control(unticked)->checked);
  EXPECT_EQ(Clicks(ticked), 0u);
  EXPECT_TRUE(m.controls.Control(ticked)->checked);
  EXPECT_EQ(Clicks(other), 0u);
  // No proceed or finish button, nothing blocked: Enter as well.
  EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 3u);
}

TEST_F(WizardClicking, RadioButtonsWithAProceedWordAreSelected) {
  const uint64_t yes = AddControl(Window(), u"Yes, uninstall", u"Button", kRadioStyle);
  // "Keep" would be selected: it holds the yes word "ee".
  const uint64_t keep = AddControl(Window(), u"Remove", u"Button", kRadioStyle);
  AutomateWnd(Window());
  EXPECT_EQ(CountActions(Kind::SendClick, yes), 1u);
  EXPECT_EQ(Clicks(keep), 0u);
}

TEST_F(WizardClicking, AHiddenWindowWithoutMatchingControlsGetsTheEnterKey) {
  AutomateWnd(Window());
  EXPECT_EQ(Keys(platform::kVirtualKeyReturn), 1u);
}

// Title and button would both match; the window is spared because its handle is not in
// AutoWindows.
TEST_F(WizardClicking, AWindowThatIsNotCapturedIsNeverTouched) {
  const uint64_t other = AddWindow(m.procs.selfId, u"Acme Tool Uninstall");
  const uint64_t button = AddControl(other, u"Uninstall");
  AutomateWnd(other);
  EXPECT_EQ(TouchesOf(button) + TouchesOf(other), 0u);
}

// The low style bits are looked at first and the higher ones ignored: 0x4 | 0x50000000 reads as
// 0x4, a radio button, even for an Edit. With 0x0 the class name decides, and it needs a whole
// word: "Check.Box" qualifies, "TCheckBox" does not.
TEST_F(WizardClicking, ControlKindsComeFromTheButtonStyleThenTheClassWords) {
  struct Case {
    uint32_t style;
    std::u16string className;
    TControlKind kind;
  };
  const Case cases[] = {
      {kAutoRadioStyle, u"Button", ckCommandButton},  // BS_AUTORADIOBUTTON is not the radio style
      {kAutoCheckBoxStyle, u"Button", ckCheckBox},
      {kRadioStyle, u"Button", ckRadioButton},
      {0x2, u"Button", ckCommandButton},  // BS_CHECKBOX
      {0x7, u"Button", ckCommandButton},  // a group box
      {0x0, u"RadioButton", ckUnknown},
      {0x0, u"TCheckBox", ckUnknown},
      {0x0, u"Check.Box", ckCheckBox},
      {0x0, u"radio_button", ckRadioButton},
      {0x0, u"TButton", ckUnknown},
      {0x0, u"Static", ckUnknown},
      {0x4 | 0x50000000, u"Edit", ckRadioButton},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetControlKind(c.style, c.className), c.kind) << testing::PrintToString(c.className) << " " << c.style;
}

// Case is ignored, and a neighbouring letter or digit spoils the match while a dot, a hyphen or
// the end of the text does not. In "CheckBox Check" the first hit is followed by "B", and the
// search stops there.
TEST_F(WizardClicking, WholeWordsAreBoundedByNeitherLettersNorDigits) {
  EXPECT_TRUE(ContainsWholeWord(u"Check", u"Check"));
  EXPECT_TRUE(ContainsWholeWord(u"my.check-box", u"Check"));
  EXPECT_FALSE(ContainsWholeWord(u"Check2", u"Check"));
  EXPECT_FALSE(ContainsWholeWord(u"CheckBox Check", u"Check"));  // only the first occurrence counts
  EXPECT_FALSE(ContainsWholeWord(u"", u"Check"));
}

}  // namespace

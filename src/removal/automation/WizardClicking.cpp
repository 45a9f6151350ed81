/*
 * Works a captured wizard window forward by its controls' captions. A window tick reads the
 * controls afresh and first looks for a restart or feedback prompt, which it declines. Otherwise
 * it ticks boxes and selects radio buttons, then presses the proceed buttons, or the finish
 * buttons when no proceed button is usable. With nothing to press or wait for, it sends Return.
 */
#include <string>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "removal/automation/AutomationSupport.h"
#include "removal/automation/CaptionWords.h"

namespace {


constexpr uint32_t kButtonStyleTypeMask = 0xF;
constexpr uint32_t kStyleRadioButton = 4;    // BS_RADIOBUTTON
constexpr uint32_t kStyleAutoCheckBox = 3;   // BS_AUTOCHECKBOX

bool LetterOrDigit(char16_t c) { return IsLetterOrDigit(c); }

// Stamps LastActionTime along with the log line. Callers ignore the result of the click itself, so
// an attempt that failed counts as an action too.
void NoteClick(const TCtrlInfo& control, TextView what) {
  AutomationLog(Text(what) + u" [" + control.Caption + u"]");
  GLOB_Automator.LastActionTime = AutomationNow();
}

}  // namespace

// A window that is gone is released here, without waiting for the next root tick. Exceptions end
// with this tick, and the window's timer stays for another try.
void WndAutomatorTick(uint64_t Handle) {
  AutomationLog(u"WND automator 0x" + AutomationNumber(Handle));
  try {
    if (platform::Current().windowControls().IsWindow(Handle))
      AutomateWnd(Handle);
    else
      ReleaseWnd(Handle);
  } catch (...) {
  }
}

// FastPosText counts from 1, with 0 for no hit. "Radio" in "My Radio" gives 4, so start is 3 and
// end 8, with a blank before and nothing after: true. In "Radios" the character at end 5 is a
// letter: false.
bool ContainsWholeWord(TextView Text, TextView Word) {
  const int32_t pos = FastPosText(Word, Text);
  if (pos <= 0) return false;
  const size_t start = static_cast<size_t>(pos - 1);
  const size_t end = start + Word.size();
  if (start > 0 && LetterOrDigit(Text[start - 1])) return false;
  if (end < Text.size() && LetterOrDigit(Text[end])) return false;
  return true;
}

TControlKind GetControlKind(uint32_t Style, TextView ClassName) {
  // The low four bits hold the button type. Style 0x50010003 gives 3, a check box whatever its
  // class; 0x50010001 gives 1, so the class name decides.
  const uint32_t type = Style & kButtonStyleTypeMask;
  if (type == kStyleRadioButton) return ckRadioButton;
  if (type == kStyleAutoCheckBox) return ckCheckBox;
  if (ContainsWholeWord(ClassName, u"Radio")) return ckRadioButton;
  if (ContainsWholeWord(ClassName, u"Check")) return ckCheckBox;
  if (ContainsWholeWord(ClassName, u"Button")) return ckCommandButton;
  return ckUnknown;
}

void CollectChildControls(uint64_t Handle, std::vector<TCtrlInfo>& List) {
  std::vector<platform::ChildControl> controls;
  if (platform::Current().windowControls().Descendants(Handle, controls) != platform::Status::Ok) return;
  for (auto& c : controls)
    List.push_back({c.handle, c.className, c.text, GetControlKind(c.style, c.className), c.visible, c.enabled});
}

void AutomateWnd(uint64_t Handle) {
  TAutomator& a = GLOB_Automator;
  platform::WindowControls& windows = platform::Current().windowControls();
  KillBrowsers();
  if (!a.AutoWindows) {
    AutomationLog(u"AutomateWnd EXIT");
    return;
  }
  auto captured = a.AutoWindows->find(Handle);
  if (captured == a.AutoWindows->end()) {
    AutomationLog(u"FOREIGN WINDOW 0x" + AutomationNumber(Handle));
    return;
  }
  AutomationLog(u"Automating window 0x" + AutomationNumber(Handle) + u" [" + captured->second.Caption + u"] in pid #" +
                AutomationNumber(captured->second.idProcess));
  std::vector<TCtrlInfo> controls;
  CollectChildControls(Handle, controls);
  AutomationLog(u"Child Controls = " + AutomationNumber(controls.size()));

  // Hidden controls and plain labels count here as well, since the telling words often stand in a
  // label and not on a button.
  bool cancelMode = false;
  for (auto& c : controls)
    if (IsCancelTriggerWord(c.Caption)) cancelMode = true;
  // Escape follows even when a no button was clicked or none was found, and the return keeps the
  // proceed clicks below from running on such a prompt.
  if (cancelMode) {
    // A prompt to restart or to say why: decline it. A button that itself says
    // restart ("Restart Now", "Reboot now" hold the no word "no") is never pressed.
    for (auto& c : controls) {
      if (c.Kind != ckCommandButton || !c.Visible || !c.Enabled) continue;
      if (!IsNoWord(c.Caption) || IsCancelTriggerWord(c.Caption)) continue;
      (void)windows.PostClick(c.Handle);  // a control that went meanwhile only loses its click
      NoteClick(c, u"Clicking CANCEL BUTTON");
    }
    (void)windows.PostKeyPress(Handle, platform::kVirtualKeyEscape);
    return;
  }

  // These point into the controls vector, which must not grow or be reordered while they are in
  // use.
  std::vector<const TCtrlInfo*> checks, radios, nexts, exits;
  // Set when a matching control is hidden or disabled: the page is not ready for it, and Return is
  // then held back.
  bool blocked = false;
  for (auto& c : controls) {
    const bool usable = c.Visible && c.Enabled;
    switch (c.Kind) {
      case ckCommandButton:
        // Proceeding is asked first, so a caption that holds both a proceed and a finish word is
        // taken as a proceed button.
        if (IsProceedWord(c.Caption)) {
          if (usable) nexts.push_back(&c); else blocked = true;
        } else if (IsFinishWord(c.Caption)) {
          if (usable) exits.push_back(&c); else blocked = true;
        }
        break;
      case ckRadioButton:
        if (IsProceedWord(c.Caption)) {
          if (usable) radios.push_back(&c); else blocked = true;
        }
        break;
      case ckCheckBox:
        if (IsProceedWord(c.Caption)) {
          if (usable) checks.push_back(&c); else blocked = true;
        }
        break;
      case ckUnknown: break;
    }
  }
  // Boxes and radio buttons are clicked with waiting calls before a button is posted, so the
  // choices are made when the page moves on. Each wait is bounded by 2000 ms: a box in a hung
  // window can cost 4 seconds, for its state and its click.
  for (const TCtrlInfo* c : checks) {
    // Ticked once: clicking a box that is ticked already would untick it.
    bool checked = false;
    // A box whose state can't be read is clicked as if it were not ticked.
    if (windows.IsChecked(c->Handle, kForeignReplyTimeoutMs, checked) == platform::Status::Ok && checked) continue;
    (void)windows.SendClick(c->Handle, kForeignReplyTimeoutMs);
    NoteClick(*c, u"Selecting CHECKBOX");
  }
  // No state is asked for here, because clicking a selected radio button does not deselect it.
  for (const TCtrlInfo* c : radios) {
    (void)windows.SendClick(c->Handle, kForeignReplyTimeoutMs);
    NoteClick(*c, u"Selecting RADIO BUTTON");
  }
  for (const TCtrlInfo* c : nexts) {
    (void)windows.PostClick(c->Handle);
    NoteClick(*c, u"Clicking NEXT BUTTON");
  }
  // A usable proceed button keeps the finish buttons untouched, so a page offering both goes
  // forward instead of closing.
  if (nexts.empty())
    for (const TCtrlInfo* c : exits) {
      (void)windows.PostClick(c->Handle);
      NoteClick(*c, u"Clicking EXIT BUTTON");
    }
  // Also reached by a window with no matching controls at all, such as one that draws its own
  // buttons; Return may still move it on.
  if (nexts.empty() && exits.empty() && !blocked) (void)windows.PostKeyPress(Handle, platform::kVirtualKeyReturn);
}

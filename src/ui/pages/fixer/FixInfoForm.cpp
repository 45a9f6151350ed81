/*
 * Shows a report of registry discrepancies in an editable memo and writes the corrections that are
 * still listed in it when Fix is pressed. SetData fills the jump list, the report and FIssuesList
 * together; from then on the memo's current lines decide, through IsFixStillListed, which
 * corrections count. Picking a name in the jump list scrolls the report to that program's section.
 * Fix works through FIssuesList in order and hides the page only when no write has failed, while
 * Close hides it without writing.
 */
#include "ui/pages/fixer/FixInfoForm.h"

#include <algorithm>

#include "foundation/text/TextShaping.h"
#include "ui/formkit/ChildControl.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/formkit/PageBottomBar.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/dialogs/MessageDialog.h"

namespace {

// Meant for failures only: whatever is not one of the two named statuses, Ok included, reads as a
// failed write, so btnFixClick tests for Ok first.
Text StatusText(platform::Status status) {
  switch (status) {
    case platform::Status::AccessDenied: return Trans_TranslateOne(u"Access is denied.", u"Uninstaller.fix-access-denied");
    case platform::Status::NotFound:
      return Trans_TranslateOne(u"The registry key was not found.", u"Uninstaller.fix-key-not-found");
    default:
      return Trans_TranslateOne(u"The registry value could not be written.", u"Uninstaller.fix-write-failed");
  }
}

// What the Fix button wrote, said before the page closes.
Text FixOutcomeText(const std::vector<Text>& fixedNames) {
  if (fixedNames.empty())
    return Trans_TranslateOne(u"Nothing was written: no correction is listed any more.",
                              u"Uninstaller.fix-nothing-written");
  Text names;
  // The separator depends on the text gathered so far, so "A" and "B" become "A, B" with no comma
  // in front.
  for (const Text& name : fixedNames) names += (names.empty() ? u"" : u", ") + name;
  return Trans_TranslateOne(u"The corrections for {1} were written to the registry.", u"Uninstaller.fix-done-x", names);
}

}  // namespace

TFixInfoForm::TFixInfoForm(ui::Component* owner) : ui::Form(owner) {
  CreateControls();
  FormCreate();
}

void TFixInfoForm::CreateControls() {
  UsePageFont(*this);

  const TPageBottomBar bottom = NewPageBottomBar(this);
  vlistBottom = bottom.List;
  pnlBottom = bottom.Panel;
  hlistButtons = bottom.Buttons;
  lblJump = NewChild<ui::Label>(vlistBottom);
  lblJump->SetTag(2);
  lblJump->SetAutoSize(false);
  lblJump->SetCaption(u"Jump to software:");
  cbSoftware = NewChild<ui::ComboBox>(vlistBottom);
  cbSoftware->SetTag(4);
  btnFix = NewBarButton(bottom, 5, u"Fix");
  btnClose = NewBarButton(bottom, 99, u"Close");

  memData = NewChild<ui::Memo>(this);
  memData->SetScrollBars(ui::ScrollStyle::Both);

  cbSoftware->OnChange = [this](ui::Control&) { cbSoftwareChange(); };
  btnFix->OnClick = [this](ui::Control&) { btnFixClick(); };
  btnClose->OnClick = [this](ui::Control&) { btnCloseClick(); };
}

// Runs after CreateControls in the constructor, because Init_Main uses the controls at once.
void TFixInfoForm::FormCreate() {
  FIssuesList.clear();
  Init_Main();
}

void TFixInfoForm::Init_Main() {
  SetBorderStyle(ui::FormBorderStyle::None);
  memData->Clear();
  cbSoftware->ClearItems();
  memData->SetAlign(ui::alClient);
  memData->SetReadOnly(false);
  memData->SetWordWrap(false);
  btnFix->SetCaption(Trans_TranslateOne(u"Fix", u"uninstaller.btn-fix"));
  lblJump->SetCaption(Trans_TranslateOne(u"Jump to software:", u"uninstall.jump-to-software"));
  // Without a main window the captions set above stand, and the colours and button looks are left
  // as they were created.
  if (MainForm == nullptr) return;
  SetColor(MainForm->Color());
  btnClose->CopySettingsFrom(*MainForm->btnClose, true);
  btnFix->CopySettingsFrom(*MainForm->btnClose, true);
  btnClose->SetCaption(MainForm->btnClose->Caption());
  // Set again after the copy, so the button reads Fix whatever the copy took over from the Close
  // button.
  btnFix->SetCaption(Trans_TranslateOne(u"Fix", u"uninstaller.btn-fix"));
  btnFix->SetDefaultButton(true);
  btnFix->SetWidth(std::max(btnClose->Width(), MainForm->btnUninstall->Width()));
  pnlBottom->SetColor(MainForm->pnlBottomButtons->Color());
  pnlBottom->SetHeight(MainForm->pnlBottomButtons->Height());
  vlistBottom->SetColor(MainForm->vlistBottom->Color());
}

void TFixInfoForm::SetData(const TStringList& IssueAppNames, const TFastStringStringDictionary& AppNameToIssues,
                           const std::vector<TFixData>& IssuesList) {
  // One order serves both the jump list and the report. A name with no entry in AppNameToIssues
  // stays in the jump list but adds no text.
  std::vector<Text> names(IssueAppNames.begin(), IssueAppNames.end());
  cbSoftware->SetItems(names);
  if (!names.empty()) cbSoftware->SetItemIndex(0);
  Text report;
  for (const Text& name : names) {
    Text text;
    if (AppNameToIssues.TryGetValue(name, text)) report += text;
  }
  memData->BeginUpdate();
  memData->SetText(report);
  memData->EndUpdate();
  FIssuesList = IssuesList;
}

bool TFixInfoForm::IsFixStillListed(TextView AppName, TextView SearchTerm) const {
  return ::IsFixStillListed(memData->Lines(), AppName, SearchTerm);
}

void TFixInfoForm::cbSoftwareChange() {
  if (!Visible()) return;
  const int32_t selected = cbSoftware->ItemIndex();
  if (cbSoftware->Count() == 0 || selected < 0) {
    memData->SetSelStart(0);
    return;
  }
  // ScrollLines moves relative to the current view, so the report is first brought to its top;
  // only then does scrolling by the section's line number, say 40, end at that section.
  memData->ScrollLines(-10000);
  if (MainForm != nullptr) MainForm->Host().ProcessMessages();
  memData->SetSelStart(0);
  if (MainForm != nullptr) MainForm->Host().ProcessMessages();
  memData->ScrollPages(-11);
  memData->SetHideSelection(false);
  const int32_t line = FixInfo_SectionLine(memData->Lines(), cbSoftware->Items()[static_cast<size_t>(selected)]);
  // A line number at or past the end leaves the report at its top.
  if (line < memData->LineCount()) memData->ScrollLines(line);
}

void TFixInfoForm::btnFixClick() {
  std::vector<Text> fixedNames;
  for (const TFixData& fix : FIssuesList) {
    // The memo is read afresh for each correction, so what the user edited out of the report is
    // passed over here.
    if (!IsFixStillListed(fix.AppName, fix.SearchTerm)) continue;
    const platform::Status status = FixInfo_Write(fix);
    if (status != platform::Status::Ok) {
      ui::MessageDlg(StatusText(status), ui::mtError, ui::mbOK, std::nullopt, this);
      // Corrections written before the failing one stay written. The page stays open, and another
      // press starts again from the first correction.
      return;
    }
    // A program can have several corrections but is named once: corrections for A, A and B are
    // reported as "A, B".
    if (std::find(fixedNames.begin(), fixedNames.end(), fix.AppName) == fixedNames.end())
      fixedNames.push_back(fix.AppName);
  }
  if (MainForm != nullptr) MainForm->Host().ShowMessage(FixOutcomeText(fixedNames));
  Hide();
}

void TFixInfoForm::btnCloseClick() { Hide(); }

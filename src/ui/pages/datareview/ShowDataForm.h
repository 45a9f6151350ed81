#pragma once
// The data review dialog: the memo with the selected programs' data list, the
// bottom list with the boxes, tips and buttons, and the search bar on top.
// The form owns the one TShowDataModel, and with it all of the removal's state
// (the programs under review, the sums, the candidates tried, the statistics
// and script rows of a run); the form itself keeps only its controls and
// shows the model's face. User-interface thread only.
#include <cstdint>

#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"
#include "ui/controls/ColorPanel.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/formkit/PictureImage.h"
#include "ui/formkit/WindowPlacement.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/Timer.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/widgets/ComboBox.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"
#include "ui/window/widgets/Memo.h"

class TApp;

class TShowDataForm : public ui::Form, private TShowDataHost, private TRunHost {
 public:
  explicit TShowDataForm(ui::Component* owner);

  void FormCreate();
  void InitAsInfo();
  void InitAsUninstall();
  void AddAppData(TApp& CurApp, TLeftoversMode LeftoverMode);
  void PrepareShow();
  int32_t GetAppCount();
  // Programs under review, for the main window's layout rules.
  int32_t ProgramCount() const { return FModel.FAppList.Count(); }
  // The removal run, with the step table its buttons call.
  TRemovalRun& Run() { return FRun; }

  void UpdateSummary();
  void UpdateLayout();
  // The search bar's height at the screen's density.
  void SizeSearchBar();

  // Handlers.
  void FormShow();
  void FormHide();
  void FormResize();
  void btnCloseClick();
  void btnSaveClick();
  void btnUninstallClick();
  void btnOpenDirClick();
  void btnOpenKeyClick();
  void btnKillAllClick();
  void chkAutoKillKeyUp();
  void chkAutoKillMouseUp();
  void cbSoftwareChange();
  void imgSearchClick();
  void edtFilterIncludeChange();
  void tmrSearchTimer();
  // Escape with text in the search box.
  void ClearSearch();

  static bool SeemsLikeAV(TextView Str) { return TShowDataModel::SeemsLikeAV(Str); }

  void OpenInExplorer(TextView dir);
  void LOG(TextView text);
  // The frame's answer for a screen point the system finds in the client
  // area: an edge band of 6 pixels (or outside) sizes, the rest moves the form
  // (`caption`). Only a form of its own frame may take it: hosted as a child,
  // moving or sizing would shift the dialog inside the main window's panel.
  THitArea WMNCHitTest(ui::Point screen, bool& caption) const;

  void KeyDown(uint16_t& key, ui::ShiftState shift) override;

  TShowDataModel& Model() { return FModel; }

  // Controls, in the order of their fields.
  ui::Memo* memData;
  TGUIPanelVList* vlistBottom;
  TColorPanel* pnlBottom;
  TGUIPanelHList* hlistButtons;
  TKRVGlyphButton* btnClose;
  TKRVGlyphButton* btnSave;
  TKRVGlyphButton* btnUninstall;
  ui::Label* lblTip;
  TKRVCheckBox* chkAutoReboot;
  TKRVCheckBox* chkAutoKill;
  ui::Label* lblWarning;
  ui::SaveDialog* SaveDialog;
  ui::Label* lblJump;
  ui::ComboBox* cbSoftware;
  TKRVGlyphButton* btnOpenDir;
  TKRVGlyphButton* btnOpenKey;
  TKRVGlyphButton* btnKillAll;
  ui::Label* lblPathTip;
  ui::Timer* tmrSearch;
  TGUIPanelHList* hlistTopFilters;
  TPictureImage* imgSearch;
  TColorPanel* pnlResultsSearch;
  ui::Label* lblFilterSearch;
  ui::Edit* edtFilterInclude;

 private:
  // TShowDataHost.
  void Memo_Clear() override;
  void Memo_AddBlock(TextView block) override;
  Text Memo_Text() override;
  void Memo_SetReadOnly(bool readOnly) override;
  void Memo_SetText(TextView text) override;
  void Memo_CaretToStart() override;
  void Memo_ScrollHome() override;
  void Memo_KeepSelectionVisible() override;
  void Memo_ScrollLineDown() override;
  bool Dialog_Visible() override;
  Text Search_Text() override;
  void Search_Focus() override;
  void SearchTimer_SetEnabled(bool enabled) override;
  bool Confirm(TextView question) override;
  void ShowMessage(TextView message) override;
  void ShowError(TextView message) override;
  std::optional<Text> AskSaveFileName() override;
  int32_t Setting_Load(TextView name, int32_t fallback) override;
  Text Translate(TextView english, TextView key, std::span<const Text> args) override;
  bool AreAllSoftwareFromPublisherSelected(TextView publisher) override;
  Text FormatFilesize(int64_t sizeKB) override;
  void SetFormDesc(TextView text) override;
  // TRunHost (Confirm, ShowMessage, Setting_Load and Translate serve both hosts).
  Text MemoText() override;
  bool AutoKillChecked() override;
  bool AutoRebootChecked() override;
  Text AutoKillCaption() override;
  Text AutoRebootCaption() override;
  void HideDialog() override;
  void UI_UninstallProgress_Start() override;
  void UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent) override;
  void Taskbar_ProgressNone() override;
  void Rescan() override;

  void CreateControls();
  // The main window's looks on the form and its buttons and bar.
  void CopyMainLooks();
  // The model's face on the controls.
  void ApplyFace();

  TShowDataModel FModel;
  TRemovalRun FRun;
};

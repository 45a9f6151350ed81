#pragma once
// The discrepancy fixer's page inside the main window: the editable report,
// the jump list of the programs in it, and "Fix" and "Close". The reasoning
// lives in FixInfo.h; the page shows it and writes what the user left in the
// report. User-interface thread only.
#include <vector>

#include "ui/controls/ColorPanel.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVGlyphButton.h"
#include "tools/fixer/FixInfo.h"
#include "ui/window/core/Form.h"
#include "ui/window/widgets/ComboBox.h"
#include "ui/window/widgets/Label.h"
#include "ui/window/widgets/Memo.h"

class TFixInfoForm : public ui::Form {
 public:
  explicit TFixInfoForm(ui::Component* owner);

  void FormCreate();
  void Init_Main();
  void SetData(const TStringList& IssueAppNames, const TFastStringStringDictionary& AppNameToIssues,
               const std::vector<TFixData>& IssuesList);
  bool IsFixStillListed(TextView AppName, TextView SearchTerm) const;

  void cbSoftwareChange();
  void btnFixClick();
  void btnCloseClick();

  const std::vector<TFixData>& IssuesList() const { return FIssuesList; }

  ui::Memo* memData;
  TGUIPanelVList* vlistBottom;
  ui::Label* lblJump;
  ui::ComboBox* cbSoftware;
  TColorPanel* pnlBottom;
  TGUIPanelHList* hlistButtons;
  TKRVGlyphButton* btnFix;
  TKRVGlyphButton* btnClose;

 private:
  void CreateControls();

  std::vector<TFixData> FIssuesList;
};

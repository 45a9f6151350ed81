#pragma once
// The new-software monitor's page inside the main window: it snapshots the
// shortcuts, program folders and software keys when monitoring starts, takes
// them again once a second, and names the programs whose traces appeared, so
// that the scan that follows can show their data at once. The monitor finds
// names only; the data is the next scan's (the finding itself is the
// monitor's, below the window). User-interface thread only.
#include <cstdint>

#include "tools/monitor/NewAppMonitor.h"
#include "ui/controls/ColorPanel.h"
#include "ui/controls/GUIPanelAligner.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/Timer.h"
#include "ui/window/images/AnimatedImage.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"
#include "ui/window/widgets/Memo.h"

class TNewAppForm : public ui::Form, public TNewAppMonitor {
 public:
  explicit TNewAppForm(ui::Component* owner);

  // Starts monitoring: looks, empty findings and the start snapshots.
  void Init_Main();
  void UI_Init();

  void tmrNewSoftwareTimer();
  void btnShowDataClick();
  void btnCloseClick();
  void FormShow();
  // The hide rule: back to the list, or to a new scan when anything was found.
  void FormHide();

  // The monitor's analysis, and the page shows what it named.
  void Analyze();

  uint64_t FLastAnalysis = 0;
  bool FTimerLock = false;

  TGUIPanelVList* vlistMain;
  TGUIPanelAligner* alignerWait;
  ui::AnimatedImage* imgSpinner;
  ui::Label* lblDesc;
  ui::Label* lblNewSoftware;
  ui::Edit* edtNewSoftware;
  ui::Memo* memDebug;
  TGUIPanelVList* vlistBottom;
  TColorPanel* pnlBottom;
  TGUIPanelHList* hlistButtons;
  TKRVGlyphButton* btnShowData;
  TKRVGlyphButton* btnClose;
  ui::Timer* tmrNewSoftware;

 private:
  void CreateControls();
};

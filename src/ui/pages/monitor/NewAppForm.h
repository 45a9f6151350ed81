#pragma once
// The new-software monitor's page inside the main window: it snapshots the
// shortcuts, program folders and software keys when monitoring starts, takes
// them again once a second, and names the programs whose traces appeared, so
// that the scan that follows can show their data at once. The monitor finds
// names only; the data is the next scan's. User-interface thread only.
#include <cstdint>

#include "foundation/containers/StringList.h"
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

class TNewAppForm : public ui::Form {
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

  void Snapshot_Shortcuts(TStringList& target);
  void Snapshot_AppDirs(TStringList& target);
  void Snapshot_AppKeys(TStringList& target);
  // Appends what `current` holds and `initial` does not, in the order of `current`.
  void AddNewEntries(const TStringList& initial, const TStringList& current, TStringList& newEntries);
  void DetectNewSoftware(const TStringList& newEntries);
  void Analyze();

  TStringList FInit_Shortcuts, FInit_AppDirs, FInit_AppKeys;
  TStringList FCur_Shortcuts, FCur_AppDirs, FCur_AppKeys;
  TStringList FNewSoftware;
  TStringList FNewSoftwareAD1, FNewSoftwareAD2;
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
  void FirstPhase(const TStringList& newEntries, TStringList& keys);
  void SecondPhase(const TStringList& keys);
  // The name found as the three result lists keep it.
  void AddFound(TextView name, const Text& lower, const Text& letters);
};

#pragma once
// What the data review dialog shows besides the memo: which controls are
// visible, the boxes' checks and every text the model sets. The form applies
// it after each operation of the model. A value: safe across threads.
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"

struct TShowDataFace {
  bool MemoReadOnly = false;
  bool SaveShown = false;
  bool UninstallShown = false;
  bool AutoRebootShown = false;
  bool AutoKillShown = false;
  bool AutoRebootChecked = true;
  bool AutoKillChecked = true;
  bool TipShown = false;
  bool WarningShown = false;
  bool PathTipShown = false;
  Text PathTipText;
  bool JumpShown = false;
  // The jump list's entries, and the selected one (-1: none).
  std::vector<Text> JumpItems;
  int32_t JumpIndex = -1;
  bool OpenDirShown = false;
  Text OpenDirHint;

  // Translated texts.
  Text JumpText, AutoRebootText, AutoKillText, UninstallText, SaveText, OpenDirText, OpenKeyText, TipText,
      WarningText, FilterSearchText, SearchHint;
};

// The widths the folder button's fit is judged by.
struct TShowDataWidths {
  int32_t OpenDirButton = 0;
  int32_t ButtonList = 0;   // the bottom button list, as it stands now
  int32_t BottomList = 0;   // the bottom list, the room there is
};

#pragma once
// The status line's counts and the app-type boxes' bracketed counts. Pure
// functions: safe across threads.
#include <cstdint>
#include <span>

#include "foundation/text/Text.h"

struct TAppListCounts {
  int32_t All = 0;       // rows after the last fill
  int32_t Visible = 0;
  int32_t Selected = 0;
};

struct TStatusLine {
  Text Main;
  Text Filters;
};

// `checkedFilterCaptions`: the captions of the checked filter boxes, in order.
TStatusLine UI_BuildStatusLine(const TAppListCounts& counts, std::span<const Text> checkedFilterCaptions);

// The caption with its bracketed count renewed: "Normal (3)" and 5 give "Normal (5)".
Text CaptionWithCount(TextView caption, int64_t count);

// "n / m", with the lead text in front at 900 pixels or more.
Text TopBarCountCaption(TextView lead, int32_t checked, int32_t total, bool wide);

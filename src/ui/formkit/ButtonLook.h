#pragma once
// The one look of the large command buttons: size limits and margins by
// screen, the palette's colours, fades. User-interface thread only.
#include "foundation/text/Text.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/formkit/ScreenMeasures.h"

void UI_Helper_Setup_Button(TKRVGlyphButton& button, TextView caption, const TButtonMetrics& metrics,
                            const TUIPalette& palette, int32_t fontSize);

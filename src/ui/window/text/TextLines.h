#pragma once
// Breaking text into lines the way the platform's text drawing does: at CR
// LF, LF or CR, and, when wrapping, at blanks so that each line fits a width.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/text/Text.h"

namespace ui {

// The lines between line breaks; empty text is one empty line, and a break
// at the very end starts one more empty line.
std::vector<TextView> SplitLines(TextView text);

// `paragraph` (without line breaks) broken at blanks into lines no wider than
// `width` as `measure` answers it; a word wider than that stands alone on its
// line. The blanks at a break belong to neither line.
std::vector<TextView> WrapParagraph(TextView paragraph, int32_t width,
                                    const std::function<int32_t(TextView)>& measure);

}  // namespace ui

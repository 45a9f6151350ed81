#pragma once
// Breaks text into lines that fit a width, measured with the installed text
// metrics: at line breaks, then between words, and inside a word only when
// the word alone is too wide. Layouts that must agree with what they paint
// draw these lines one by one.
#include <cstdint>
#include <vector>

#include "ui/window/paint/Font.h"
#include "ui/window/text/TextMetrics.h"

namespace ui {

std::vector<Text> WrapText(TextView text, const Font& font, TextMetrics& metrics, int32_t maxWidth);

}  // namespace ui

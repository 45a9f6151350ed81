#include "ui/controls/BlendColor.h"

#include <cmath>

namespace {

// Halves round to even: the default rounding mode of nearbyint.
uint32_t BlendByte(uint32_t from, uint32_t to, int32_t step, int32_t steps) {
  const double difference = static_cast<double>(to) - static_cast<double>(from);
  const double moved = std::nearbyint(difference / steps * step);
  return static_cast<uint32_t>(static_cast<int32_t>(from) + static_cast<int32_t>(moved)) & 0xFF;
}

}  // namespace

TColor BlendColor(TColor FromColor, TColor ToColor, int32_t Step, int32_t Steps) {
  if (Step <= 0) return FromColor;
  if (Step >= Steps) return ToColor;
  if (FromColor == ToColor) return FromColor;
  return ui::Rgb(static_cast<uint8_t>(BlendByte(ui::RedOf(FromColor), ui::RedOf(ToColor), Step, Steps)),
                 static_cast<uint8_t>(BlendByte(ui::GreenOf(FromColor), ui::GreenOf(ToColor), Step, Steps)),
                 static_cast<uint8_t>(BlendByte(ui::BlueOf(FromColor), ui::BlueOf(ToColor), Step, Steps)));
}

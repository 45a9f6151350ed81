#include "ui/controls/RoundedCorners.h"

int32_t WindowCornerPreference(int32_t style) {
  switch (style) {
    case 1: return 1;  // do not round
    case 2: return 2;  // round
    case 3: return 3;  // round small
    default: return 0;  // the system's default
  }
}

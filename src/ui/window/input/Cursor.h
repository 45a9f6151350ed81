#pragma once
// The mouse pointer a control asks for while the mouse is over it.
#include <cstdint>

namespace ui {

// crDefault: the control has no pointer of its own; whoever holds it decides.
enum TCursor : uint8_t { crDefault, crArrow, crHandPoint };

}  // namespace ui

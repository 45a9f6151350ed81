#pragma once
// How a control places its caption across its width, as the platform names it.
#include <cstdint>

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

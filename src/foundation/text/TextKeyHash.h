#pragma once
// Hashing for standard hash maps keyed by Text that are asked by views: a
// view hashes as the equal Text does, so look-ups need no copy and the maps
// keep the order std::hash<Text> gives them.
#include <cstddef>
#include <functional>

#include "foundation/text/Text.h"

// Stateless: safe across threads.
struct TTextKeyHash {
  using is_transparent = void;
  size_t operator()(TextView text) const noexcept { return std::hash<TextView>{}(text); }
};

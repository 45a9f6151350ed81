#pragma once
// The words that say nothing about which program a path belongs to; the data
// search engine strips them from both ends of a term before indexing it.
#include <array>

#include "foundation/text/Text.h"

extern const std::array<Text, 157> GenericPathWords;

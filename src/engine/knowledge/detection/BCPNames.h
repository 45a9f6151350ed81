#pragma once
// The reference names as the rules read them: views of texts their holder
// keeps, so a program's sorted names are not copied out of its name blocks.
#include <span>

#include "foundation/text/Text.h"

using TBCPNames = std::span<const TextView>;

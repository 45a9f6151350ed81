#pragma once
// The built-in languages, in the order of the settings page's list and of the
// sections of the built-in translation data.
#include <array>

#include "foundation/text/Text.h"

struct TTransLanguageName {
  TextView EnglishName;
  TextView NativeName;
};

inline constexpr int32_t TransLanguageCount = 29;
extern const std::array<TTransLanguageName, TransLanguageCount> Trans_LanguageNames;

// The saved form of a language name: the English name with every blank as "_".
Text Trans_SavedLanguageName(TextView englishName);

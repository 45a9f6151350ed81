#pragma once
// The texts of the built-in languages: standard base64 of UTF-8 INI text with
// one "[Language_Name]" section of "id=text" lines per language. Generated at
// build time from the files in src/data/translations.
#include <string_view>

std::string_view BuiltinTranslationData();

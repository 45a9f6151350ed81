#pragma once
#include <string_view>

namespace platform {

// Folds a code unit the way the file system and registry compare names
// (ASCII, Latin-1, Greek and Cyrillic; enough for the machines we model).
char16_t FoldNameChar(char16_t c);
bool SameName(std::u16string_view a, std::u16string_view b);
// '*' and '?' wildcard match, case-insensitive; "*.*" matches names without a dot too.
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

}  // namespace platform

#pragma once
// How the fake machine compares and splits names of keys, files and variables.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Folds a code unit the way the file system and registry compare names
// (ASCII, Latin-1, Greek and Cyrillic; enough for the machines we model).
char16_t FoldNameChar(char16_t c);
std::u16string FoldName(std::u16string_view name);
bool SameName(std::u16string_view a, std::u16string_view b);
// The non-empty parts of `path` between any of `separators`.
std::vector<std::u16string> SplitPath(std::u16string_view path, std::u16string_view separators);
// '*' and '?' wildcard match, case-insensitive; "*.*" matches names without a dot too.
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

}  // namespace platform

#pragma once
// How the fake machine compares and splits names of keys, files and variables.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Folds a code unit the way the file system and registry compare names
// (ASCII, Latin-1, Greek and Cyrillic; enough for the machines we model).
// Inline: every look-up in the fake machine folds each unit it compares.
inline char16_t FoldNameChar(char16_t c) {
  if (c < 0xC0) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  if (c <= 0xDE) return c != 0xD7 ? static_cast<char16_t>(c + 32) : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}
std::u16string FoldName(std::u16string_view name);
bool SameName(std::u16string_view a, std::u16string_view b);
// Order, hash and equality of names as their FoldName forms compare, without
// building those forms: a container keyed by folded names is searched with the
// name as spelt, and its order is that of the folded keys.
struct FoldedNameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};
struct FoldedNameHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view name) const;
};
struct FoldedNameEqual {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const { return SameName(a, b); }
};
// The non-empty parts of `path` between any of `separators`.
std::vector<std::u16string> SplitPath(std::u16string_view path, std::u16string_view separators);
// '*' and '?' wildcard match, case-insensitive; "*.*" matches names without a dot too.
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

}  // namespace platform

/*
 * Compares, orders, hashes and splits names for the fake machine. Everything that compares goes
 * through FoldNameChar one unit at a time, so equality, order and hash agree with each other and
 * with FoldName.
 */
#include "platform/fake/NameRules.h"

#include <algorithm>
#include <cstdint>

#include "platform/Wildcard.h"

namespace platform {

std::u16string FoldName(std::u16string_view name) {
  std::u16string out(name);
  for (auto& c : out) c = FoldNameChar(c);
  return out;
}

std::vector<std::u16string> SplitPath(std::u16string_view path, std::u16string_view separators) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  // Empty parts are dropped: with a backslash as separator, "\a\\b\" gives "a" and "b".
  while (start <= path.size()) {
    size_t end = path.find_first_of(separators, start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  // Folding maps one unit to one unit, so names of different length can't match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldNameChar(a[i]) != FoldNameChar(b[i])) return false;
  return true;
}

bool FoldedNameLess::operator()(std::u16string_view a, std::u16string_view b) const {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char16_t x = FoldNameChar(a[i]), y = FoldNameChar(b[i]);
    if (x != y) return x < y;
  }
  // A name that begins another sorts before it, as with whole strings.
  return a.size() < b.size();
}

size_t FoldedNameHash::operator()(std::u16string_view name) const {
  uint64_t hash = 14695981039346656037ull;
  // Folds before mixing, since names that compare equal must hash alike.
  for (char16_t c : name) hash = (hash ^ FoldNameChar(c)) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern) {
  return MatchesWildcardWith(name, pattern, [](char16_t a, char16_t b) { return FoldNameChar(a) == FoldNameChar(b); });
}

}  // namespace platform

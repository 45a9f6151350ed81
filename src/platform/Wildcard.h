#pragma once
// '*' and '?' matching of file names, one rule for every machine. Windows'
// own matching also tries a file's 8.3 short name, so "*.htm" finds
// "page.html" there; the real machine filters its listings through this rule.
#include <string_view>

namespace platform {

// `sameChar(a, b)` compares two code units the way the machine folds case.
// "*.*" matches every name, names without a dot too.
template <typename SameChar>
bool MatchesWildcardWith(std::u16string_view name, std::u16string_view pattern, SameChar sameChar) {
  if (pattern == u"*.*") return true;
  // Iterative match with one backtrack point for the last '*'.
  size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] != u'*' && (pattern[p] == u'?' || sameChar(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace platform

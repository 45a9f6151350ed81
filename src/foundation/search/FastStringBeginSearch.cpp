/*
 * Packs the terms into a trie whose nodes, edge labels and edge targets lie in flat arrays joined
 * by index. The constructor folds, sorts and deduplicates the terms, then has Build make a subtree
 * for each first unit; Build relies on that order. Both look-ups go from FFirst through Step:
 * Matches stops at the first term that ends, LongestMatch goes on until no edge fits.
 */
#include "foundation/search/FastStringBeginSearch.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

TFastStringBeginSearch::TFastStringBeginSearch(TextList strArr) {
  FFirst.fill(kNone);
  std::vector<std::string> terms;  // folded, one byte a unit
  for (const Text& term : strArr) {
    if (term.empty()) continue;
    // A term with a code unit that folds to 256 or more could never match.
    if (std::any_of(term.begin(), term.end(), [](char16_t c) { return GLOB_LowerCaseTable[c] > 255; })) continue;
    FMinLen = std::min(FMinLen, Length(term));
    std::string folded;
    for (char16_t c : term) folded.push_back(static_cast<char>(GLOB_LowerCaseTable[c]));
    terms.push_back(std::move(folded));
  }
  std::sort(terms.begin(), terms.end());
  // Build takes only one term off a range as ending at its node; a second copy would be read past
  // its last unit.
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
  for (size_t lo = 0; lo < terms.size();) {
    const char first = terms[lo][0];
    size_t hi = lo;
    while (hi < terms.size() && terms[hi][0] == first) ++hi;
    FFirst[static_cast<uint8_t>(first)] = Build(terms, lo, hi, 1);
    lo = hi;
  }
}

int32_t TFastStringBeginSearch::Build(const std::vector<std::string>& terms, size_t lo, size_t hi, size_t depth) {
  // Kept as an index, since the recursion below grows FNodes and would invalidate a reference.
  const auto node = static_cast<int32_t>(FNodes.size());
  FNodes.emplace_back();
  // Sorted, so a term that ends here comes first.
  if (terms[lo].size() == depth) {
    FNodes[static_cast<size_t>(node)].terminal = true;
    ++lo;
  }
  std::vector<std::pair<size_t, size_t>> groups;
  for (size_t at = lo; at < hi;) {
    size_t end = at;
    while (end < hi && terms[end][depth] == terms[at][depth]) ++end;
    groups.emplace_back(at, end);
    at = end;
  }
  const auto firstEdge = static_cast<uint32_t>(FLabels.size());
  FNodes[static_cast<size_t>(node)].firstEdge = firstEdge;
  FNodes[static_cast<size_t>(node)].edges = static_cast<uint32_t>(groups.size());
  // All edges are added before any child is built, so that they stay adjacent: "ab", "abc" and
  // "ad" give the node of "a" the edges b and d at 0 and 1, and c follows at 2.
  for (const auto& [from, to] : groups) {
    FLabels.push_back(static_cast<uint8_t>(terms[from][depth]));
    FTargets.push_back(kNone);
  }
  for (size_t g = 0; g < groups.size(); ++g)
    FTargets[firstEdge + g] = Build(terms, groups[g].first, groups[g].second, depth + 1);
  return node;
}

int32_t TFastStringBeginSearch::Step(int32_t node, char16_t folded) const {
  const TNode& n = FNodes[static_cast<size_t>(node)];
  const uint8_t* labels = FLabels.data() + n.firstEdge;
  for (uint32_t e = 0; e < n.edges; ++e)
    if (labels[e] == folded) return FTargets[n.firstEdge + e];
  return kNone;
}

bool TFastStringBeginSearch::Matches(TextView str) const {
  if (str.empty() || Length(str) < FMinLen) return false;
  int32_t node = kNone;
  for (char16_t c : str) {
    const char16_t folded = GLOB_LowerCaseTable[c];
    if (folded > 255) return false;
    // kNone can only mean the first unit here, as the loop returns once a step fails.
    node = node == kNone ? FFirst[folded] : Step(node, folded);
    if (node == kNone) return false;
    if (FNodes[static_cast<size_t>(node)].terminal) return true;
  }
  return false;
}

int32_t TFastStringBeginSearch::LongestMatch(TextView str) const {
  int32_t longest = 0;
  int32_t node = kNone;
  for (int32_t i = 0; i < Length(str); ++i) {
    const char16_t folded = GLOB_LowerCaseTable[str[static_cast<size_t>(i)]];
    if (folded > 255) break;
    node = i == 0 ? FFirst[folded] : Step(node, folded);
    if (node == kNone) break;
    // With the terms "ab" and "abcd", the text "abcx" sets 2 at b, passes c and stops at x, so the
    // result is 2.
    if (FNodes[static_cast<size_t>(node)].terminal) longest = i + 1;
  }
  return longest;
}

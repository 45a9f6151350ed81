#include "foundation/search/FastStringBeginSearch.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

TFastStringBeginSearch::TFastStringBeginSearch(TextList strArr) {
  for (const Text& term : strArr) {
    if (term.empty()) continue;
    // A term with a code unit that folds to 256 or more could never match.
    if (std::any_of(term.begin(), term.end(), [](char16_t c) { return GLOB_LowerCaseTable[c] > 255; })) continue;
    FMinLen = std::min(FMinLen, Length(term));
    auto* level = &FData;
    TrieNode* node = nullptr;
    for (char16_t c : term) {
      auto& slot = (*level)[GLOB_LowerCaseTable[c]];
      if (!slot) slot = std::make_unique<TrieNode>();
      node = slot.get();
      level = &node->children;
    }
    node->terminal = true;
  }
}

bool TFastStringBeginSearch::Matches(TextView str) const {
  if (str.empty() || Length(str) < FMinLen) return false;
  const auto* level = &FData;
  for (char16_t c : str) {
    const char16_t folded = GLOB_LowerCaseTable[c];
    if (folded > 255) return false;
    const TrieNode* node = (*level)[folded].get();
    if (!node) return false;
    if (node->terminal) return true;
    level = &node->children;
  }
  return false;
}

int32_t TFastStringBeginSearch::LongestMatch(TextView str) const {
  int32_t longest = 0;
  const auto* level = &FData;
  for (int32_t i = 0; i < Length(str); ++i) {
    const char16_t folded = GLOB_LowerCaseTable[str[static_cast<size_t>(i)]];
    if (folded > 255) break;
    const TrieNode* node = (*level)[folded].get();
    if (!node) break;
    if (node->terminal) longest = i + 1;
    level = &node->children;
  }
  return longest;
}

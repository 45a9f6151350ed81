#pragma once
// Generated texts and term lists for the differential tests of the searches,
// and plain reference searches that try every term at every position.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

namespace search_test {

// A small deterministic generator (the same sequence in every build).
class Rng {
 public:
  explicit Rng(uint64_t seed) : FState(seed) {}
  uint32_t Next() {
    FState = FState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(FState >> 33);
  }
  size_t Below(size_t n) { return n == 0 ? 0 : Next() % n; }

 private:
  uint64_t FState;
};

// Few letters, so that terms overlap often; both cases; letters outside Latin-1
// whose low byte equals that of a Latin letter (U+0161, U+0461, U+4E61 share 0x61
// with "a"; U+0141 and U+0142 share 0x41 and 0x42 with "A" and "B"); case pairs
// outside A to Z; and the separators of the whole-word search.
inline const Text& Alphabet() {
  static const Text alphabet =
      u"abcABCxX\u00E4\u00C4\u00FF\u00B5\u0161\u0160\u0461\u0460\u4E61\u0141\u0142\u0434\u0414\u03C3\u03A3"
      u"\\\\..--  _";
  return alphabet;
}

inline Text RandomText(Rng& rng, size_t minLength, size_t maxLength) {
  const size_t length = minLength + rng.Below(maxLength - minLength + 1);
  Text text;
  for (size_t k = 0; k < length; ++k) text += Alphabet()[rng.Below(Alphabet().size())];
  return text;
}

// Random terms and pieces of the given texts, with prefixes, suffixes and
// infixes of each other among them.
inline std::vector<Text> RandomTerms(Rng& rng, const std::vector<Text>& texts, size_t count) {
  std::vector<Text> terms;
  while (terms.size() < count) {
    switch (rng.Below(4)) {
      case 0:
        terms.push_back(RandomText(rng, 1, 6));
        break;
      case 1: {
        const Text& text = texts[rng.Below(texts.size())];
        const size_t start = rng.Below(text.size());
        terms.push_back(text.substr(start, 1 + rng.Below(8)));
        break;
      }
      default: {
        if (terms.empty()) break;
        const Text base = terms[rng.Below(terms.size())];
        if (base.size() < 2) {
          terms.push_back(base + RandomText(rng, 1, 3));
          break;
        }
        const size_t cut = 1 + rng.Below(base.size() - 1);
        const size_t kind = rng.Below(3);
        if (kind == 0) terms.push_back(base.substr(0, cut));  // prefix
        if (kind == 1) terms.push_back(base.substr(cut));     // suffix
        if (kind == 2) terms.push_back(RandomText(rng, 1, 2) + base + RandomText(rng, 1, 2));  // contains base
        break;
      }
    }
    if (!terms.empty() && terms.back().empty()) terms.pop_back();
  }
  return terms;
}

inline bool FoldedEqualAt(TextView text, size_t pos, TextView term) {
  if (term.size() > text.size() - pos) return false;
  for (size_t k = 0; k < term.size(); ++k)
    if (GLOB_LowerCaseTable[text[pos + k]] != GLOB_LowerCaseTable[term[k]]) return false;
  return true;
}

// Folded, without duplicates and without terms that contain another term.
inline std::vector<Text> Reduced(const std::vector<Text>& terms) {
  std::vector<Text> folded;
  for (const Text& term : terms)
    if (!term.empty()) folded.push_back(FastLowerCase(term));
  std::sort(folded.begin(), folded.end());
  folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
  std::vector<Text> kept;
  for (const Text& term : folded) {
    const bool containsOther = std::any_of(folded.begin(), folded.end(), [&](const Text& other) {
      return other != term && term.find(other) != Text::npos;
    });
    if (!containsOther) kept.push_back(term);
  }
  return kept;
}

// 1-based start of the first occurrence of any term, 0 for none.
inline int32_t FirstOccurrence(const std::vector<Text>& terms, TextView text) {
  for (size_t pos = 0; pos < text.size(); ++pos) {
    for (const Text& term : terms) {
      if (FoldedEqualAt(text, pos, term)) return static_cast<int32_t>(pos) + 1;
    }
  }
  return 0;
}

}  // namespace search_test

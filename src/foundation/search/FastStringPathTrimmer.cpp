#include "foundation/search/FastStringPathTrimmer.h"

#include <algorithm>
#include <vector>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

std::array<bool, 256> GLOB_PathTrimmerSeparators{};

void InitPathTrimmerSeparators() {
  GLOB_PathTrimmerSeparators.fill(false);
  for (char16_t c : TextView(u"-_/.\\;!:\"|,")) GLOB_PathTrimmerSeparators[c] = true;
}

namespace {

bool IsTrimmed(char16_t c) { return c < 33 || IsPathTrimmerSeparator(c); }

TextView SeparatorsTrimmed(TextView text) {
  size_t first = 0, last = text.size();
  while (first < last && IsTrimmed(text[first])) ++first;
  while (last > first && IsTrimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::vector<Text> TrimmedTerms(TextList terms) {
  std::vector<Text> trimmed;
  for (const Text& term : terms) {
    Text t = TrimPathSeparators(term);
    if (!t.empty()) trimmed.push_back(std::move(t));
  }
  return trimmed;
}

}  // namespace

Text TrimPathSeparators(TextView text) { return Text(SeparatorsTrimmed(text)); }

TFastStringPathTrimmer::TFastStringPathTrimmer(TextList removeStrsArr) {
  const std::vector<Text> terms = TrimmedTerms(removeStrsArr);
  FTerms = std::make_unique<TFastStringTree>(TextList(terms));
  for (const Text& term : terms) {
    const int32_t length = Length(term);
    if (FMinTermLen == 0 || length < FMinTermLen) FMinTermLen = length;
    FMaxTermLen = std::max(FMaxTermLen, length);
  }
  FPairFilter = FMinTermLen >= 2;
  for (const Text& term : terms) {
    if (term.size() < 2) continue;
    FStartPairs.set(PairBit(term[0], term[1]));
    FEndPairs.set(PairBit(term[term.size() - 2], term.back()));
  }
}

// Folded as the term tree compares, so that a text equal to a term has its pairs.
size_t TFastStringPathTrimmer::PairBit(char16_t first, char16_t second) {
  return ((static_cast<size_t>(FoldLower(first)) * 61u) ^ FoldLower(second)) % kPairBits;
}

bool TFastStringPathTrimmer::MayStartWithTerm(TextView text) const {
  return !FPairFilter || (text.size() >= 2 && FStartPairs.test(PairBit(text[0], text[1])));
}

bool TFastStringPathTrimmer::MayEndWithTerm(TextView text) const {
  const size_t n = text.size();
  return !FPairFilter || (n >= 2 && FEndPairs.test(PairBit(text[n - 2], text[n - 1])));
}

bool TFastStringPathTrimmer::IsTerm(TextView text) const { return FTerms->Exists(text); }

// The trimming on views: the text is copied once, at the end.
TextView TFastStringPathTrimmer::ProcessDoView(TextView r) const {
  // Leading terms: a prefix that is a term and is followed by a separator.
  bool found = true;
  while (found && Length(r) >= FMinTermLen && MayStartWithTerm(r)) {
    found = false;
    const size_t limit = std::min(static_cast<size_t>(FMaxTermLen) + 1, r.size());
    // A prefix shorter than every term, or ending in a pair no term ends in,
    // is no term: the tree is asked about the few others only.
    for (size_t i = static_cast<size_t>(FMinTermLen) + 1; i <= limit; ++i) {
      if (IsPathTrimmerSeparator(r[i - 1]) && MayEndWithTerm(r.substr(0, i - 1)) && IsTerm(r.substr(0, i - 1))) {
        r = SeparatorsTrimmed(r.substr(i));
        found = true;
        break;
      }
    }
  }
  // Trailing terms: a suffix that is a term and is preceded by a separator.
  for (;;) {
    if (Length(r) < FMinTermLen) return r;
    if (!MayEndWithTerm(r)) break;
    found = false;
    const size_t n = r.size();
    const size_t positions = std::min(static_cast<size_t>(FMaxTermLen) + 1, n);
    for (size_t j = n; j > n - positions; --j) {
      if (IsPathTrimmerSeparator(r[j - 1]) && MayStartWithTerm(r.substr(j)) && IsTerm(r.substr(j))) {
        r = SeparatorsTrimmed(r.substr(0, j - 1));
        found = true;
        break;
      }
    }
    if (!found) break;
  }
  if (Length(r) >= FMinTermLen && Length(r) <= FMaxTermLen && IsTerm(r)) return {};
  return r;
}

Text TFastStringPathTrimmer::ProcessDo(TextView str) const { return Text(ProcessDoView(str)); }

Text TFastStringPathTrimmer::Process(TextView str) const { return Text(ProcessView(str)); }

TextView TFastStringPathTrimmer::ProcessView(TextView str) const {
  TextView r = SeparatorsTrimmed(str);
  if (r.size() > 2 && r[1] == u':' && r[2] == u'\\') {
    r = SeparatorsTrimmed(r.substr(3));
  } else if (r.size() > 5 && FastStartsText(u"hkey", r)) {
    const size_t slash = r.find(u'\\');
    if (slash == TextView::npos) return {};
    r = SeparatorsTrimmed(r.substr(slash + 1));
  }
  r = SeparatorsTrimmed(ProcessDoView(r));
  if (FastStartsText(u"s-1-", r)) {
    const size_t slash = r.find(u'\\');
    if (slash == TextView::npos) return {};
    r = SeparatorsTrimmed(ProcessDoView(SeparatorsTrimmed(r.substr(slash + 1))));
  }
  return r;
}

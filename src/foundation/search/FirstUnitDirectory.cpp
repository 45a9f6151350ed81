/*
 * Builds a lookup over a list of terms and tests whether one of them occurs at a given position.
 * The constructor lower-cases the terms into a single buffer and links them into chains, which
 * HasTermAt walks by index. Empty terms are dropped, so the indexes count only the kept ones.
 */
#include "foundation/search/FirstUnitDirectory.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

TFirstUnitDirectory::TFirstUnitDirectory(TextList terms, bool pairFilter) {
  if (pairFilter) FPairs = std::make_unique<std::array<uint64_t, 1024>>();
  listDir.fill(-1);
  // The last item of each chain, so that appending keeps the given order without walking the
  // chain.
  std::array<int32_t, 256> tails;
  tails.fill(-1);
  size_t units = 0;
  for (const Text& term : terms) units += term.size();
  FFolded.resize(units);
  size_t at = 0;
  for (const Text& term : terms) {
    if (term.empty()) continue;
    const int32_t index = static_cast<int32_t>(list.size());
    FoldLowerInto(term, FFolded.data() + at);
    const TextView folded(FFolded.data() + at, term.size());
    list.push_back(TListItem{static_cast<uint32_t>(at), static_cast<uint32_t>(term.size()), -1});
    at += term.size();
    FMinLen = index == 0 ? Length(term) : std::min(FMinLen, Length(term));
    const uint8_t b = static_cast<uint8_t>(folded[0] & 0xFF);
    if (tails[b] < 0)
      listDir[b] = index;
    else
      list[static_cast<size_t>(tails[b])].next = index;
    tails[b] = index;
    if (!FPairs) continue;
    // A term of one unit may be followed by anything.
    const size_t lowFrom = folded.size() > 1 ? (folded[1] & 0xFF) : 0;
    const size_t lowTo = folded.size() > 1 ? lowFrom : 255;
    for (size_t low = lowFrom; low <= lowTo; ++low) {
      // For "ab", b is 0x61 and low is 0x62, so pair is 0x6162 (24930): word 389, bit 34.
      const size_t pair = size_t{b} << 8 | low;
      (*FPairs)[pair >> 6] |= uint64_t{1} << (pair & 63);
    }
  }
}

bool TFirstUnitDirectory::HasTermAt(TextView str, size_t pos) const {
  // Needs pos below str.size(): the subtraction is unsigned and str[pos] is read next.
  const size_t room = str.size() - pos;
  for (int32_t item = listDir[GLOB_LowerCaseTable[str[pos]] & 0xFF]; item >= 0; item = list[static_cast<size_t>(item)].next) {
    const TListItem& term = list[static_cast<size_t>(item)];
    if (term.size > room) continue;
    const char16_t* folded = FFolded.data() + term.start;
    // Starts at 0 because the chain fixes only a low byte: units 0x0061 and 0x0161 share one.
    size_t k = 0;
    while (k < term.size && folded[k] == GLOB_LowerCaseTable[str[pos + k]]) ++k;
    if (k == term.size) return true;
  }
  return false;
}

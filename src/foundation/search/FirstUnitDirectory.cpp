#include "foundation/search/FirstUnitDirectory.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

TFirstUnitDirectory::TFirstUnitDirectory(TextList terms) {
  listDir.fill(-1);
  std::array<int32_t, 256> tails;
  tails.fill(-1);
  for (const Text& term : terms) {
    if (term.empty()) continue;
    const int32_t index = static_cast<int32_t>(list.size());
    list.push_back(TListItem{FastLowerCase(term), -1});
    FMinLen = index == 0 ? Length(term) : std::min(FMinLen, Length(term));
    const uint8_t b = static_cast<uint8_t>(list.back().str[0] & 0xFF);
    if (tails[b] < 0)
      listDir[b] = index;
    else
      list[static_cast<size_t>(tails[b])].next = index;
    tails[b] = index;
    // A term of one unit may be followed by anything.
    const Text& folded = list.back().str;
    const size_t lowFrom = folded.size() > 1 ? (folded[1] & 0xFF) : 0;
    const size_t lowTo = folded.size() > 1 ? lowFrom : 255;
    for (size_t low = lowFrom; low <= lowTo; ++low) {
      const size_t pair = size_t{b} << 8 | low;
      FPairs[pair >> 6] |= uint64_t{1} << (pair & 63);
    }
  }
}

const Text* TFirstUnitDirectory::MatchAt(TextView str, size_t pos) const {
  const size_t room = str.size() - pos;
  for (int32_t item = listDir[GLOB_LowerCaseTable[str[pos]] & 0xFF]; item >= 0; item = list[static_cast<size_t>(item)].next) {
    const Text& term = list[static_cast<size_t>(item)].str;
    if (term.size() > room) continue;
    size_t k = 0;
    while (k < term.size() && term[k] == GLOB_LowerCaseTable[str[pos + k]]) ++k;
    if (k == term.size()) return &term;
  }
  return nullptr;
}

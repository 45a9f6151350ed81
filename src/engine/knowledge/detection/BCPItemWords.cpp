#include "engine/knowledge/detection/BCPItemWords.h"

#include <array>
#include <cstring>

#include "foundation/search/FastPatternSet.h"

namespace {

// In the order of TBCPWord.
const Text kBCPWordTexts[] = {u"google",
                              u"microsoft",
                              u"edge",
                              u"webview",
                              u"paint.net",
                              u"firefox",
                              u"chrome",
                              u"\\chrome\\extensions\\",
                              u"nativemessaginghosts",
                              u"\\nativemessaginghosts\\",
                              u"\\extensions\\",
                              u"driver",
                              u"\\driver",
                              u"mswmp",
                              u"windows media player",
                              u"windows defender",
                              u"\\software\\",
                              u"macromed",
                              u"paint",
                              u"net",
                              u"pass"};
static_assert(std::size(kBCPWordTexts) == static_cast<size_t>(TBCPWord::Pass) + 1);

struct TWordsSeen {
  Text text;
  uint64_t found = 0;
};

// The rules ask about B, A and B without blanks or backslashes.
constexpr size_t kWordTextsKept = 4;

uint64_t WordsFound(TextView text) {
  static const TFastPatternSet words(kBCPWordTexts);
  static std::array<TWordsSeen, kWordTextsKept> seen;
  static size_t nextSlot = 0;
  for (const TWordsSeen& s : seen) {
    if (s.text.size() == text.size() && !text.empty() &&
        std::memcmp(s.text.data(), text.data(), text.size() * sizeof(char16_t)) == 0) {
      return s.found;
    }
  }
  TWordsSeen& slot = seen[nextSlot];
  nextSlot = (nextSlot + 1) % kWordTextsKept;
  slot.text.assign(text);
  slot.found = words.Scan(text);
  return slot.found;
}

}  // namespace

TBCPWords::TBCPWords(TextView text) : FFound(WordsFound(text)) {}

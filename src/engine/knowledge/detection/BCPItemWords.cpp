#include "engine/knowledge/detection/BCPItemWords.h"

#include <iterator>

#include "foundation/containers/RecentAnswers.h"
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

// The rules ask about B, A and B without blanks or backslashes.
uint64_t WordsFound(TextView text) {
  static const TFastPatternSet words(kBCPWordTexts);
  static TRecentAnswers<4, uint64_t> seen;
  return seen.Get(text, [](TextView t) { return words.Scan(t); });
}

}  // namespace

TBCPWords::TBCPWords(TextView text) : FFound(WordsFound(text)) {}

/*
 * Cuts a text down by moving the ends of a view, so no characters are copied on the way. The class
 * spans share SpanOfClass and the affix routines share WithoutAffixes. KeepPart then applies such
 * a view to the text that owns it. A view lasts only as long as the text it was cut from.
 */
#include "engine/knowledge/paths/TextSpans.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// The largest number of affixes taken off one text, as RemovePrefixes takes.
constexpr int kMaxAffixPasses = 16;

// With `plusStops` a "+" ends the strip from the end as a class member would.
template <typename InClass>
TextView SpanOfClass(TextView text, InClass inClass, bool plusStops = false) {
  size_t first = 0;
  while (first < text.size() && !inClass(text[first])) ++first;
  size_t last = text.size();
  while (last > first && !inClass(text[last - 1]) && !(plusStops && text[last - 1] == u'+')) --last;
  return text.substr(first, last - first);
}

template <bool FromEnd>
TextView WithoutAffixes(TextView text, TextList affixes) {
  for (int pass = 0; pass < kMaxAffixPasses; ++pass) {
    const Text* hit = nullptr;
    for (const Text& a : affixes) {
      // Also skips each affix once the text is empty, so back() and front() below have a character
      // to read.
      if (a.empty() || a.size() > text.size()) continue;
      if (FromEnd ? SameFoldedUnit(a.back(), text.back()) && FastEndsText(a, text)
                  : SameFoldedUnit(a.front(), text.front()) && FastStartsText(a, text)) {
        hit = &a;
        break;
      }
    }
    if (!hit) break;
    // The list is tried afresh after each cut: ".exe" and ".lnk" take "setup.exe.lnk" to
    // "setup.exe", then to "setup".
    text = TrimmedView(FromEnd ? text.substr(0, text.size() - hit->size()) : text.substr(hit->size()));
  }
  return text;
}

}  // namespace

TextView AlphaNumSpan(TextView text) { return SpanOfClass(text, IsLetterOrDigit); }

TextView AlphaNumPlusSpan(TextView text) { return SpanOfClass(text, IsLetterOrDigit, true); }

TextView LetterSpan(TextView text) { return SpanOfClass(text, IsLetter); }

TextView WithoutPrefixes(TextView text, TextList prefixes) { return WithoutAffixes<false>(text, prefixes); }

TextView WithoutSuffixes(TextView text, TextList suffixes) { return WithoutAffixes<true>(text, suffixes); }

TextView ViewFrom(TextView text, int32_t pos) {
  const size_t at = pos < 1 ? 0 : static_cast<size_t>(pos - 1);
  return at < text.size() ? text.substr(at) : TextView();
}

void KeepPart(Text& text, TextView part) {
  // An empty part may point outside `text`, so its offset must not be computed.
  if (part.empty()) {
    text.clear();
    return;
  }
  const auto lead = static_cast<size_t>(part.data() - text.data());
  // The tail goes first, so the erase moves only the kept characters.
  text.resize(lead + part.size());
  text.erase(0, lead);
}

#pragma once
// Cutting a text into parts at a separator, picking one part, taking the text
// after or before the n-th separator, and joining lists back into a text.
// Separators and markers are compared ignoring case.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// A text without any separator yields no part at all.
TStringList SplitText(char16_t sep, TextView text, bool skipBlank, bool trimSeparators, int32_t maxCount);
// The same parts as views of `text`, in `parts` (emptied first, its room kept).
void SplitTextViews(char16_t sep, TextView text, bool skipBlank, bool trimSeparators, int32_t maxCount,
                    std::vector<TextView>& parts);
// `index` is 0-based.
Text GetSplitPart(char16_t sep, TextView text, int32_t index);
void SplitTextInto(char16_t sep, TextView text, bool skipBlank, bool trimParts, TStringList& dest);
Text JoinStrings(TextView separator, TextList list, int32_t maxCount);
// The parts one after the other, in one allocation.
Text ConcatTexts(std::initializer_list<TextView> parts);
void AddWordsAndPairs(TStringList& dest, TextList words, bool addPairs);

Text GetTextAfterNth(TextView sep, TextView text, int32_t n);
Text GetTextAfterNthSep(TextView text, TextView sep, int32_t sepLen, int32_t skip);
Text GetTextUpToNthSep(TextView text, TextView sep, int32_t extra, int32_t skip);
Text CutAtFirstOfAny(TextView text, TextList markers);
Text GetXmlTagText(TextView xml, TextView tag);
Text GetShortestEntry(TextList list, int32_t minLen);

#pragma once
// Case-insensitive text tests (through GLOB_LowerCaseTable) and pattern lists.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

bool FastSameText(TextView a, TextView b);
bool FastSameTextFrom(TextView a, TextView b, int32_t pos);
bool FastSameTextAny(TextView text, TextList subs);
bool FastSameTextAny(TextView text, std::span<const TextView> subs);
// Whether `n` code units of `a` and `b` fold alike.
bool FastSameFoldedStretch(const char16_t* a, const char16_t* b, size_t n);
// Inline, as most of their many calls are turned down by the unit at the edge.
__attribute__((always_inline)) inline bool FastStartsText(TextView sub, TextView text) {
  return !sub.empty() && sub.size() <= text.size() && SameFoldedUnit(sub.front(), text.front()) &&
         FastSameFoldedStretch(sub.data(), text.data(), sub.size());
}
__attribute__((always_inline)) inline bool FastEndsText(TextView sub, TextView text) {
  return !sub.empty() && sub.size() <= text.size() && SameFoldedUnit(sub.back(), text.back()) &&
         FastSameFoldedStretch(sub.data(), text.data() + (text.size() - sub.size()), sub.size());
}

// A literal's view, its length known when compiling: turning a literal into a
// view counts its units at run time, which the hot item routines pay on every
// call. Only for literals: a buffer's units all count.
template <size_t N>
__attribute__((always_inline)) inline TextView LiteralView(const char16_t (&literal)[N]) {
  return TextView(literal, N - 1);
}
template <size_t N>
__attribute__((always_inline)) inline bool FastStartsText(const char16_t (&sub)[N], TextView text) {
  return FastStartsText(LiteralView(sub), text);
}
template <size_t N>
__attribute__((always_inline)) inline bool FastEndsText(const char16_t (&sub)[N], TextView text) {
  return FastEndsText(LiteralView(sub), text);
}
bool FastStartsWithAnyText(TextList subs, TextView text);
bool FastEndsWithAnyText(TextList subs, TextView text);
bool FastAnyStartsWithText(TextView sub, TextList subs);
bool FastAnyStartsWithText(TextView sub, std::span<const TextView> subs);
bool FastAnyTextAt(TextView text, int32_t pos, TextList subs);
bool FastAnyTextEndsAt(TextView text, int32_t pos, TextList subs);
bool FastSameOrPrefix(TextView a, TextView b);
bool FastSameOrPrefixAny(TextView text, TextList subs);
bool FastStartsOrEndsWithOther(TextView a, TextView b);

int32_t FastCountChar(char16_t ch, TextView text);
bool FastContainsText(TextView sub, TextView text, int32_t startPos = 1);
bool FastContainsAnyText(TextList subs, TextView text);
int32_t FastPosText(TextView sub, TextView text, int32_t startPos = 1, int32_t skip = 0);
template <size_t N>
inline bool FastContainsText(const char16_t (&sub)[N], TextView text, int32_t startPos = 1) {
  return FastContainsText(LiteralView(sub), text, startPos);
}
template <size_t N>
inline int32_t FastPosText(const char16_t (&sub)[N], TextView text, int32_t startPos = 1, int32_t skip = 0) {
  return FastPosText(LiteralView(sub), text, startPos, skip);
}
template <size_t N>
inline bool FastSameText(const char16_t (&a)[N], TextView b) {
  return FastSameText(LiteralView(a), b);
}
template <size_t N>
inline bool FastSameText(TextView a, const char16_t (&b)[N]) {
  return FastSameText(a, LiteralView(b));
}
// FastPosText without skip, its windows first told apart by the pattern's
// units at 0-based `first` < `second` (for patterns whose ends are common in
// the texts searched).
int32_t FastPosTextByUnits(TextView sub, TextView text, int32_t startPos, size_t first, size_t second);
int32_t FastLastPosText(TextView sub, TextView text, int32_t minPos = 1);
bool FastContainsWord(TextView word, TextView text);

TStringList PatternListFromPipeText(TextView text);
TStringList PatternListFromArray(TextList a);
TStringList PatternListFromTwoArrays(TextList a, TextList b);
TStringList PatternListFromThreeArrays(TextList a, TextList b, TextList c);
void ReducePatternList(TStringList& list);
// The places in `folded` of the texts ReducePatternList keeps of them, in the order it holds them.
std::vector<uint32_t> ReducedPatternPlaces(std::span<const TextView> folded);

// The searches without the wide SSE2 steps, the only ones of builds without
// SSE2: here so that the tests of every build cover them too.
namespace narrow {
int32_t FastPosText(TextView sub, TextView text, int32_t startPos = 1, int32_t skip = 0);
}  // namespace narrow

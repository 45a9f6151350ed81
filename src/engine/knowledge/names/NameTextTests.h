#pragma once
// Small text tests that the name, publisher and package-name rules share.
// Positions are 1-based; a position outside the text holds no character.
#include <cstdint>

#include "foundation/containers/FastStringTree.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/Text.h"

// A digit of the name rules: 0-9 or any Unicode number character.
inline bool IsNameDigit(char16_t c) { return IsNumberChar(c); }
inline bool IsNameLetterOrDigit(char16_t c) { return IsLetter(c) || IsNumberChar(c); }
inline bool IsBlank(char16_t c) { return c != 0 && IsWhiteSpace(c); }
// A separator of the package-name rules: anything but a letter or a decimal digit.
inline bool IsPackageSeparator(char16_t c) { return c != 0 && !IsLetterOrDigit(c); }

// The answer of one group of ordered rules: the first rule that decides ends the chain.
enum class TRuleVerdict { Reject, Accept, Open };
inline TRuleVerdict AcceptIf(bool accepted) { return accepted ? TRuleVerdict::Accept : TRuleVerdict::Reject; }

// Whether a set that may not exist yet holds `text`.
inline bool TreeHolds(const TFastStringTree* tree, TextView text) { return tree && tree->Exists(text); }

// Whether `c` is one of the code units of `set` (exact code units). Inline:
// the rules ask it of a few literal units, which then become plain compares.
inline bool IsCharOf(char16_t c, TextView set) {
  if (c == 0) return false;
  for (const char16_t u : set)
    if (u == c) return true;
  return false;
}
// Whether `sub` stands at 1-based `pos` of `text`, ignoring case.
bool TextAt(TextView text, int32_t pos, TextView sub);
bool AnyTextAt(TextView text, int32_t pos, TextList subs);
bool ContainsBlank(TextView text);
int32_t CountBlanks(TextView text);

// Ends with "(" digit ")" or "(" digit digit ")".
bool EndsWithDigitsInParentheses(TextView text);
// A digit, one of ". -_" and a digit at positions 1-3, 2-4 or 3-5.
bool StartsWithDigitSeparatorDigit(TextView text);
// "ver" followed by a digit at the start, or a short text ending in "file".
bool IsVersionOrFileStub(TextView text);
// After a "$", "%", "/" or "\" at `pos`: a system word (user, win, prog...).
bool SystemWordFollows(TextView text, int32_t pos);
// A text made of one half twice, ignoring case: with H the half length, the H
// code units after the first H (all of them with `wholeRest`), or those from
// H + 2 on, equal the first H.
bool IsDoubledText(TextView text, bool wholeRest);

// Cuts `text` before the first occurrence of `marker` (ignoring case) and trims;
// unchanged when `marker` does not occur.
Text CutAt(TextView text, TextView marker);
// `text` with the first occurrence of `oldText` (ignoring case) replaced.
Text ReplaceFirstText(TextView text, TextView oldText, TextView newText);
// Exact rounding of num / den to the nearest integer, halves to the even neighbour.
int32_t RoundHalfEven(int64_t num, int64_t den);

// The portable-apps platform's own name: never a program's name, always a publisher.
inline constexpr char16_t kPortableAppsPlatformName[] = u"PortableApps.com";

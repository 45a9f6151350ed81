#pragma once
// Reducing a text to the characters that matter, stripping characters and known
// words from its ends, replacing characters, adjusting case and testing what a
// text is made of. Every routine is pure; positions are 1-based.
#include <cstdint>

#include "foundation/text/CharClass.h"
#include "foundation/text/Text.h"

class TFoldedUnitSet;

// Without leading and trailing code units of U+0020 or below (U+00A0 stays).
Text Trim(TextView text);
// The part of `text` that Trim keeps, without a copy. Most texts have nothing
// to trim, which is told inline; the others go to TrimmedEndsView.
TextView TrimmedEndsView(TextView text);
inline TextView TrimmedView(TextView text) {
  if (!text.empty() && text.front() > 0x20 && text.back() > 0x20) return text;
  return TrimmedEndsView(text);
}

// The part of `text` without what is not of the class at its end and, unless
// `keepStart`, at its start; with `plusStops` a "+" ends the strip from the end
// as a member would. The Trim family below copies it.
template <typename InClass>
TextView TrimToClassView(TextView text, bool keepStart, bool plusStops, InClass inClass) {
  size_t first = 0;
  if (!keepStart) {
    while (first < text.size() && !inClass(text[first])) ++first;
  }
  size_t last = text.size();
  while (last > first && !inClass(text[last - 1]) && !(plusStops && text[last - 1] == u'+')) --last;
  return text.substr(first, last - first);
}

// Views of what TrimToAlphaNum, TrimToAlphaNumPlus and TrimToLetters keep
// (keepStart false), and of what RemovePrefixes and RemoveSuffixes keep. A text
// with a plain letter (or digit) at both ends, the usual one, is told inline;
// the others are stripped out of line.
TextView StrippedToAlphaNum(TextView text);
TextView StrippedToAlphaNumPlus(TextView text);
TextView StrippedToLetters(TextView text);
inline TextView AlphaNumSpan(TextView text) {
  if (!text.empty() && IsAsciiLetterOrDigit(text.front()) && IsAsciiLetterOrDigit(text.back())) return text;
  return StrippedToAlphaNum(text);
}
inline TextView AlphaNumPlusSpan(TextView text) {
  if (!text.empty() && IsAsciiLetterOrDigit(text.front()) && IsAsciiLetterOrDigit(text.back())) return text;
  return StrippedToAlphaNumPlus(text);
}
inline TextView LetterSpan(TextView text) {
  if (!text.empty() && IsAsciiLetter(text.front()) && IsAsciiLetter(text.back())) return text;
  return StrippedToLetters(text);
}
TextView WithoutPrefixes(TextView text, TextList prefixes);
TextView WithoutSuffixes(TextView text, TextList suffixes);

// The text from 1-based `pos` on, empty past the end.
TextView ViewFrom(TextView text, int32_t pos);
// The part of `text` that Copy(text, pos, count) copies, without the copy.
TextView CopyView(TextView text, int32_t pos, int32_t count);
// Shrinks `text` to `part`, a view into it (or empty), without a copy.
void KeepPart(Text& text, TextView part);

// Keep family: the code units of the kept set, in order.
Text KeepUpperCaseLetters(TextView text);
Text KeepLettersAndDigits(TextView text);
// The same written over `out`, whose room is kept; `text` must not view it.
void KeepLettersAndDigitsInto(TextView text, Text& out);
Text KeepLettersAndPlus(TextView text);
Text KeepAlphaNumAndPlus(TextView text);
// The same written over `out`, whose room is kept; `text` must not view it.
void KeepAlphaNumAndPlusInto(TextView text, Text& out);
Text KeepLettersPlusAndSpaces(TextView text);
Text KeepLetters(TextView text);

// Replace family: every code unit outside the kept set becomes `ch`.
Text ReplaceNonLettersDigitsPlusDot(TextView text, char16_t ch);
// The same written over `out`, whose room is kept; `text` must not view it.
void ReplaceNonLettersDigitsPlusDotInto(TextView text, char16_t ch, Text& out);
Text ReplaceNonLettersDigitsPlusMinus(TextView text, char16_t ch);
// The same written over `out`, whose room is kept; `text` must not view it.
void ReplaceNonLettersDigitsPlusMinusInto(TextView text, char16_t ch, Text& out);
Text ReplaceNonLettersPlus(TextView text, char16_t ch);
Text ReplaceNonLettersPlusDot(TextView text, char16_t ch);
// The same written over `out`, whose room is kept; `text` must not view it.
void ReplaceNonLettersPlusDotInto(TextView text, char16_t ch, Text& out);

// Trim family: code units outside a class stripped from the end and, unless
// `keepStart`, from the start.
Text TrimToAlphaNumPlus(TextView text, bool keepStart);
Text TrimToLettersPlus(TextView text, bool keepStart);
Text TrimToLetters(TextView text, bool keepStart);
Text TrimToAlphaNum(TextView text, bool keepStart);
Text TrimToDigits(TextView text, bool keepStart);

Text TrimCharsFromEnds(TextView text, TextView chars, bool keepStart, bool keepEnd);
// The same, as a view into `text`.
TextView TrimmedCharsFromEnds(TextView text, TextView chars, bool keepStart, bool keepEnd);
// The same with a set built once, for callers that trim with one fixed set often.
TextView TrimmedCharsFromEnds(TextView text, const TFoldedUnitSet& chars, bool keepStart, bool keepEnd);
// TrimmedCharsFromEnds(text, u" \\", false, false): the ends of the paths judged item by item.
TextView TrimmedBlanksAndBackslashes(TextView text);
Text TrimCharFromEnds(TextView text, char16_t ch, bool alsoBlanks);
// The same, as a view into `text`.
TextView TrimmedCharFromEnds(TextView text, char16_t ch, bool alsoBlanks);

Text RemovePrefixes(TextView text, TextList prefixes);
Text RemovePrefix(TextView text, TextView prefix);
Text RemoveSuffixes(TextView text, TextList suffixes);
Text RemoveSuffix(TextView text, TextView suffix);
Text InsertSpaceBeforeSuffix(TextView text, TextList suffixes);

Text ReplaceTextIgnoreCase(TextView text, TextView oldText, TextView newText);
// The same written over `out`, which keeps its room; `text` must not view it.
void ReplaceTextIgnoreCaseInto(TextView text, TextView oldText, TextView newText, Text& out);
Text ReplaceAnyText(TextView text, TextList patterns, TextView newText);
// Each code unit of `chars` is one character to replace.
Text ReplaceCharsOf(TextView text, TextView chars, char16_t newChar);
Text XmlUnescape(TextView text);
Text StripBitnessNumbers(TextView text);
// The same as a view: `text` itself when it holds no such number, else `scratch` made so.
TextView StripBitnessNumbersView(TextView text, Text& scratch);

Text UpperCaseFirstChar(TextView text);
Text CapitalizeWords(TextView text);
Text ApplyCaseFromArray(TextView text, TextList names);

Text GetFirstWord(TextView text);
// GetFirstWord as a view into `text`.
TextView FirstWordView(TextView text);
Text GetFirstWords(TextView text, int32_t count);
Text GetLastWord(TextView text);

bool IsAllLettersOrDigits(TextView text);
bool IsAllDigits(TextView text);
bool IsHexString(TextView text, bool allowSpaces);
bool LooksLikeHexId(TextView text);

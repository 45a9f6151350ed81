#pragma once
// Case-insensitive search for the path patterns of the item routines, most of
// which hold a colon, a backslash or a bracket: units without case, so the text
// is walked at that unit's occurrences only (eight at a time where the build
// can) and the rest of the pattern is compared there. Same answers as FastPosText. Pure
// functions over constant patterns, safe across threads.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/Text.h"
#include "foundation/text/UnitScan.h"

// Units without case onto which no other unit folds: the search compares them
// exactly. The colon comes first as it is the rarest in paths.
inline constexpr TextView kAnchorUnits = u":\\{}()_%,.";

// A pattern and its anchor: its first colon, else its first unit of the other
// anchor units, else none (the plain folded search is used).
struct TUnitPattern {
  TextView text;
  size_t anchor;

  constexpr TUnitPattern(TextView pattern) : text(pattern), anchor(AnchorIn(pattern)) {}
  // A literal's anchor is found as the program is built.
  template <size_t N>
  consteval TUnitPattern(const char16_t (&pattern)[N]) : TUnitPattern(TextView(pattern, N - 1)) {}

 private:
  static constexpr size_t AnchorIn(TextView pattern) {
    const size_t colon = pattern.find(u':');
    return colon != TextView::npos ? colon : pattern.find_first_of(kAnchorUnits);
  }
};

// 0-based position of the first `unit` at or after 0-based `from`, npos when none.
size_t NextUnit(TextView text, char16_t unit, size_t from = 0);

// Calls `visit(at)` for each 0-based `at` that holds `unit`, in order: one walk
// over the text instead of a search from each occurrence. `visit` may rewrite
// units before `at`, never the ones after it.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachUnit(TextView text, char16_t unit, Visit visit) {
  UnitScan::FirstWhere(TUnitSet<1>({unit}), text, 0, [&](size_t at) {
    visit(at);
    return false;
  });
}

// 1-based position of the first `pattern` in `text` at or after 1-based `from`, 0
// when none, compared as FastPosText compares.
int32_t PosByUnit(const TUnitPattern& pattern, TextView text, int32_t from = 1);

// Whether `pattern` stands at 0-based `start` of `text`, its anchor unit known to be there.
bool PatternAt(const TUnitPattern& pattern, TextView text, size_t start);

// Whether every pattern is anchored on a unit of `anchors`, as ContainsAnyByUnits needs.
template <size_t N>
consteval bool AnchoredOn(std::span<const TUnitPattern> patterns, const TUnitSet<N>& anchors) {
  for (const TUnitPattern& pattern : patterns)
    if (pattern.anchor == TextView::npos || !anchors.Names(pattern.text[pattern.anchor])) return false;
  return true;
}

// Whether `text` holds any of `patterns` (each anchored on a unit of `anchors`),
// compared as FastPosText compares: one walk over the text's anchor units
// stands in for a search of the whole text per pattern, and a pattern is
// compared only where the unit after the anchor folds as its own.
template <size_t N>
bool ContainsAnyByUnits(std::span<const TUnitPattern> patterns, const TUnitSet<N>& anchors, TextView text) {
  // The units after the anchors, by their low five bits: most anchors of a
  // text are followed by none of them, and no pattern is looked at there.
  uint32_t nextUnits = 0;
  for (const TUnitPattern& pattern : patterns)
    nextUnits |= pattern.anchor + 1 < pattern.text.size() ? 1u << (FoldLower(pattern.text[pattern.anchor + 1]) & 31u)
                                                          : ~0u;
  return UnitScan::FirstWhere(anchors, text, 0, [&](size_t at) {
           const char16_t next = at + 1 < text.size() ? FoldLower(text[at + 1]) : char16_t{0};
           if ((nextUnits >> (next & 31u) & 1u) == 0) return false;
           for (const TUnitPattern& pattern : patterns) {
             const size_t anchor = pattern.anchor;
             if (pattern.text[anchor] != text[at] || at < anchor) continue;
             if (anchor + 1 < pattern.text.size() && (at + 1 == text.size() || FoldLower(pattern.text[anchor + 1]) != next))
               continue;
             if (PatternAt(pattern, text, at - anchor)) return true;
           }
           return false;
         }) != TextView::npos;
}

// The folded tests for a literal, whose length is known as the program is built
// instead of walked to at each call.
template <size_t N>
bool StartsWithLiteral(const char16_t (&word)[N], TextView text) {
  return FastStartsText(TextView(word, N - 1), text);
}
template <size_t N>
bool EndsWithLiteral(const char16_t (&word)[N], TextView text) {
  return FastEndsText(TextView(word, N - 1), text);
}
template <size_t N>
int32_t PosOfLiteral(const char16_t (&word)[N], TextView text, int32_t from = 1) {
  return FastPosText(TextView(word, N - 1), text, from);
}
template <size_t N>
bool ContainsLiteral(const char16_t (&word)[N], TextView text) {
  return FastPosText(TextView(word, N - 1), text) > 0;
}

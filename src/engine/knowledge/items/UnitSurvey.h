#pragma once
// TUnitSurvey: which of the separators that the path routines search for a
// text holds, found in one pass. A pattern anchored on a unit the text lacks
// cannot occur in it (anchor units match only themselves), and cutting the text
// adds none: a routine that only cuts a text surveys it once instead of
// searching it each time. Lives for one call: not shared across threads.
#include <cstdint>
#include <iterator>

#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/text/Text.h"

class TUnitSurvey {
 public:
  explicit TUnitSurvey(TextView text);

  // For a unit put into the text after the survey.
  void Add(char16_t unit) { FPresent |= Bit(unit); }
  // PosByUnit, or 0 at once when the pattern's anchor unit is known absent.
  int32_t Pos(const TUnitPattern& pattern, TextView text, int32_t from = 1) const {
    if (pattern.anchor != TextView::npos) {
      const uint32_t bit = Bit(pattern.text[pattern.anchor]);
      if (bit != 0 && (FPresent & bit) == 0) return 0;
    }
    return PosByUnit(pattern, text, from);
  }

  static constexpr char16_t kSurveyed[] = {u':', u'(', u')', u'{', u'}', u'.', u','};

 private:
  // The unit's bit, 0 for a unit not surveyed (always searched for).
  static constexpr uint32_t Bit(char16_t unit) {
    for (size_t k = 0; k < std::size(kSurveyed); ++k)
      if (kSurveyed[k] == unit) return uint32_t{1} << k;
    return 0;
  }

  uint32_t FPresent = 0;
};

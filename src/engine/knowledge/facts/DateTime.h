#pragma once
// A point in time as the engine stores it: days since 30 December 1899, the
// fraction giving the time of day. Negative values mark "not read yet".
#include <cmath>
#include <cstdint>

#include "platform/Clock.h"

using TDateTime = double;

// The date at midnight; false for a day that is not in the calendar (years 1 to 9999).
inline bool TryEncodeDate(int32_t year, int32_t month, int32_t day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int32_t kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  date = static_cast<TDateTime>(platform::DayNumberOfDate(year, month, day));
  return true;
}

// Whole days between two points in time, however they are ordered.
inline int64_t DaysBetween(TDateTime a, TDateTime b) {
  // A hair of tolerance, so that two times a whole number of days apart count as such.
  return static_cast<int64_t>(std::floor(std::fabs(a - b) + 1e-9));
}

// The calendar day of a point in time (its time of day ignored).
inline void DecodeDate(TDateTime date, int32_t& year, int32_t& month, int32_t& day) {
  // Counted in eras of 400 years from 1 March of year 0, as DayNumberOfDate counts.
  constexpr int64_t kDaysFrom0000To1899_12_30 = 693899;
  const int64_t days = static_cast<int64_t>(std::floor(date + 1e-9)) + kDaysFrom0000To1899_12_30;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int32_t>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

#pragma once
#include <cstdint>

namespace platform {

// Days from 30 December 1899 to the given day of the proleptic Gregorian
// calendar (the classic date-time's day number); the date is not checked.
constexpr int64_t DayNumberOfDate(int64_t year, int64_t month, int64_t day) {
  // Counted from 1 March, so February's length ends each counted year.
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr int64_t kDaysFrom0000To1899_12_30 = 693899;
  return era * 146097 + dayOfEra - kDaysFrom0000To1899_12_30;
}

// Implementations are safe across threads.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t TickCount64() = 0;  // milliseconds since start-up
  virtual void Sleep(uint32_t milliseconds) = 0;
  // The local date and time: days since 30 December 1899, the fraction the time of day.
  virtual double LocalNow() = 0;
  // A file time (100 ns steps since 1601-01-01 UTC) as a local date and time
  // in the same days; false for a time the system cannot convert.
  virtual bool FileTimeToLocal(uint64_t fileTime, double& local) = 0;
};

// File times from 1601 to the classic date-time's day 0.
inline constexpr double kFileTimeUnitsPerDay = 864000000000.0;
inline constexpr double kDaysFrom1601To1899 = 109205.0;
// Windows converts file times below this bound only.
inline constexpr uint64_t kLargestFileTime = 0x7FFFFFFFFFFFFFFFull;

}  // namespace platform

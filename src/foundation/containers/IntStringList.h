#pragma once
// Texts mapped to signed 64-bit counters: adders that create or increase a
// counter, deletions by value, top-N lists, averages and a simple file format.
// With lower-case keys, every key is first lower-cased in its ASCII letters.
#include <cstdint>
#include <map>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TIntStringList {
 public:
  explicit TIntStringList(bool useLowerCaseKeys) : FLowerCase(useLowerCaseKeys) {}

  // The number of keys as last counted: IncValue, DecValue and SetNewValue leave it as it was.
  int64_t Count() const { return FItemCount; }
  // The map itself, in key order.
  const std::map<Text, int64_t>& Data() const { return FData; }

  int64_t GetValue(TextView key, int64_t returnValIfNotFound) const;
  void Clear();
  void Add(TextView key, int64_t value);
  void AddIntStrings(const TIntStringList& source);
  // Existing key: value + incBy, stored and returned. New key: 1 stored, 0 returned.
  int64_t AddIncByExists(TextView key, int64_t incBy);
  // Existing key: value + 1, stored and returned. New key: defVal, stored and returned.
  int64_t AddIncIfExists(TextView key, int64_t defVal);
  // Existing key: value + incBy, stored and returned. New key: incBy stored, 0 returned.
  int64_t AddIncByExistsEx(TextView key, int64_t incBy);
  // Existing key: the changed value, stored and returned; absent key: -1, nothing changes.
  int64_t IncValue(TextView key, int64_t incBy);
  int64_t DecValue(TextView key, int64_t decBy);
  void SetNewValue(TextView key, int64_t newValue);
  bool SelfTest();

  void DeleteLinesUnderValue(int64_t minValue);
  // Removes the keys of the smallest value, all ties at once, until at most
  // `maxNumberOfRows` are left (or the smallest value is negative).
  void TrimUntilSize(int64_t maxNumberOfRows);
  void Delete(TextView key);
  // Removes every key that contains `key` (case-sensitive).
  void DeleteMatchingLines(TextView key);

  // `result` is cleared, then receives up to `count` of the highest values
  // that are at least `minValue`: "value : key" with `includeValues`, else the
  // key. Values count as 32-bit: one outside that range counts as 0.
  void GetTopLines(int32_t count, TStringList& result, bool includeValues, int32_t minValue) const;
  // The keys of GetTopLines(count, ..., false, 1), each followed by ",". With a
  // positive `autoLineFeed`, a line break follows each run of items once it is
  // longer than that many code units.
  Text GetTopLinesAsList(int32_t count, bool singleQuoteItems, int64_t autoLineFeed) const;
  Text GetTopKey() const { return GetMaxValueKey(); }

  // "value : key" lines sorted by value, highest first, with `saveIntValues`;
  // otherwise the keys in the string list's order. UTF-8 with a byte-order
  // mark. Errors are swallowed.
  void SaveToFile(TextView fileName, bool saveIntValues) const;
  // Every line, unchanged, a key with `defValue`.
  void LoadFromFile(TextView fileName, int64_t defValue);
  // Lines "value : key", as SaveToFile writes them.
  void LoadFromFileEx(TextView fileName);
  // The keys of GetTopLines(count, ..., false, 1) in the ANSI code page; a
  // write error throws std::runtime_error.
  void SaveTopValuesToFile(TextView fileName, int32_t count) const;

  // Every value divided by `divBy`, truncating toward zero; nothing for 0 or 1.
  void AllValues_Div(int64_t divBy);
  bool Exists(TextView key) const;
  // Among equal values the first in key order; "" for an empty map.
  Text GetMaxValueKey() const;
  Text GetMinValueKey() const;
  // -1 for an empty map.
  int64_t GetMaxValue() const;
  int64_t GetMinValue() const;
  // 0 for an empty map.
  float GetAverageValue();

  // Appends one line per key: the key, or "key : value". Without
  // `includeDuplicates` the lines pass through a sorted, case-insensitive
  // list without duplicates; with it they keep the map's order.
  void AsStringList(TStringList& dest, bool includeValues, bool includeDuplicates) const;
  // key + glue1 + value + glue2 for every key; with an empty glue2, key + glue1.
  Text AsString(TextView glue1, TextView glue2) const;
  Text AsStringNoCounts(TextView glue) const;

 private:
  Text KeyOf(TextView key) const;
  void Recount() { FItemCount = static_cast<int64_t>(FData.size()); }

  int64_t FItemCount = 0;
  bool FLowerCase;
  std::map<Text, int64_t> FData;
};

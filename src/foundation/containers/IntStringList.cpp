/*
 * Keeps a map from text to a 64-bit number in key order, and counts, trims, ranks, saves and loads
 * on top of it. Every key given passes through KeyOf first, so stores and look-ups agree on letter
 * case. The number of keys is held beside the map and brought up to date by Recount, which
 * TrimUntilSize relies on to end its loop. GetTopLines does the ranking for GetTopLinesAsList and
 * SaveTopValuesToFile, while the highest and lowest values come from a walk over the whole map.
 */
#include "foundation/containers/IntStringList.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "foundation/runtime/AssertUnit.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kSeparator = u" : ";

struct TopLine {
  Text key;
  int32_t value;  // as the line's text reads back: 32-bit, else 0
};

}  // namespace

Text TIntStringList::KeyOf(TextView key) const {
  Text k(key);
  // Only A to Z move, by 32 to their lower-case code: "ÀB" becomes "Àb". Without the flag the key
  // is used exactly as given.
  if (FLowerCase)
    for (char16_t& c : k)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return k;
}

int64_t TIntStringList::GetValue(TextView key, int64_t returnValIfNotFound) const {
  const auto it = FData.find(KeyOf(key));
  return it == FData.end() ? returnValIfNotFound : it->second;
}

void TIntStringList::Clear() {
  FData.clear();
  Recount();
}

void TIntStringList::Add(TextView key, int64_t value) {
  FData[KeyOf(key)] = value;
  Recount();
}

void TIntStringList::AddIntStrings(const TIntStringList& source) {
  // The source may keep upper case where this list does not, so its keys are folded again. When
  // two of them fold to one, the later in key order wins, and a value already here is replaced.
  for (const auto& [key, value] : source.FData) FData[KeyOf(key)] = value;
  Recount();
}

int64_t TIntStringList::AddIncByExists(TextView key, int64_t incBy) {
  // try_emplace inserts only when the key is absent and otherwise leaves the value alone, so one
  // search serves both cases and `added` tells which it was.
  auto [it, added] = FData.try_emplace(KeyOf(key), 1);
  Recount();
  if (added) return 0;
  return it->second += incBy;
}

int64_t TIntStringList::AddIncIfExists(TextView key, int64_t defVal) {
  auto [it, added] = FData.try_emplace(KeyOf(key), defVal);
  Recount();
  if (added) return defVal;
  return it->second += 1;
}

int64_t TIntStringList::AddIncByExistsEx(TextView key, int64_t incBy) {
  auto [it, added] = FData.try_emplace(KeyOf(key), incBy);
  Recount();
  if (added) return 0;
  return it->second += incBy;
}

int64_t TIntStringList::IncValue(TextView key, int64_t incBy) {
  const auto it = FData.find(KeyOf(key));
  // No Recount here: an absent key is not created, so the number of keys cannot change.
  return it == FData.end() ? -1 : it->second += incBy;
}

int64_t TIntStringList::DecValue(TextView key, int64_t decBy) {
  const auto it = FData.find(KeyOf(key));
  return it == FData.end() ? -1 : it->second -= decBy;
}

void TIntStringList::SetNewValue(TextView key, int64_t newValue) { FData[KeyOf(key)] = newValue; }

bool TIntStringList::SelfTest() {
  AssertEx(false, u"Disabled SelfTest called! TIntStringList");
  return false;
}

void TIntStringList::DeleteLinesUnderValue(int64_t minValue) {
  std::erase_if(FData, [minValue](const auto& entry) { return entry.second < minValue; });
  Recount();
}

void TIntStringList::TrimUntilSize(int64_t maxNumberOfRows) {
  // Values 1, 1, 2 and 5 with room for 3: the first pass removes both ones, which leaves two keys,
  // fewer than asked for.
  while (FItemCount > maxNumberOfRows) {
    const int64_t smallest = GetMinValue();
    // An emptied map also gives -1 here, so a negative limit ends the loop instead of spinning.
    if (smallest < 0) break;
    // Below smallest + 1, without the overflow of that sum at the top of the range.
    std::erase_if(FData, [smallest](const auto& entry) { return entry.second <= smallest; });
    Recount();
  }
  Recount();
}

void TIntStringList::Delete(TextView key) {
  FData.erase(KeyOf(key));
  Recount();
}

void TIntStringList::DeleteMatchingLines(TextView key) {
  const Text k = KeyOf(key);
  // An empty text is found in every key, so without this test it would delete the whole list.
  if (!k.empty()) std::erase_if(FData, [&k](const auto& entry) { return entry.first.find(k) != Text::npos; });
  Recount();
}

void TIntStringList::GetTopLines(int32_t count, TStringList& result, bool includeValues, int32_t minValue) const {
  result.Clear();
  // Each key becomes the line "key : value" and is read back from it, so a
  // key holding " : " is cut there and a value beyond 32 bits reads as 0.
  std::vector<TopLine> lines;
  for (const auto& [key, value] : FData) {
    // With key "a : b" and value 7 the line is "a : b : 7": the cut falls after "a", and the rest,
    // "b : 7", is no number and reads as 0.
    const Text line = key + kSeparator + IntToStr(value);
    const size_t cut = line.find(kSeparator);
    lines.push_back({line.substr(0, cut), StrToIntDef(TextView(line).substr(cut + kSeparator.size()), 0)});
  }
  // Stable, so equal values stay in the map's key order.
  std::stable_sort(lines.begin(), lines.end(), [](const TopLine& a, const TopLine& b) { return a.value > b.value; });
  // A negative count must become 0 before the cast, which would turn it into a huge number.
  const size_t take = count <= 0 ? 0 : std::min(lines.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < take; ++i) {
    if (lines[i].value < minValue) continue;
    result.Add(includeValues ? IntToStr(lines[i].value) + kSeparator + lines[i].key : lines[i].key);
  }
}

Text TIntStringList::GetTopLinesAsList(int32_t count, bool singleQuoteItems, int64_t autoLineFeed) const {
  TStringList keys;
  // The minimum of 1 leaves out keys whose value is zero, negative or read back as 0.
  GetTopLines(count, keys, false, 1);
  Text result, line;
  for (const Text& key : keys) {
    Text item = key;
    if (singleQuoteItems) {
      Text quoted = u"'";
      for (char16_t c : item) quoted += c == u'\'' ? Text(u"'''") : Text(1, c);
      item = quoted + u"'";
    }
    line += item + u",";
    // With a limit of 5 and keys "abc", "de", "f", the line "abc," has 4 units and goes on;
    // "abc,de," has 7 and is broken; "f," stays as the unbroken rest.
    if (autoLineFeed > 0 && static_cast<int64_t>(line.size()) > autoLineFeed) {
      result += line + u"\r\n";
      line.clear();
    }
  }
  return result + line;
}

void TIntStringList::SaveToFile(TextView fileName, bool saveIntValues) const {
  TStringList lines;
  if (saveIntValues) {
    // A map cannot be reordered by value, so its entries are copied out. Here the full 64-bit
    // values are compared and written.
    std::vector<std::pair<Text, int64_t>> byValue(FData.begin(), FData.end());
    std::stable_sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [key, value] : byValue) lines.Add(IntToStr(value) + kSeparator + key);
  } else {
    lines.SetSorted(true);
    for (const auto& entry : FData) lines.Add(entry.first);
  }
  lines.SaveToFile(fileName, TTextEncoding::Utf8Bom);  // a failed write is ignored
}

void TIntStringList::LoadFromFile(TextView fileName, int64_t defValue) {
  // Cleared before the file is read, so a failed load leaves an empty list, not the former one.
  Clear();
  TStringList lines;
  if (!lines.LoadFromFile(fileName)) return;
  for (const Text& line : lines) FData[KeyOf(line)] = defValue;
  Recount();
}

void TIntStringList::LoadFromFileEx(TextView fileName) {
  Clear();
  TStringList lines;
  if (!lines.LoadFromFile(fileName)) return;
  for (const Text& line : lines) {
    // The first colon splits, so a key may hold others: "5 : a:b" gives key "a:b" with value 5. A
    // line without a colon becomes a key with value 0.
    const size_t colon = line.find(u':');
    if (colon == Text::npos) {
      FData[KeyOf(Trim(line))] = 0;
    } else {
      const TextView view(line);
      FData[KeyOf(Trim(view.substr(colon + 1)))] = StrToIntDef(Trim(view.substr(0, colon)), 0);
    }
  }
  Recount();
}

void TIntStringList::SaveTopValuesToFile(TextView fileName, int32_t count) const {
  TStringList keys;
  GetTopLines(count, keys, false, 1);
  if (!keys.SaveToFile(fileName, TTextEncoding::Ansi))
    throw std::runtime_error("TIntStringList.SaveTopValuesToFile: the file cannot be written");
}

void TIntStringList::AllValues_Div(int64_t divBy) {
  if (divBy == 0 || divBy == 1) return;
  for (auto& entry : FData) entry.second /= divBy;
}

bool TIntStringList::Exists(TextView key) const { return FData.count(KeyOf(key)) != 0; }

Text TIntStringList::GetMaxValueKey() const {
  const auto it = std::max_element(FData.begin(), FData.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return it == FData.end() ? Text() : it->first;
}

Text TIntStringList::GetMinValueKey() const {
  const auto it = std::min_element(FData.begin(), FData.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return it == FData.end() ? Text() : it->first;
}

// The key comes from the map itself, so `at` always finds it; the empty map is answered before.
int64_t TIntStringList::GetMaxValue() const { return FData.empty() ? -1 : FData.at(GetMaxValueKey()); }

int64_t TIntStringList::GetMinValue() const { return FData.empty() ? -1 : FData.at(GetMinValueKey()); }

float TIntStringList::GetAverageValue() {
  Recount();
  if (FData.empty()) return 0.0f;
  int64_t sum = 0;
  // Summed as integers and converted once at the end, so rounding to float does not build up from
  // entry to entry.
  for (const auto& entry : FData) sum += entry.second;
  return static_cast<float>(sum) / static_cast<float>(FData.size());
}

void TIntStringList::AsStringList(TStringList& dest, bool includeValues, bool includeDuplicates) const {
  // Sorting and dropping of duplicates are set on a list of its own, so the settings and earlier
  // lines of `dest` are not touched.
  TStringList work;
  if (!includeDuplicates) {
    work.SetSorted(true);
    work.SetDuplicates(TDuplicates::dupIgnore);
  }
  for (const auto& [key, value] : FData) work.Add(includeValues ? key + kSeparator + IntToStr(value) : key);
  dest.AddStrings(work);
}

Text TIntStringList::AsString(TextView glue1, TextView glue2) const {
  Text result;
  // The glue also follows the last entry: "=" and ";" give "a=1;b=2;".
  for (const auto& [key, value] : FData) {
    result += key;
    result += glue1;
    if (!glue2.empty()) {
      result += IntToStr(value);
      result += glue2;
    }
  }
  return result;
}

Text TIntStringList::AsStringNoCounts(TextView glue) const {
  Text result;
  for (const auto& entry : FData) {
    result += entry.first;
    result += glue;
  }
  return result;
}

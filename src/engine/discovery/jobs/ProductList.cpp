#include "engine/discovery/jobs/ProductList.h"

#include <array>

#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/JobFiles.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameNoVersion.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "foundation/containers/StringList.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/Utf16Bytes.h"

namespace {

constexpr std::array<TextView, 5> kColumns = {u"InstallDate", u"InstallLocation", u"Name", u"Vendor", u"Version"};
bool IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The start of each column in the header line; empty when the line is no header.
std::vector<size_t> ColumnOffsets(TextView header) {
  std::vector<size_t> offsets;
  size_t from = 0;
  for (TextView column : kColumns) {
    size_t at = header.find(column, from);
    // A column name stands alone ("Name", not the "Name" inside another word).
    while (at != TextView::npos && at + column.size() < header.size() && header[at + column.size()] != u' ')
      at = header.find(column, at + 1);
    if (at == TextView::npos) return {};
    offsets.push_back(at);
    from = at + column.size();
  }
  return offsets;
}

TProductListEntry SplitByColumns(TextView line, const std::vector<size_t>& offsets) {
  std::array<Text, 5> fields;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const size_t start = offsets[i];
    if (start >= line.size()) break;
    const size_t end = i + 1 < offsets.size() ? std::min(offsets[i + 1], line.size()) : line.size();
    fields[i] = Trim(line.substr(start, end - start));
  }
  return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

// Fields told apart by tabs and runs of three or more blanks, as when no
// header says where they are. One pass: a long run of blanks costs no more than its length.
bool SplitByBlankRuns(TextView line, TProductListEntry& entry) {
  std::vector<Text> parts;
  size_t start = 0;
  for (size_t i = 0; i <= line.size();) {
    size_t blanks = 0;
    while (i + blanks < line.size() && line[i + blanks] == u' ') ++blanks;
    const bool separator = i == line.size() || line[i] == u'\t' || blanks >= 3;
    if (!separator) {
      i += blanks ? blanks : 1;
      continue;
    }
    Text part = Trim(line.substr(start, i - start));
    if (!part.empty()) parts.push_back(std::move(part));
    i += blanks ? blanks : 1;
    start = i;
  }
  if (parts.size() == 4) parts.insert(parts.begin() + 1, Text());
  if (parts.size() != 5) return false;
  entry = {parts[0], parts[1], parts[2], parts[3], parts[4]};
  return true;
}

// The header line's column offsets; empty when the list has no header.
std::vector<size_t> HeaderOffsets(const TStringList& lines) {
  for (const Text& line : lines)
    if (Trim(line).starts_with(u"InstallDate")) return ColumnOffsets(line);
  return {};
}

bool IsProductLine(TextView trimmed) { return trimmed.size() > 4 && IsAsciiDigit(trimmed[0]); }

void SetBoth(TFastStringStringDictionary& table, const Text& name, const Text& name2, const Text& value) {
  table.AddValue(name, value);
  if (!name2.empty()) table.AddValue(name2, value);
}

void AddProduct(const TProductListEntry& entry, TDateTime now) {
  if (entry.FDate.size() != 8) return;
  const Text name = FastTrimLowerCase(entry.FName);
  if (!IsValidAppName(name)) return;
  const Text vendor = IsValidAppPublisher(entry.FVendor) ? entry.FVendor : Text();
  const Text version = entry.FVersion.find(u'.') != Text::npos ? entry.FVersion : Text();
  const TDateTime date = ProductListDate(entry.FDate);
  const bool locationUsable =
      IsValidFilePath(entry.FLocation, false, false) && !IsCommonSharedDataPath(entry.FLocation);
  const Text location = locationUsable ? entry.FLocation : Text();
  Text name2 = FastLowerCase(GetAppNameNoVersion(name));
  if (name2 == name || !IsValidAppName(name2)) name2.clear();
  if (!location.empty()) SetBoth(*GLOB_WMIC_DATA_AppnameToLocation, name, name2, location);
  if (date > 10 && date < now && now - date < 3650) {
    (*GLOB_WMIC_DATA_AppnameToInstallDate)[name] = date;
    if (!name2.empty()) (*GLOB_WMIC_DATA_AppnameToInstallDate)[name2] = date;
  }
  if (!version.empty()) SetBoth(*GLOB_WMIC_DATA_AppnameToVersion, name, name2, version);
  if (!vendor.empty()) SetBoth(*GLOB_WMIC_DATA_AppnameToPublisher, name, name2, vendor);
}

}  // namespace

Text DecodeListFileBytes(const std::string& bytes) {
  auto starts = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
  if (starts("\xFF\xFE")) return platform::TextFromUtf16Bytes(bytes.data() + 2, bytes.size() - 2);
  if (starts("\xFE\xFF"))
    return platform::TextFromUtf16Bytes(bytes.data() + 2, bytes.size() - 2, platform::ByteOrder::BigEndian);
  const std::string_view body = starts("\xEF\xBB\xBF") ? std::string_view(bytes).substr(3) : std::string_view(bytes);
  if (std::optional<Text> text = Utf8ToText(body)) return *text;
  return platform::Current().environment().AnsiToText(bytes);
}

std::vector<TProductListEntry> ParseProductList(TextView text) {
  TStringList lines;
  lines.SetText(text);
  const std::vector<size_t> offsets = HeaderOffsets(lines);
  std::vector<TProductListEntry> entries;
  for (const Text& line : lines) {
    const Text trimmed = Trim(line);
    if (!IsProductLine(trimmed)) continue;
    if (!offsets.empty()) {
      entries.push_back(SplitByColumns(line, offsets));
      continue;
    }
    TProductListEntry entry;
    if (SplitByBlankRuns(trimmed, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

bool IsCompleteProductList(TextView text) {
  TStringList lines;
  lines.SetText(text);
  if (HeaderOffsets(lines).empty()) return false;
  for (const Text& line : lines)
    if (IsProductLine(Trim(line))) return true;
  return false;
}

TDateTime ProductListDate(TextView digits) {
  if (digits.size() != 8 || !IsAllDigits(digits)) return 0;
  auto number = [&](size_t from, size_t count) {
    int32_t n = 0;
    for (size_t i = from; i < from + count; ++i) n = n * 10 + (digits[i] - u'0');
    return n;
  };
  const int32_t year = number(0, 4), month = number(4, 2), day = number(6, 2);
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1) return 0;
  if (day > kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0)) return 0;
  return double(platform::DayNumberOfDate(year, month, day));
}

void FindApps_From_WMIC_LoadData() {
  const Text last = JobFilePath(ProductListLastName);
  Text text;
  bool fresh = false;
  if (!GLOB_WmicJobFile.empty() && GLOB_WmicJobFile != last && FileExistsCached(GLOB_WmicJobFile)) {
    std::string bytes;
    if (ReadJobFile(GLOB_WmicJobFile, bytes) == platform::Status::Ok) {
      text = DecodeListFileBytes(bytes);
      fresh = IsCompleteProductList(text);
    }
    // A job still writing keeps its file: the copy would be partial, and the
    // next scan's start deletes what is left. Failures are ignored: the copy is
    // a fall-back, and a file in use goes at the next scan's start.
    if (WmicJobEnded()) {
      // The bytes as read, so the copy keeps the encoding.
      if (fresh && !last.empty()) (void)WriteJobFile(last, bytes);
      (void)RemoveJobFile(GLOB_WmicJobFile);
    }
  }
  if (!fresh) {
    // No list, or an empty or partial one without its header or any product: the last good list serves.
    GLOB_WmicJobFile = last;
    std::string bytes;
    text = !last.empty() && ReadJobFile(last, bytes) == platform::Status::Ok ? DecodeListFileBytes(bytes) : Text();
  }
  const TDateTime now = platform::Current().clock().LocalNow();
  for (const TProductListEntry& entry : ParseProductList(text)) AddProduct(entry, now);
}

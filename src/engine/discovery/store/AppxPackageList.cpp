#include "engine/discovery/store/AppxPackageList.h"

#include <algorithm>

#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/JobFiles.h"
#include "engine/discovery/jobs/ProductList.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

enum class TAppxField : uint8_t { Name, NonRemovable, FullName, FamilyName, Publisher, Version, Location, Status };

struct TAppxListRow {
  TextView FBeginning;
  TAppxField FField;
};

// Tried in this order, case ignored; the first row whose beginning matches decides.
constexpr TAppxListRow kListRows[] = {
    {u"Name ", TAppxField::Name},
    {u"NonRemovable ", TAppxField::NonRemovable},
    {u"PackageFullName", TAppxField::FullName},
    {u"PackageFamilyName", TAppxField::FamilyName},
    {u"Publisher ", TAppxField::Publisher},
    {u"Version ", TAppxField::Version},
    {u"InstallLocation ", TAppxField::Location},
    {u"Status ", TAppxField::Status},
};

Text ValueAfterColon(TextView line) {
  const size_t colon = line.find(u':');
  return colon == TextView::npos ? Text() : Trim(line.substr(colon + 1));
}

Text& FieldOf(TAppxPackageRecord& record, TAppxField field) {
  switch (field) {
    case TAppxField::Name: return record.FName;
    case TAppxField::NonRemovable: return record.FNonRemovable;
    case TAppxField::FullName: return record.FPackageFullName;
    case TAppxField::FamilyName: return record.FPackageFamilyName;
    case TAppxField::Publisher: return record.FPublisher;
    case TAppxField::Version: return record.FVersion;
    case TAppxField::Location: return record.FInstallLocation;
    case TAppxField::Status: break;
  }
  return record.FStatus;
}

// The list's lines, decoded by the byte-order mark PowerShell writes (else as UTF-8 or ANSI).
TStringList LinesOf(const std::string& bytes) {
  TStringList lines;
  lines.SetText(DecodeListFileBytes(bytes));
  return lines;
}

}  // namespace

Text AppxPublisherOfDistinguishedName(TextView line) {
  const int32_t at = FastPosText(u"O=", line);
  if (at <= 0) return Text();
  TextView rest = line.substr(size_t(at) + 1);
  // The next "=" ends the organisation two characters before it, dropping a
  // one-letter attribute name ("L="); without one the organisation runs to the end.
  const size_t next = rest.find(u'=');
  if (next != TextView::npos) rest = rest.substr(0, next >= 2 ? next - 2 : 0);
  const Text publisher = TrimCharsFromEnds(Trim(rest), u" =,.\"'", false, false);
  return IsValidAppPublisher(publisher) ? publisher : Text();
}

std::vector<TAppxPackageRecord> ParseAppxPackageList(const TStringList& lines) {
  std::vector<TAppxPackageRecord> packages;
  TAppxPackageRecord record;
  for (const Text& raw : lines) {
    Text line = Trim(raw);
    std::replace(line.begin(), line.end(), u'\t', u' ');
    for (const TAppxListRow& row : kListRows) {
      if (!FastStartsText(row.FBeginning, line)) continue;
      if (row.FField == TAppxField::Publisher) {
        if (FastContainsText(u"O=", line)) record.FPublisher = AppxPublisherOfDistinguishedName(line);
        break;
      }
      if (row.FField == TAppxField::Name) record = TAppxPackageRecord();
      Text& field = FieldOf(record, row.FField);
      field = ValueAfterColon(line);
      if (row.FField == TAppxField::Location && !field.empty() && field.back() != u'\\') field += u'\\';
      if (row.FField == TAppxField::Status) packages.push_back(record);
      break;
    }
  }
  return packages;
}

TStringList ReadAppxPackageList(bool allowLast) {
  if (GLOB_AppxJobFile.empty()) return TStringList();
  // Every read, write and deletion goes through the jobs' folder door, which
  // refuses any path outside that admin-only folder: a list planted elsewhere
  // (the user's TEMP) never becomes data.
  const Text last = JobFilePath(StoreListLastName);
  std::string bytes;
  const bool fresh = GLOB_AppxJobFile != last && ReadJobFile(GLOB_AppxJobFile, bytes) == platform::Status::Ok;
  if (!fresh) {
    bytes.clear();
    if (!allowLast || last.empty() || ReadJobFile(last, bytes) != platform::Status::Ok) {
      GLOB_AppxJobFile.clear();
      return TStringList();
    }
    GLOB_AppxJobFile = last;
  }
  TStringList lines = LinesOf(bytes);
  if (fresh) (void)RemoveJobFile(GLOB_AppxJobFile);
  if (lines.Count() < 2 && !last.empty() && ReadJobFile(last, bytes) == platform::Status::Ok) lines = LinesOf(bytes);
  // Failures are ignored: the copy is only a fall-back.
  if (lines.Count() > 2 && !last.empty()) (void)WriteJobFile(last, TextToUtf8(lines.GetText()));
  GLOB_AppxJobFile.clear();
  return lines;
}

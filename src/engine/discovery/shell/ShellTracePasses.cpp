// Browser extensions, the application-list backup, content types and the
// programs chosen for URL protocols.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/KnownPlaces.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/shell/ShellPassCommon.h"
#include "engine/discovery/shell/ShellPasses.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kUninstallMarker = u"\\CurrentVersion\\Uninstall\\";
// OfferUninstallReference puts the found name behind this machine-wide path, whatever root or view
// stood before the marker in the data.
constexpr TextView kUninstallKeys = u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr TextView kAppNameMarker = u"\"appName\":\"";
// The uninstall marker's second occurrence counts from this far past the first.
constexpr int32_t kSecondMarkerDistance = 10;
constexpr size_t kMinAppNameLength = 4;
constexpr int32_t kMinSubtypeLength = 3;

// The text after `marker` up to the next double quote; nullopt without one.
std::optional<Text> UpToQuote(TextView text, int32_t markerPos, TextView marker) {
  // The position is one-based: a marker at position 1 with 13 characters leaves the text from
  // index 13, the first character behind it.
  const TextView rest = text.substr(static_cast<size_t>(markerPos - 1) + marker.size());
  const size_t quote = rest.find(u'"');
  // Without a closing quote the end of the name is unknown, so no part of the text is returned.
  if (quote == TextView::npos) return std::nullopt;
  return Text(rest.substr(0, quote));
}

// True only when a program took the item; any other outcome lets the caller try the "appName"
// field. Data holding a second uninstall marker is refused, as it does not say which of the two
// keys is meant.
bool OfferUninstallReference(TextView data, TextView item) {
  const int32_t first = FastPosText(kUninstallMarker, data);
  // With the first marker at position 20, the second search starts at 30 and so cannot meet the
  // same marker again.
  if (first <= 0 || FastPosText(kUninstallMarker, data, first + kSecondMarkerDistance) > 0) return false;
  const std::optional<Text> name = UpToQuote(data, first, kUninstallMarker);
  if (!name) return false;
  // Data holding `\CurrentVersion\Uninstall\Acme"` gives "Acme", and the offered term ends in
  // "\Uninstall\Acme\". The empty test has to come before back(), which needs at least one
  // character.
  Text key = Trim(*name);
  if (key.empty()) return false;
  if (key.back() != u'\\') key += u'\\';
  return OfferRegItem(data, Text(kUninstallKeys) + key, item, TPathType::ptRegEntry, TDataType::dtKey,
                      u"FindApps_Registry_Applistbackup-1");
}

// Takes "Acme Writer" from data holding `"appName":"Acme Writer"`. As with the uninstall marker, a
// second field makes the data ambiguous and nothing is offered.
void OfferAppNameField(TextView data, TextView item) {
  const int32_t pos = FastPosText(kAppNameMarker, data);
  if (pos <= 0 || FastPosText(kAppNameMarker, data, pos + static_cast<int32_t>(kAppNameMarker.size())) > 0) return;
  const std::optional<Text> field = UpToQuote(data, pos, kAppNameMarker);
  // The length is taken before trimming, so blanks at the ends of the field count towards it.
  if (!field || field->size() < kMinAppNameLength) return;
  const Text name = Trim(*field);
  OfferRegItem(name, name, item, TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_Applistbackup-2");
}

// The subtype's words, its part before "+", then the whole subtype.
std::vector<Text> ContentTypeTerms(TextView subtype) {
  // The order matters, because ReadContentType stops at the first term a program takes: single
  // words come first, the whole subtype last.
  std::vector<Text> terms = BlankSeparatedWords(ReplaceNonLettersDigitsPlusDot(subtype, u' '));
  const size_t plus = subtype.find(u'+');
  // At least three characters must follow the plus. "acme+xml" has its plus at index 4 and size 8,
  // and 7 < 8 adds "acme"; "acme+js" has size 7 and adds nothing here.
  if (plus != TextView::npos && plus >= 1 && plus + 3 < subtype.size()) terms.push_back(Trim(subtype.substr(0, plus)));
  terms.emplace_back(subtype);
  return terms;
}

// Reduces a content type to its subtype and offers terms made from it until a program takes one.
// "application/x-acme" becomes "x-acme", then "acme". Text without a slash, or with one only at
// its start, is not cut at the slash.
void ReadContentType(TextView key, TextView contentType) {
  static const std::vector<Text> skipStarts = RegPassWords(u"content_type_skip_starts");
  Text subtype = Trim(contentType);
  const size_t slash = subtype.find(u'/');
  if (slash != Text::npos && slash >= 1) subtype = Trim(TextView(subtype).substr(slash + 1));
  if (Length(subtype) < kMinSubtypeLength) return;
  subtype = RemovePrefix(subtype, u"x-");
  // The length is tested again because the prefix counted before: "x-ab" has four characters but
  // leaves only two.
  if (Length(subtype) < kMinSubtypeLength || FastStartsWithAnyText(skipStarts, subtype)) return;
  // Built from the content type as it was read, not from the trimmed subtype, so that the item
  // names the actual key.
  const Text item = RegKeyItem(RegRoot::ClassesRoot, Text(key) + Text(contentType));
  for (const Text& candidate : ContentTypeTerms(subtype)) {
    const Text term = Trim(candidate);
    // The path test looks at the item, which is the same for each candidate; if it hits, none of
    // them is offered.
    if (IsInvalidSearchElem(term) || !HasValidNameElem(term) || IsDangerousPath(item)) continue;
    if (OfferRegItem(contentType, term, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_Mime"))
      return;
  }
}

}  // namespace

// For each extension key two values are read in turn, and the first file a program takes ends the
// work on that key. The break leaves only the inner loop, so the next extension follows.
void FindApps_Registry_Chrome_Extensions() {
  if (!IsNormalScanMode()) return;
  for (const TRegPlace& place : RegPassPlaces(u"browser_extensions", {RegRoot::CurrentUser, RegRoot::LocalMachine})) {
    for (const Text& sub : KeySubKeyNames(place.FRoot, place.FPath)) {
      ProcessMessagesThrottled(u"FindApps_Registry_Chrome_Extensions");
      const Text path = place.FPath + sub;
      const Text item = RegKeyItem(place.FRoot, path);
      for (const auto& [value, callerID] : {std::pair<TextView, TextView>{u"", u"FindApps_Registry_Chrome_Extensions-1"},
                                            {u"Path", u"FindApps_Registry_Chrome_Extensions-2"}}) {
        const Text file = CleanRegValuePath(ReadKeyText(place.FRoot, path, value));
        // Only a file below the program folders points to an installed program; one elsewhere,
        // such as in the user's profile, is not offered.
        if (IsUnderProgramFiles(file) &&
            OfferRegItem(file, file, item, TPathType::ptRegKey, TDataType::dtFile, callerID))
          break;
      }
    }
  }
}

// Each value's data can be read in two ways. A reference to an uninstall key is tried first,
// because it names one exact key; the application name is looked for only when no program took
// that reference.
void FindApps_Registry_Applistbackup() {
  if (!IsNormalScanMode()) return;
  const Text key = RegPassKey(u"applist_backup");
  for (const Text& sub : KeySubKeyNames(RegRoot::CurrentUser, key)) {
    const Text path = key + sub + u"\\";
    for (const Text& name : KeyValueNames(RegRoot::CurrentUser, path)) {
      ProcessMessagesThrottled(u"FindApps_Registry_Applistbackup");
      const Text data = CleanRegValuePath(ReadKeyText(RegRoot::CurrentUser, path, name));
      const Text item = RegValueItem(RegKeyItem(RegRoot::CurrentUser, path), name);
      if (!OfferUninstallReference(data, item)) OfferAppNameField(data, item);
    }
  }
}

// The subkeys' names are the content types themselves, so no value of these keys is read.
void FindApps_Registry_Mime() {
  if (!IsNormalScanMode()) return;
  const Text key = RegPassKey(u"content_types");
  for (const Text& contentType : KeySubKeyNames(RegRoot::ClassesRoot, key)) {
    ProcessMessagesThrottled(u"FindApps_Registry_Mime");
    ReadContentType(key, contentType);
  }
}

// Offers the ProgID of each protocol's user choice just as it was read, without the prefix and
// suffix trimming that the file types' choices go through.
void FindApps_Registry_ShellAssociations() {
  if (!IsNormalScanMode()) return;
  const Text key = RegPassKey(u"url_associations");
  for (const Text& protocol : KeySubKeyNames(RegRoot::CurrentUser, key)) {
    ProcessMessagesThrottled(u"FindApps_Registry_ShellAssociations");
    const Text choice = key + protocol + u"\\UserChoice\\";
    // The name is compared without regard to case, so a value stored as "ProgId" is found too.
    if (!KeyHasValue(RegRoot::CurrentUser, choice, u"ProgID")) continue;
    const Text progID = ReadKeyText(RegRoot::CurrentUser, choice, u"ProgID");
    if (progID.empty()) continue;
    OfferRegItem(progID, progID, RegValueItem(RegKeyItem(RegRoot::CurrentUser, choice), u"ProgID"),
                 TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_ShellAssociations");
  }
}

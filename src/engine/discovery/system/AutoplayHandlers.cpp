// Autoplay handlers and their events, by the handler's name, the names of
// programs found so far in its value names, and its icon.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

// The limit is applied in two ways: a stripped value name of exactly 5 characters is still read,
// while the search inside spellings needs more than 5 in both names.
constexpr size_t kShortName = 5;

const TRegPassKey kAutoplayKeys[] = {
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\EventHandlers\\", true},
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\Handlers\\", true},
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\EventHandlers\\WPD\\Source\\", true},
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\EventHandlers\\WPD\\Function\\", true},
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\EventHandlers\\WPD\\Sink\\", true},
};
// A name ends where one of these begins, case ignored, so "AcmePlayer" gives "Acme".
const Text kNameMarkers[] = {u"play", u"import", u"burn", u"show", u"mtp", u"handle", u"onarrival"};
// Names of keys on the WPD paths above, which say nothing about a program.
const Text kDeviceWords[] = {u"wpd", u"source", u"function", u"sink"};
constexpr TextView kValueDecoration = u" \"-_";
const Text kValueStarts[] = {u"MS", u"invoke"};
// Skipped as whole names only. "DefaultIcon" is among them because OfferByIcon reads it
// separately.
const Text kPlainValueNames[] = {u"CLSID", u"AppID", u"action", u"DefaultIcon", u"provider", u"InitCmdLine"};
constexpr TextView kIconDecoration = u" -_\",@";

bool OfferHandler(TextView raw, TextView term, TextView item, TPathType itemKind, TDataType termKind, TextView callerID) {
  return OfferRegItem(raw, term, item, itemKind, termKind, callerID);
}

// The handler's name before its first marker ("AcmeWriterImportOnArrival" is "AcmeWriter").
Text HandlerName(TextView handler) { return Trim(CutAtFirstOfAny(handler, kNameMarkers)); }

// False means either that the name is unusable or that no program took it; ReadHandler then goes
// on to the values.
bool OfferByHandlerName(TextView handler, TextView item) {
  const Text name = HandlerName(handler);
  // The test for empty comes first because a handler such as "PlayMusic" starts with a marker and
  // leaves nothing, and the next test reads the first character.
  if (name.empty() || name[0] == u'{' || FastStartsText(u"MS", name) || FastSameTextAny(name, kDeviceWords) ||
      IsInvalidSearchElem(name))
    return false;
  return OfferHandler(handler, name, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_AutoplayHandlers-1");
}

// The characters of `text` that `keep` accepts, the others replaced by `blank` or dropped when it is 0.
template <class TKeep>
Text Filtered(TextView text, TKeep keep, char16_t blank) {
  // Each refused character gives its own blank, so a run of them leaves a run of blanks.
  Text out;
  for (char16_t c : text)
    if (keep(c)) {
      out += c;
    } else if (blank != 0) {
      out += blank;
    }
  return out;
}

// The value name and seven spellings of it, so that a program's name shows in one of them.
Text ValueNameForms(TextView stripped, TextView name) {
  // For "Acme_Writer 2" the second form is "Acme Writer 2", the fifth "Acme_Writer2" and the last
  // "AcmeWriter". A program found as "Acme Writer" is thus seen although the value name has an
  // underscore.
  const auto isLetterOrPlus = [](char16_t c) { return IsLetter(c) || c == u'+'; };
  const Text forms[] = {
      Text(stripped),
      Filtered(name, [](char16_t c) { return c != u'_'; }, u' '),
      Filtered(name, [](char16_t c) { return c != u'_'; }, 0),
      Filtered(name, [](char16_t c) { return c != u' '; }, u'_'),
      Filtered(name, [](char16_t c) { return c != u' '; }, 0),
      Filtered(name, [](char16_t c) { return IsLetterOrDigit(c) || c == u'+' || c == u'.'; }, u' '),
      Filtered(name, [&](char16_t c) { return isLetterOrPlus(c) || c == u' '; }, 0),
      Filtered(name, isLetterOrPlus, 0)};
  // One joined text lets the caller test a program's name against all forms with a single search.
  return JoinStrings(u" ", forms, static_cast<int32_t>(std::size(forms)));
}

// Steps through the names of the programs found so far; true once one took the item.
bool OfferByFoundNames(TextView stripped, TextView name, TextView item) {
  // The stricter test runs first: the value name must begin with the program's name, as
  // "AcmeWriterOpen" does with "AcmeWriter". A match that is not taken doesn't stop the search.
  for (const Text& found : *GLOB_AllFoundAppNamesNonMS)
    if (FastStartsText(found, stripped) &&
        OfferHandler(found, found, item, TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_AutoplayHandlers-2"))
      return true;
  // A value name this short gets the beginning test only.
  if (Length(name) <= static_cast<int32_t>(kShortName)) return false;
  const Text forms = ValueNameForms(stripped, name);
  // Short program names are left out here, as they would turn up by chance inside the joined
  // spellings.
  for (const Text& found : *GLOB_AllFoundAppNamesNonMS)
    if (Length(found) > static_cast<int32_t>(kShortName) && FastContainsText(found, forms) &&
        OfferHandler(found, found, item, TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_AutoplayHandlers-3"))
      return true;
  return false;
}

// Tries the names of known programs, then the value name cut down to its program part, then the
// text before the handler's name; the first offer taken ends it. Tests and terms use the stripped
// name, the item keeps the name as stored.
void ReadHandlerValue(TextView handler, TextView name, TextView keyItem) {
  Text stripped = TrimCharsFromEnds(name, kValueDecoration, false, false);
  if (Length(stripped) < static_cast<int32_t>(kShortName) || FastStartsWithAnyText(kValueStarts, stripped) ||
      FastEndsText(u"ProgID", stripped) || FastSameTextAny(stripped, kPlainValueNames))
    return;
  const Text item = RegValueItem(keyItem, name);
  if (OfferByFoundNames(stripped, name, item)) return;
  // "AcmeWriterImportOnArrival" under handler "Import" does not end in the handler's name, so only
  // "OnArrival" goes here; the marker cut below then turns "AcmeWriterImport" into "AcmeWriter".
  stripped = RemoveSuffix(RemoveSuffix(stripped, handler), u"OnArrival");
  // Removing a suffix can bare a joining sign: "Acme_Import" leaves "Acme_", which becomes "Acme".
  stripped = TrimCharsFromEnds(stripped, kValueDecoration, false, false);
  stripped = TrimCharsFromEnds(CutAtFirstOfAny(stripped, kNameMarkers), kValueDecoration, false, false);
  // Nothing is left when the value name starts with a marker or equals the handler's name.
  if (!stripped.empty() &&
      OfferHandler(name, stripped, item, TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_AutoplayHandlers-4"))
    return;
  // The program's name before the handler's own, as in "AcmeWriterImport" beside handler "Import".
  const int32_t at = FastPosText(TextView(handler).substr(0, kShortName), name);
  // At least four characters must stand before the handler's name. In "AcmeWriterImport" the
  // beginning "Impor" is found at 11, counted from 1, so the first 10 characters, "AcmeWriter",
  // are the term.
  if (at >= static_cast<int32_t>(kShortName)) {
    const Text term = Trim(TextView(name).substr(0, static_cast<size_t>(at - 1)));
    OfferHandler(name, term, item, TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_AutoplayHandlers-5");
  }
}

void OfferByIcon(const TRegSubKey& key, TextView item) {
  const Text raw = CleanRegValuePath(ReadKeyText(key.FRoot, key.Path(), u"DefaultIcon"));
  // Drops the icon index 0, which matters for files such as "app.ico,0" that the cut below does
  // not touch.
  Text icon = Trim(RemoveSuffix(TrimCharsFromEnds(raw, kIconDecoration, false, false), u",0"));
  // Icons from the Windows folder are shared by many handlers and point to no program.
  if (Length(icon) < 3 || FastStartsText(u"C:\\Windows\\", icon)) return;
  // Cuts whatever follows the file's ending, such as a quote and another icon index:
  // Writer.exe",-101 becomes Writer.exe.
  for (TextView ending : {TextView(u".exe"), TextView(u".dll")}) {
    const int32_t at = FastPosText(ending, icon);
    if (at > 1) icon.resize(static_cast<size_t>(at - 1) + ending.size());
  }
  if (IsValidItemPath(icon, false, false))
    OfferHandler(raw, icon, item, TPathType::ptRegKey, TDataType::dtFile, u"FindApps_Registry_AutoplayHandlers-6");
}

// A handler whose name finds an owner is finished. Otherwise all its values are read, and the icon
// is offered as well even when a value was taken.
void ReadHandler(const TRegSubKey& key) {
  const Text item = key.Item();
  if (OfferByHandlerName(key.FName, item)) return;
  const std::vector<Text> names = KeyValueNames(key.FRoot, key.Path());
  for (const Text& name : names) ReadHandlerValue(key.FName, name, item);
  // The icon is read only if the key has such a value, whatever the case of its name.
  bool hasIcon = false;
  for (const Text& name : names) hasIcon = hasIcon || FastSameText(name, u"DefaultIcon");
  if (hasIcon) OfferByIcon(key, item);
}

}  // namespace

// Depends on the passes before it: GLOB_AllFoundAppNamesNonMS must exist, and while it is empty
// just the names cut from handlers and values and the icons can find an owner.
void FindApps_Registry_AutoplayHandlers() {
  if (!IsNormalScanMode()) return;
  ForEachRegSubKey(kAutoplayKeys, [](const TRegSubKey& key) {
    ProcessMessagesThrottled(u"FindApps_Registry_AutoplayHandlers");
    ReadHandler(key);
    return true;
  });
}

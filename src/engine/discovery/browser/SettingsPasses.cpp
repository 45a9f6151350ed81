// Eight passes that each read one table of keys and hand one item per
// subkey or value to its owner, and the suggested Store apps.
#include <algorithm>

#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "data/lists/CompanySuffixes.h"
#include "engine/discovery/browser/BrowserPasses.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/KnownPlaces.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr int32_t kMinExeNameLength = 4;
// Together with the ".exe" test this demands at least one character before the ending: "a.exe" has
// exactly 5.
constexpr int32_t kMinIconPathLength = 5;

// Gives the owner a single registry value, not its whole key. The raw text is what the registry
// holds, the term is what the owner is looked up by, and the result tells whether an owner took
// it, which lets a caller try a second term.
bool OfferValue(TextView raw, TextView term, const TRegSubKey& sub, TextView valueName, TDataType termKind,
                TextView callerID) {
  return OfferRegItem(raw, term, RegValueItem(sub.Item(), valueName), TPathType::ptRegEntry, termKind, callerID);
}

// Gives the owner the whole subkey, for tables in which one subkey stands for one program.
bool OfferKey(TextView raw, TextView term, const TRegSubKey& sub, TDataType termKind, TextView callerID) {
  return OfferRegItem(raw, term, sub.Item(), TPathType::ptRegKey, termKind, callerID);
}

Text DefaultPath(const TRegSubKey& sub) { return CleanRegValuePath(ReadKeyText(sub.FRoot, sub.Path(), u"")); }

// The value names are the executables; the data behind them is not read. Names that start with
// "microsoft" or end in "host.exe" are passed over, so "acmehost.exe" is never offered.
void ReadFeature(const TRegSubKey& sub, TextView callerID) {
  for (const Text& name : KeyValueNames(sub.FRoot, sub.Path()))
    if (!FastStartsText(u"microsoft", name) && FastEndsText(u".exe", name) && !FastEndsText(u"host.exe", name))
      OfferValue(name, name, sub, name, TDataType::dtFileNoDir, callerID);
}

// Like ReadFeature, but trims the name first and checks it without its ending: "writer.exe" is
// looked up as "writer" among the terms too vague to search for.
void ReadBrowserFeature(const TRegSubKey& sub, TextView callerID) {
  for (const Text& name : KeyValueNames(sub.FRoot, sub.Path())) {
    const Text exe = Trim(name);
    if (Length(exe) < kMinExeNameLength || !FastEndsText(u".exe", exe) ||
        InvalidFuzzySoftwareSearchElems_Exists(RemoveSuffix(exe, u".exe")))
      continue;
    // The untrimmed name goes into the item, because only that spelling names the value in the
    // registry; the trimmed one is just the search term.
    OfferValue(name, exe, sub, name, TDataType::dtFileNoDir, callerID);
  }
}

// The path read from the subkey decides the owner. Empty, invalid and Windows paths are dropped,
// so the entry is then offered to nobody.
void ReadMenuExtension(const TRegSubKey& sub, TextView callerID) {
  const Text path = DefaultPath(sub);
  if (!path.empty() && !IsUnderWindowsDir(path) && IsValidFilePath(path, false, false))
    OfferKey(path, path, sub, TDataType::dtFile, callerID);
}

// "...|\Device\HarddiskVolume3\Program Files\Acme\acme.exe%b{...}" names "c:\Program Files\Acme\acme.exe".
void ReadAudioPolicy(const TRegSubKey& sub, TextView callerID) {
  // FastPosText counts from 1 and gives 0 for no match, hence the "pos - 1" and "exe - 1" where
  // its result becomes an offset. "\Program Files" also matches the start of "\Program Files
  // (x86)", and "\Users" is tried only when it is absent.
  const Text data = Trim(DefaultPath(sub));
  int32_t pos = FastPosText(u"\\Program Files", data);
  if (pos <= 0) pos = FastPosText(u"\\Users", data);
  if (pos <= 0) return;
  // The device and volume part in front of the match is dropped and "c:" takes its place, whatever
  // volume number the text holds.
  Text path = u"c:" + data.substr(static_cast<size_t>(pos - 1));
  const int32_t exe = FastPosText(u".exe", path);
  if (exe <= 0) return;
  // Cuts off what follows the executable's name. In "c:\Program Files\Acme\acme.exe%b" the ending
  // is found at 27, so 26 + 4 = 30 characters stay, up to and including ".exe".
  path.resize(static_cast<size_t>(exe - 1) + 4);
  if (IsValidFilePath(path, false, false)) OfferKey(data, path, sub, TDataType::dtFile, callerID);
}

// The subkey's name is itself the search term once its ends are trimmed; the untrimmed name is
// passed along as the raw text.
void ReadProtocol(const TRegSubKey& sub, TextView callerID) {
  const Text name = TrimToAlphaNum(sub.FName, false);
  if (!IsInvalidSearchElem(name)) OfferKey(sub.FName, name, sub, TDataType::dtAppName, callerID);
}

// "acmewriter_RASAPI32": the program's executable name before "_".
void ReadTracing(const TRegSubKey& sub, TextView callerID) {
  static const std::vector<Text> skipStarts = RegPassWords(u"tracing_skip_starts");
  const Text name = TrimToAlphaNum(sub.FName, false);
  const size_t bar = name.find(u'_');
  // A name without "_" is not in the expected form and is passed over. The first "_" counts, so
  // "acme_writer_RASAPI32" would give "acme".
  if (FastStartsWithAnyText(skipStarts, name) || bar == Text::npos) return;
  const Text exe = Trim(TextView(name).substr(0, bar));
  if (!IsInvalidSearchElem(exe)) OfferKey(sub.FName, exe, sub, TDataType::dtAppName, callerID);
}

// The caller id is left unnamed because the two branches below pass ids of their own, which keeps
// the match by full path apart from the match by file name.
void ReadNotifyIcon(const TRegSubKey& sub, TextView) {
  const Text path = CleanRegValuePath(ReadKeyText(sub.FRoot, sub.Path(), u"ExecutablePath"));
  if (Length(path) < kMinIconPathLength || !FastEndsText(u".exe", path) || IsUnderWindowsDir(path)) return;
  // CharAt counts from 1, so position 2 holds the colon of "c:\acme\acme.exe".
  if (CharAt(path, 2) == u':')
    OfferKey(path, path, sub, TDataType::dtFile, u"FindApps_Registry_NotifyIconSettings-2");
  else  // a known folder's id in front: the file name alone
    OfferKey(path, ExtractLastPathElement(path), sub, TDataType::dtFileNoDir, u"FindApps_Registry_NotifyIconSettings-1");
}

// Goes one level deeper than the other readers: each subkey holds event keys, and the value names
// in those are the handlers.
void ReadDeviceHandlers(const TRegSubKey& sub, TextView) {
  static const std::vector<Text> skipStarts = RegPassWords(u"wpd_skip_starts");
  static const std::vector<Text> suffixes = RegPassWords(u"wpd_suffixes");
  for (const Text& event : KeySubKeyNames(sub.FRoot, sub.Path())) {
    // Built with the parent's path and a closing backslash as its base, so that the item offered
    // below names the event key and not the subkey above it.
    const TRegSubKey eventKey{sub.FRoot, sub.Path() + u"\\", event};
    for (const Text& name : KeyValueNames(eventKey.FRoot, eventKey.Path())) {
      if (FastStartsWithAnyText(skipStarts, name) || FastEndsText(u"}", name) || name.find(u'{') != Text::npos) continue;
      // The full name is tried first as the more exact term. Once an owner takes it the shortened
      // form is not tried, so one value is not handed out twice.
      if (OfferValue(name, name, eventKey, name, TDataType::dtAppName, u"FindApps_Registry_EventHandlersWPD-1")) continue;
      const Text handler = RemoveSuffixes(TrimToLetters(name, false), suffixes);
      // When trimming changed nothing, a second offer would only repeat the one that has just
      // failed.
      if (handler != name)
        OfferValue(name, handler, eventKey, name, TDataType::dtAppName, u"FindApps_Registry_EventHandlersWPD-2");
    }
  }
}

using TSettingsReader = void (*)(const TRegSubKey& sub, TextView callerID);

// One row per pass. RunSettingsPass finds the row by FName, lists the subkeys of its places and
// calls FRead once for each of them.
struct TSettingsPass {
  TextView FName;  // also the CallerID, unless the reader names its own
  // Names the list of places that RegPassPlaces looks up.
  TextView FTable;
  // True reads the places under the local machine root alone; false reads them under the current
  // user as well.
  bool FMachineOnly;
  TSettingsReader FRead;
};

// A new pass needs a row here and a public function below that passes exactly the same name.
const TSettingsPass kSettingsPasses[] = {
    {u"FindApps_Registry_FeatureControl", u"feature_control", true, ReadFeature},
    {u"FindApps_Registry_IE_FeatureControl", u"ie_feature_control", false, ReadBrowserFeature},
    {u"FindApps_Registry_IE_MenuExt", u"ie_menu_ext", false, ReadMenuExtension},
    {u"FindApps_Registry_IE_AudioPolicy", u"ie_audio_policy", false, ReadAudioPolicy},
    {u"FindApps_Registry_IE_ProtocolExecute", u"ie_protocol_execute", false, ReadProtocol},
    {u"FindApps_Registry_Tracing", u"tracing", false, ReadTracing},
    {u"FindApps_Registry_NotifyIconSettings", u"notify_icons", false, ReadNotifyIcon},
    {u"FindApps_Registry_EventHandlersWPD", u"wpd_handlers", true, ReadDeviceHandlers},
};

// The shared loop behind the eight table-driven passes. The name must be the FName of a row: the
// search result is used without a test for "not found".
void RunSettingsPass(TextView name) {
  if (!IsNormalScanMode()) return;
  const auto pass = std::find_if(std::begin(kSettingsPasses), std::end(kSettingsPasses),
                                 [name](const TSettingsPass& p) { return p.FName == name; });
  const std::vector<TRegPlace> places =
      pass->FMachineOnly ? RegPassPlaces(pass->FTable, {RegRoot::LocalMachine})
                         : RegPassPlaces(pass->FTable, {RegRoot::CurrentUser, RegRoot::LocalMachine});
  for (const TRegPlace& place : places) {
    // One object serves all subkeys of a place, and only FName changes between calls. A reader
    // must therefore copy whatever it wants to keep after it returns.
    TRegSubKey sub{place.FRoot, place.FPath, Text()};
    for (Text& subName : KeySubKeyNames(place.FRoot, place.FPath)) {
      ProcessMessagesThrottled(pass->FName);
      sub.FName = std::move(subName);
      pass->FRead(sub, pass->FName);
    }
  }
}

// Strips company words from the front of the text, although the list holds suffixes. It repeats
// until a round changes nothing, since removing one word can bring another to the front, and it
// trims between rounds so that a space left behind does not hide the next word.
Text WithoutCompanyWords(Text text) {
  static const std::vector<Text> words = [] {
    std::vector<Text> list;
    for (TextView word : BuiltinList_CompanySuffixes()) list.emplace_back(word);
    return list;
  }();
  for (Text shorter = RemovePrefixes(text, words); shorter != text; shorter = RemovePrefixes(text, words))
    text = Trim(shorter);
  return text;
}

// Makes up to three offers, from the most exact to the loosest, and stops at the first one taken.
// "AcmeSoft.Writer_abc123" is offered whole as a package id, then as "AcmeSoft.Writer", then as
// "Writer". The item is the same each time, so whoever takes it gets the same registry value.
void ReadSuggestion(RegRoot root, TextView key, TextView name) {
  static const std::vector<Text> windowsStarts = RegPassWords(u"windows_starts");
  Text term = TrimToAlphaNumPlus(name, false);
  // Tested before any offer, so a suggestion for one of Windows' own apps reaches no program, not
  // even by its exact package id.
  if (FastStartsWithAnyText(windowsStarts, term)) return;
  const Text item = RegValueItem(RegKeyItem(root, key), name);
  auto offer = [&](TextView t, TDataType kind, TextView callerID) {
    return OfferRegItem(name, t, item, TPathType::ptRegEntry, kind, callerID);
  };
  if (offer(name, TDataType::dtAppx, u"FindApps_Registry_SuggestedApps-1")) return;
  const size_t bar = term.find(u'_');
  if (bar != Text::npos) term = Trim(TextView(term).substr(0, bar));
  if (!IsInvalidSearchElem(term) && offer(term, TDataType::dtAppName, u"FindApps_Registry_SuggestedApps-2")) return;
  const size_t dot = term.find(u'.');
  // Takes the part after the first dot, where the publisher's name usually ends, then strips
  // company words that still stand in front of the program's own name.
  if (dot != Text::npos) term = WithoutCompanyWords(Trim(TextView(term).substr(dot + 1)));
  if (!IsInvalidSearchElem(term)) offer(term, TDataType::dtAppName, u"FindApps_Registry_SuggestedApps-3");
}

}  // namespace

void FindApps_Registry_FeatureControl() { RunSettingsPass(u"FindApps_Registry_FeatureControl"); }
void FindApps_Registry_IE_FeatureControl() { RunSettingsPass(u"FindApps_Registry_IE_FeatureControl"); }
void FindApps_Registry_IE_MenuExt() { RunSettingsPass(u"FindApps_Registry_IE_MenuExt"); }
void FindApps_Registry_IE_AudioPolicy() { RunSettingsPass(u"FindApps_Registry_IE_AudioPolicy"); }
void FindApps_Registry_IE_ProtocolExecute() { RunSettingsPass(u"FindApps_Registry_IE_ProtocolExecute"); }
void FindApps_Registry_Tracing() { RunSettingsPass(u"FindApps_Registry_Tracing"); }
void FindApps_Registry_NotifyIconSettings() { RunSettingsPass(u"FindApps_Registry_NotifyIconSettings"); }
void FindApps_Registry_EventHandlersWPD() { RunSettingsPass(u"FindApps_Registry_EventHandlersWPD"); }

// Not a row of the table above, because here the suggestions are values of the place's own key,
// whereas RunSettingsPass walks the subkeys of a place.
void FindApps_Registry_SuggestedApps() {
  if (!IsNormalScanMode()) return;
  for (const TRegPlace& place : RegPassPlaces(u"suggested_apps", {RegRoot::CurrentUser, RegRoot::LocalMachine})) {
    for (const Text& name : KeyValueNames(place.FRoot, place.FPath)) {
      ProcessMessagesThrottled(u"FindApps_Registry_SuggestedApps");
      ReadSuggestion(place.FRoot, place.FPath, name);
    }
  }
}

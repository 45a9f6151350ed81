// From the monitor's new entries to program names: a folder, shortcut or key
// counts when it bears a known common program name; a key named otherwise
// (a GUID) by its display name.
#include <climits>

#include "data/CommonApps.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "tools/monitor/NewAppMonitor.h"

namespace {

bool Holds(const TStringList& list, TextView text) {
  int32_t at = 0;
  return list.Find(text, at);
}

// The last element in its own case, without the endings a shortcut or program file adds.
Text NameOfEntry(TextView entry) {
  // Closing backslashes go first, since a folder entry such as "C:\Apps\Tool\" would otherwise
  // leave nothing after its last backslash.
  Text name = TrimCharsFromEnds(entry, u" \\", false, false);
  const size_t slash = name.rfind(u'\\');
  if (slash != Text::npos) name.erase(0, slash + 1);
  // Endings can be stacked, so the loop runs until none is left: "Tool.exe.lnk" loses ".lnk", then
  // ".exe", and becomes "Tool".
  for (;;) {
    if (FastEndsText(u".exe", name) || FastEndsText(u".lnk", name)) {
      name.resize(name.size() - 4);
    } else {
      return name;
    }
  }
}

void AddPieces(TStringList& seen, char16_t separator, TextView text) {
  for (const Text& piece : SplitText(separator, text, true, false, INT32_MAX)) seen.Add(Trim(piece));
}

}  // namespace

// The first two lists hold comparison forms by which both phases recognise a name already found;
// FNewSoftware keeps the name as it was spelled.
void TNewAppMonitor::AddFound(TextView name, const Text& lower, const Text& letters) {
  FNewSoftwareAD1.Add(lower);
  FNewSoftwareAD2.Add(letters);
  FNewSoftware.Add(Text(name));
}

// Names programs from entries that speak for themselves and puts registry keys with unusable names
// into `keys` for SecondPhase. `done` holds the paths already looked at, `seen` the pieces of
// entries that yielded a name; both last for this call only.
void TNewAppMonitor::FirstPhase(const TStringList& newEntries, TStringList& keys) {
  TStringList seen = SortedUniqueList();
  TStringList done = SortedUniqueList();
  for (const Text& entry : newEntries) {
    const Text lower = FastLowerCase(entry);
    if (Holds(seen, lower) || Holds(done, lower)) continue;
    const Text parent = ExtractParentPath(lower);
    // Entries one or two levels beneath a path already handled are passed over, so a program's
    // subfolders are not judged as programs of their own.
    if ((!parent.empty() && Holds(done, parent)) ||
        (!parent.empty() && Holds(done, ExtractParentPath(parent))))
      continue;
    // Recorded before the name is judged, so what lies beneath a rejected entry is skipped too.
    done.Add(ExtractPathFromText(lower, true));

    const Text name = NameOfEntry(entry);
    if (IsInvalidSearchElem(name) || FastStartsText(u"{", name)) {
      // Only registry keys have a display name to fall back on; other entries with such names are
      // dropped.
      if (IsValidRegistryPath(entry, 2, false)) keys.Add(entry);
      continue;
    }
    // Only a known common program name says which program a trace belongs to.
    if (!CommonApps_Exists(name)) continue;
    const Text trimmedLower = FastTrimLowerCase(name);
    // A program the index already knows is not new, even if this trace of it has only just
    // appeared.
    if (Holds(FNewSoftwareAD1, trimmedLower) || Holds(seen, trimmedLower) || FindApp_ByName(name, u"") != nullptr)
      continue;
    const Text letters = KeepLettersAndPlus(trimmedLower);
    // Fewer than three characters left after the reduction are too little to compare programs by.
    if (letters.size() < 3) continue;
    if (Holds(FNewSoftwareAD2, letters)) continue;
    AddFound(name, trimmedLower, letters);
    // Path elements and single words of an accepted entry block later entries of the same name.
    // "c:\apps\foo bar" adds "apps" and "foo bar" here and "bar" in the next step, so a later
    // shortcut "Bar" is not named again.
    AddPieces(seen, u'\\', lower);
    AddPieces(seen, u' ', lower);
    seen.Add(letters);
    seen.Add(trimmedLower);
    seen.Add(lower);
  }
}

// Runs after FirstPhase, so a key whose program was already found through a folder or shortcut
// adds nothing. Display names need not be among the known common names here, but the length,
// duplicate and index checks apply as before.
void TNewAppMonitor::SecondPhase(const TStringList& keys) {
  for (const Text& key : keys) {
    const Text name = ReadRegData_Name(key);
    if (IsInvalidSearchElem(name)) continue;
    const Text trimmedLower = FastTrimLowerCase(name);
    const Text letters = KeepLettersAndPlus(trimmedLower);
    if (letters.size() < 3 || Holds(FNewSoftwareAD1, trimmedLower) || Holds(FNewSoftwareAD2, letters) ||
        FindApp_ByName(name, u"") != nullptr)
      continue;
    AddFound(name, trimmedLower, letters);
  }
}

void TNewAppMonitor::DetectNewSoftware(const TStringList& newEntries) {
  TStringList keys;
  FirstPhase(newEntries, keys);
  SecondPhase(keys);
}

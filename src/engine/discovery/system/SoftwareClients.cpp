// The registered clients (mail, browser, media and the like) by the program
// their default value or icon names, their own name, and the paths their
// subkeys name.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/ReferencedPaths.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

const RegRoot kClientRoots[] = {RegRoot::LocalMachine, RegRoot::CurrentUser};
// The second base is where 64-bit Windows keeps the keys of 32-bit programs.
const Text kClientBases[] = {u"SOFTWARE\\Clients\\", u"SOFTWARE\\Wow6432node\\Clients\\"};

bool OfferClient(TextView raw, TextView term, TextView item, TDataType termKind, TextView callerID) {
  return OfferRegItem(raw, term, item, TPathType::ptRegKey, termKind, callerID);
}

// A default value as a program's path or name: no trailing punctuation, no icon index.
Text ClientValueTerm(TextView raw) { return Trim(RemoveSuffix(TrimToAlphaNum(CleanRegValuePath(raw), true), u",0")); }

bool IsOwnPath(TextView path) { return IsValidFilePath(path, false, false) && !IsCommonSharedDataPath(path); }

// False when the client is to be passed over altogether; `taken` tells whether an owner took it.
bool OfferByDefaultValue(RegRoot root, TextView key, TextView item, bool& taken) {
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(root, key, u"", value) != platform::Status::Ok) return true;
  const Text raw = ReadKeyText(root, key, u"");
  const Text term = ClientValueTerm(raw);
  if (FastSameText(term, u"address book")) return false;
  // The ending also matches "iexplore.exe": a client that merely opens in the browser says nothing
  // about its owner by this value, so the later steps decide.
  if (term.empty() || FastEndsText(u"explore.exe", term)) return true;
  // A full path is offered as a folder term, a bare "mail.exe" as a file name without folder, and
  // other text as a program name, unless it is unfit for searching.
  if (IsOwnPath(term)) {
    taken = OfferClient(raw, term, item, TDataType::dtDir, u"FindApps_Registry_Software_Clients-1");
  } else if (!IsInvalidSearchElem(term)) {
    taken = FastEndsText(u".exe", term)
                ? OfferClient(raw, term, item, TDataType::dtFileNoDir, u"FindApps_Registry_Software_Clients-2")
                : OfferClient(raw, term, item, TDataType::dtAppName, u"FindApps_Registry_Software_Clients-3");
  }
  return true;
}

// Goes from the default value to the client's own name, its icon and last the paths in its
// subkeys, stopping at the first offer taken. Whatever the evidence, the item handed over is the
// client key itself.
void ReadClient(RegRoot root, TextView base, TextView type, TextView client) {
  const Text key = Text(base) + Text(type) + u"\\" + Text(client) + u"\\";
  const Text item = RegKeyItem(root, key);
  bool taken = false;
  if (!OfferByDefaultValue(root, key, item, taken) || taken) return;
  const Text name = TrimToAlphaNumPlus(client, false);
  if (!IsInvalidSearchElem(name) &&
      OfferClient(client, name, item, TDataType::dtAppName, u"FindApps_Registry_Software_Clients-4"))
    return;
  const Text iconKey = key + u"DefaultIcon";
  if (KeyOpens(root, iconKey)) {
    const Text raw = ReadKeyText(root, iconKey, u"");
    const Text icon = ClientValueTerm(raw);
    // An icon counts only as a full path outside the shared folders; unlike the default value, it
    // is never tried as a bare name.
    if (IsOwnPath(icon) && OfferClient(raw, icon, item, TDataType::dtDir, u"FindApps_Registry_Software_Clients-5")) return;
  }
  // The last resort searches the whole key within a depth and a count limit, and hands over the
  // paths found as one group.
  const TStringList paths = GetRegKeyReferencedPaths(root, key, kReferencedPathsDepth, kReferencedPathsLimit);
  if (!paths.Empty()) FindApp_AddDataToAppIfExists_MultiInputMode(paths, item, TPathType::ptRegKey);
}

}  // namespace

void FindApps_Registry_Software_Clients() {
  // The progress step is counted before the mode is tested, so the count moves on even when the
  // pass does nothing.
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  for (RegRoot root : kClientRoots)
    for (const Text& base : kClientBases)
      for (const Text& type : KeySubKeyNames(root, base))
        for (const Text& client : KeySubKeyNames(root, base + type)) {
          ProcessMessagesThrottled(u"FindApps_Registry_Software_Clients");
          ReadClient(root, base, type, client);
        }
}

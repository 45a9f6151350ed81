// The services of every control set, and the firewall's rules, by the
// programs they run.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

// Only the search term is cut to this length; the whole description still goes along as the raw
// text of the offer.
constexpr size_t kDescriptionLength = 64;

// On Windows CurrentControlSet is a link to one of the numbered sets, so the same service or rule
// can come up under two key paths. Each path makes its own item and is offered on its own.
const Text kControlSets[] = {u"SYSTEM\\CurrentControlSet\\", u"SYSTEM\\ControlSet001\\", u"SYSTEM\\ControlSet002\\",
                             u"SYSTEM\\ControlSet003\\",     u"SYSTEM\\ControlSet004\\", u"SYSTEM\\ControlSet005\\"};
constexpr TextView kServices = u"Services\\";
constexpr TextView kFirewallRulesKey = u"Services\\SharedAccess\\Parameters\\FirewallPolicy\\FirewallRules\\";

constexpr uint64_t kBootStart = 0;
constexpr uint64_t kSystemStart = 1;
constexpr uint64_t kKernelDriver = 0x1;
constexpr uint64_t kFileSystemDriver = 0x2;
// Neither start type nor service type: an ordinary service.
constexpr uint64_t kUnknown = ~uint64_t{0};

constexpr TextView kImagePath = u"ImagePath";
constexpr TextView kStart = u"Start";
constexpr TextView kType = u"Type";
constexpr TextView kDescription = u"Description";

Text ServicesKeyPath(const Text& controlSet) { return controlSet + Text(kServices); }
// ReadService and QueueServiceReads both spell a service's key through this function, trailing
// backslash included, so a read queued ahead and the read made later name the same key.
Text ServiceKeyPath(TextView servicesKey, TextView name) { return Text(servicesKey) + Text(name) + u"\\"; }

// A missing image path ends the service's reading.
bool ReadImagePath(const Text& key, Text& imagePath) {
  // The lambda is the direct registry read. It fills `into` only when the status is Ok and hands
  // the status back, so a failed read leaves the text as it was and the function returns false.
  return NonEmptyReadAheadOrRead(ScanTextReadAhead(RegRoot::LocalMachine, key, kImagePath), imagePath,
                                 [&key](Text& into) {
                                   platform::RegValue value;
                                   const platform::Status status =
                                       GLOB_Registry->ReadValue(RegRoot::LocalMachine, key, kImagePath, value);
                                   if (status == platform::Status::Ok) into = RegValueText(value);
                                   return status;
                                 }) == platform::Status::Ok;
}

// Tries the strongest evidence first: the program path, then the opening of the description. A
// service without a readable image path gets neither try, and the first offer that is taken ends
// the reading.
void ReadService(TextView servicesKey, TextView name) {
  const Text key = ServiceKeyPath(servicesKey, name);
  Text imagePath;
  if (!ReadImagePath(key, imagePath)) return;
  const Text item = RegKeyItem(RegRoot::LocalMachine, key);
  const Text path = CleanRegValuePath(imagePath);
  // The prefix stops short of the final "s" and matches both "c:\program files\" and "c:\program
  // files (x86)\". A service elsewhere, or one whose path no program took, goes on to the
  // description.
  if (FastStartsText(u"c:\\program file", path) &&
      OfferRegItem(path, path, item, TPathType::ptRegKey, TDataType::dtFile, u"FindApps_Registry_Services-1"))
    return;
  // This test stands after the path offer, so a driver installed under the program folders can
  // still be matched by its path; only the looser match by description is withheld from it. A
  // missing Start or Type value becomes kUnknown and does not count as critical.
  if (IsStartCriticalService(ReadKeyNumber(RegRoot::LocalMachine, key, kStart).value_or(kUnknown),
                             ReadKeyNumber(RegRoot::LocalMachine, key, kType).value_or(kUnknown)))
    return;
  const Text description = ReadKeyText(RegRoot::LocalMachine, key, kDescription);
  const Text term = Text(TextView(CleanRegValuePath(description)).substr(0, kDescriptionLength));
  // A description that carries a Windows marker speaks of a part of the system, so it is not used
  // to look for a program.
  if (term.empty() || GLOB_MSWindowsMarkers->HasMatch(term)) return;
  OfferRegItem(description, term, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_Services-2");
}

// The program a rule lets through, when it lies under the program-files folders; else empty.
Text RuleProgram(TextView rule) {
  // The position found is counted from 1, with 0 for no match. In
  // "v2.10|Action=Allow|App=C:\Program Files\X\x.exe|Name=X|" it is 20, so 20 - 1 + 4 = 23 is the
  // index just past "App=", and the text up to the next bar is the program.
  const int32_t app = FastPosText(u"App=C:\\Program", rule);
  if (app == 0) return Text();
  const Text rest = Trim(TextView(rule).substr(static_cast<size_t>(app - 1) + 4));
  const size_t bar = rest.find(u'|');
  // A rule whose program field has no closing bar gives an empty result, which the caller passes
  // over.
  return bar == Text::npos ? Text() : Trim(TextView(rest).substr(0, bar));
}

}  // namespace

bool IsStartCriticalService(uint64_t startType, uint64_t serviceType) {
  if (startType == kBootStart || startType == kSystemStart) return true;
  // The type is a set of bits: 0x10 & 0x3 is 0 and gives false, 0x2 & 0x3 is 2 and gives true.
  // kUnknown has every bit set, so without the first test a service with no type would count as a
  // driver.
  return serviceType != kUnknown && (serviceType & (kKernelDriver | kFileSystemDriver)) != 0;
}

void FindApps_Registry_Services() {
  if (!IsNormalScanMode()) return;
  for (const Text& controlSet : kControlSets) {
    const Text servicesKey = ServicesKeyPath(controlSet);
    for (const Text& name : KeySubKeyNames(RegRoot::LocalMachine, servicesKey)) {
      ProcessMessagesThrottled(u"FindApps_Registry_Services");
      ReadService(servicesKey, name);
    }
  }
}

// Works in two stages: the subkey names of each control set are queued first, and when they arrive
// the callback queues the four values ReadService asks for. Names and kinds of value here must
// stay in step with that function.
void QueueServiceReads(TRegReadAhead& reads) {
  for (const Text& controlSet : kControlSets) {
    reads.QueueSubKeyNames(RegRoot::LocalMachine, ServicesKeyPath(controlSet),
                           [](TRegReadAhead& r, RegRoot root, const Text& path, const std::vector<Text>& names) {
                             for (const Text& name : names) {
                               const Text key = ServiceKeyPath(path, name);
                               r.QueueText(root, key, Text(kImagePath));
                               r.QueueNumber(root, key, Text(kStart));
                               r.QueueNumber(root, key, Text(kType));
                               r.QueueText(root, key, Text(kDescription));
                             }
                           });
  }
}

void FindApps_Registry_FirewallPolicy() {
  if (!IsNormalScanMode()) return;
  for (const Text& controlSet : kControlSets) {
    const Text rulesKey = controlSet + Text(kFirewallRulesKey);
    const Text keyItem = RegKeyItem(RegRoot::LocalMachine, rulesKey);
    for (const platform::RegValue& value : KeyValues(RegRoot::LocalMachine, rulesKey)) {
      ProcessMessagesThrottled(u"FindApps_Registry_FirewallPolicy");
      const TextView raw = RegValueTextView(value);
      const Text rule = CleanRegValuePath(raw);
      // Such a rule names itself through a resource of a Microsoft app package, so it is left out
      // before its program is looked for.
      if (FastContainsText(u"Name=@{Microsoft", rule)) continue;
      const Text program = RuleProgram(rule);
      if (program.empty()) continue;
      // The item is the single rule value, not the key, since the one key holds the rules of many
      // programs.
      OfferRegItem(raw, program, RegValueItem(keyItem, value.name), TPathType::ptRegEntry, TDataType::dtFile,
                   u"FindApps_Registry_FirewallPolicy");
    }
  }
}

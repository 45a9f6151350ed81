// Whether an uninstaller, installer, command interpreter or Windows Installer
// process still runs.
#include <exception>
#include <vector>

#include "data/lists/RunningNamesContain.h"
#include "data/lists/RunningNamesEqual.h"
#include "data/lists/RunningNamesOwn.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "removal/run/PendingMessages.h"
#include "removal/run/RemovalRun.h"

namespace {

// The first entry and 2,000 more.
constexpr size_t kMaxEntries = 2001;

bool ContainsAny(TBuiltinTexts subs, TextView name) {
  for (TextView sub : subs)
    if (FastContainsText(sub, name)) return true;
  return false;
}

bool EqualsAny(TBuiltinTexts texts, TextView name) {
  for (TextView text : texts)
    if (FastSameText(text, name)) return true;
  return false;
}

// The own-names list is asked first and overrules the other two: a name that holds one of its
// texts does not count, even when it also matches the equal or the contain list.
bool Counts(TextView exeName) {
  const Text name = ExtractFileNameNoExt(Trim(exeName));
  if (ContainsAny(BuiltinList_RunningNamesOwn(), name)) return false;
  return EqualsAny(BuiltinList_RunningNamesEqual(), name) || ContainsAny(BuiltinList_RunningNamesContain(), name);
}

}  // namespace

// A failed snapshot, an exception or an attached debugger answers false, the same as "nothing
// runs", so the wait in Uninstall_PostProcess_DelayIfNeeded then ends at once instead of lasting
// to its limit.
bool TRemovalRun::IsAnythingRunning() {
  ProcessMessagesThrottled(u"TShowDataForm.IsAnythingRunning");
  platform::Machine& machine = platform::Current();
  if (machine.debugger().IsAttached()) return false;
  bool found = false;
  try {
    std::vector<platform::ProcessSnapshotEntry> entries;
    if (machine.processes().Snapshot(entries) != platform::Status::Ok) return false;
    const size_t count = std::min(entries.size(), kMaxEntries);
    // The walk stops at the first match. Messages are handled between entries, and `entries` is a
    // local snapshot, so nothing those handlers do can change the list being walked.
    for (size_t i = 0; i < count && !found; ++i) {
      ProcessMessagesThrottled(u"TShowDataForm.IsAnythingRunning");
      ProcessPendingMessages();
      found = Counts(entries[i].exeName);
    }
  } catch (const std::exception&) {
  }
  return found;
}

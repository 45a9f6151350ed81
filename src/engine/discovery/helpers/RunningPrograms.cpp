/*
 * Gathers the running programs from three sources and turns them into one sorted list of full
 * ".exe" paths. The process list and the window owners give paths, by way of the same module
 * lookup with its fallback to the image path; the snapshot gives bare names. The merged list is
 * therefore walked twice: the first pass records the folders of the full paths, and the second
 * looks for the bare names in the known folders.
 */
#include "engine/discovery/helpers/RunningPrograms.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/KnownExeDirs.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

constexpr size_t kMaxProcesses = 5024;
constexpr size_t kMaxWindows = 4048;

// CharAt counts from 1: "c:\x.exe" has ":" at 2 and "\" at 3, while a bare name or a "\\server"
// path does not pass.
bool IsFullPath(TextView path) { return CharAt(path, 2) == u':' && CharAt(path, 3) == u'\\'; }

// The modules of a process of the other bitness (a 64-bit program seen from
// our 32-bit process) cannot be read; its image path still can.
Text ModuleOrImagePath(uint32_t id, bool firstListed) {
  platform::Processes& processes = platform::Current().processes();
  std::u16string path;
  const platform::Status status =
      firstListed ? processes.FirstModulePath(id, path) : processes.MainModulePath(id, path);
  // A successful call that gives no path falls back to the image path just as a failed one does.
  if (status != platform::Status::Ok || path.empty()) {
    path.clear();
    if (processes.ImagePath(id, path) != platform::Status::Ok) path.clear();
  }
  return FastTrimLowerCase(path);
}

// The list settings are made while the list is empty, so each later Add is placed in order and a
// repeat, whatever its case, is dropped.
TStringList SortedUnique() {
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetCaseSensitive(false);
  list.SetSorted(true);
  return list;
}

}  // namespace

TStringList GetRunningExes_Psapi() {
  TStringList result;
  std::vector<uint32_t> ids;
  // Each list is one of three views of the running programs; one that fails adds what it read.
  (void)platform::Current().processes().EnumProcessIds(kMaxProcesses, ids);
  for (uint32_t id : ids) {
    ProcessMessagesThrottled(u"GetRunningExes_Psapi");
    Text path = ModuleOrImagePath(id, true);
    if (!path.empty()) result.Add(std::move(path));
  }
  return result;
}

TStringList GetRunningExes_Toolhelp() {
  TStringList result;
  std::vector<platform::ProcessSnapshotEntry> entries;
  (void)platform::Current().processes().Snapshot(entries);  // one view of three; a failure adds nothing
  for (auto& e : entries) result.Add(FastTrimLowerCase(e.exeName));
  return result;
}

Text GetProcessExePath(uint32_t processId) {
  Text path = ModuleOrImagePath(processId, false);
  // Both calls end in the same image path fallback, so the second matters only when the main
  // module and the image path both gave nothing.
  return path.empty() ? ModuleOrImagePath(processId, true) : path;
}

TStringList GetRunningExes_Windows() {
  TStringList result;
  std::vector<platform::TopWindow> windows;
  (void)platform::Current().topWindows().Enumerate(kMaxWindows, windows);  // one view of three; a failure adds nothing
  for (auto& w : windows) {
    ProcessMessagesThrottled(u"GetRunningExes_Windows");
    Text path = GetProcessExePath(w.processId);
    if (!path.empty()) result.Add(std::move(path));
  }
  return result;
}

TStringList GetRunningExes() {
  TStringList merged = SortedUnique();
  merged.AddStrings(GetRunningExes_Psapi());
  merged.AddStrings(GetRunningExes_Toolhelp());
  merged.AddStrings(GetRunningExes_Windows());
  // This pass must finish before the next one, which completes bare names from the folders added
  // here.
  for (const Text& entry : merged)
    if (IsFullPath(entry))
      if (const Text dir = ExpandPathDir(entry); !dir.empty()) AddKnownExeDir(dir);

  TStringList result = SortedUnique();
  for (const Text& entry : merged) {
    ProcessMessagesThrottled(u"GetRunningExes");
    if (Length(entry) <= 2 || !FastEndsText(u".exe", entry)) continue;
    if (IsFullPath(entry)) {
      result.Add(entry);
      continue;
    }
    // With "c:\acme\" known, "tool.exe" becomes "c:\acme\tool.exe" if that file exists. The first
    // folder that has it wins, and a name found in none is left out.
    for (const Text& dir : KnownExeDirs())
      if (FileExistsCached(dir + entry)) {
        result.Add(dir + entry);
        break;
      }
  }
  return result;
}

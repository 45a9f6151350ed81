/*
 * Ends running programs that belong to the data being removed and, after an uninstaller, the
 * installer processes started since its launch. A pass takes a process snapshot, finds a path for
 * each entry and lets ShouldCloseProcess decide; names it spares are kept in the model and skipped
 * from then on. When Windows gives no image path, the path is worked out from the bare name
 * through a map of file names to folders, filled beforehand from the Windows and program folders.
 * The protected names must be set up in the model before the first pass, because the decision
 * reads them without a test.
 */
#include "removal/closing/ProcessClosing.h"

#include "data/lists/ProtectedProcessNames.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"
#include "removal/automation/AutomationSupport.h"
#include "removal/automation/Automator.h"

namespace {

constexpr TextView kClosingPumpTag = u"KillAllRunningProcesses";
// A longer snapshot is cut to its first 2001 entries.
constexpr size_t kMaxClosingEntries = 2001;
// Checked after each folder, so one slow folder can run past the five seconds before the filling
// stops.
constexpr uint64_t kNameMapBudgetMs = 5000;

Text WithBackslash(TextView folder) {
  Text out(folder);
  if (out.empty() || out.back() != u'\\') out += u'\\';
  return out;
}

// The throttled call may do nothing when it comes soon after another; the pump, when there is one,
// is then run directly so that the window keeps responding during a pass.
void PumpAll() {
  ProcessMessagesThrottled(kClosingPumpTag);
  if (platform::MessagePump* pump = platform::CurrentMessagePump()) pump->ProcessMessages();
}

}  // namespace

TProcessCloser::TProcessCloser(TShowDataModel& model, std::function<bool(TextView)> isInMemData)
    : FModel(model), FIsInMemData(std::move(isInMemData)) {}

void TProcessCloser::InitProtectedNames(TShowDataModel& model) {
  std::vector<Text> names;
  for (TextView name : BuiltinList_ProtectedProcessNames()) names.emplace_back(name);
  model.FSysProcesses = std::make_unique<TFastStringTree>(TextList(names));
}

// The result ends in a backslash, which callers rely on when they append a name or compare a
// prefix: "c:\windows\" does not match "c:\windows.old\app.exe".
Text TProcessCloser::WindowsFolder() {
  Text windows;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::Windows, windows) != platform::Status::Ok)
    windows = u"c:\\windows";
  return WithBackslash(windows);
}

// True only when the launch time is known, the process was created strictly later, and its session
// can be read and is not 0. Any query that fails gives false.
bool TProcessCloser::StartedAfterLastLaunch(uint32_t id) {
  platform::Processes& processes = platform::Current().processes();
  uint64_t started = 0;
  uint32_t session = 0;
  // Can't tell is not after: another installation's msiexec must never be ended.
  if (GLOB_Automator.LaunchTime == 0) return false;
  if (processes.CreationTime(id, started) != platform::Status::Ok || started <= GLOB_Automator.LaunchTime) return false;
  return processes.SessionId(id, session) == platform::Status::Ok && session != 0;
}

// Does nothing under a debugger or when the user has not ticked automatic closing. A failed
// snapshot is treated as an empty one, so the closing log line still appears, with a count of 0.
void TProcessCloser::KillAllRunningProcesses(bool AnyProgram) {
  ProcessMessagesThrottled(kClosingPumpTag);
  platform::Machine& m = platform::Current();
  if (m.debugger().IsAttached() || !FModel.Face().AutoKillChecked) return;
  int32_t count = 0;
  try {
    std::vector<platform::ProcessSnapshotEntry> entries;
    if (m.processes().Snapshot(entries) != platform::Status::Ok) entries.clear();
    if (entries.size() > kMaxClosingEntries) entries.resize(kMaxClosingEntries);
    for (auto& e : entries) {
      PumpAll();
      const Text key = FastTrimLowerCase(e.exeName);
      if (key.empty() || key.front() == u'[' || FModel.FSysProcessNames->Exists(key)) continue;
      // The process's own image path first: an unrelated program of the same
      // name in another folder must not be taken for the data's.
      Text path;
      // The fallback can yield a bare name without a folder, when neither the map nor the system
      // folders know the file.
      if (m.processes().ImagePath(e.id, path) != platform::Status::Ok || path.empty())
        path = IsValidFilePath(key, false, false) ? key : ResolveProcessPath(key);
      // The start time is queried only after a program's uninstaller; with AnyProgram set, the
      // installer rule is off and the query would be wasted.
      if (ShouldCloseProcess(path, AnyProgram, !AnyProgram && StartedAfterLastLaunch(e.id))) {
        platform::Status status = platform::Status::Failed;
        // The count is of processes chosen for closing, not of those that really ended: a failed
        // open or terminate adds one as well.
        if (auto process = m.processes().Open(e.id, status)) (void)process->Terminate(0);  // counted either way
        ++count;
      } else {
        FModel.FSysProcessNames->TryAdd(key);
      }
    }
  } catch (...) {
  }
  FModel.LOG(u"KillAllRunningProcesses Done: " + AutomationNumber(count));
}

// The order of the tests matters. This program itself is ruled out first, by path and by name. The
// installer rule must come before the ".exe" and Windows folder tests, since those would spare a
// ".tmp" installer and the msiexec in system32. The remaining tests each spare a group, and only
// what is left is looked up in the data.
bool TProcessCloser::ShouldCloseProcess(TextView Path, bool AnyProgram, bool StartedAfterLaunch) {
  const Text Name = ExtractFileNameNoExt(Path);
  const Text self = platform::Current().self().ExecutablePath();
  if (FastSameText(Path, self)) return false;
  if (FastSameText(Name, ExtractFileNameNoExt(self))) return false;
  if (!AnyProgram && StartedAfterLaunch) {
    // Compared with the start of the name without its extension: "unins000.exe" gives "unins000",
    // which begins with "unin".
    static const Text kInstallerStarts[] = {u"un_", u"unin", u"setup"};
    if (FastSameText(Name, u"msiexec") || FastStartsWithAnyText(kInstallerStarts, Name) || FastEndsText(u".tmp", Path))
      return true;
  }
  if (!FastEndsText(u".exe", Path)) return false;
  if (FastStartsText(WindowsFolder(), Path)) return false;
  if (TShowDataModel::SeemsLikeAV(Path)) return false;
  if (FModel.FSysProcesses->Exists(Name)) return false;
  static const Text kVirtualMachines[] = {u"vbox", u"vmware"};
  if (FastContainsAnyText(kVirtualMachines, Name)) return false;
  // With no lookup function supplied nothing belongs to the data, so the process is left running.
  return FIsInMemData && FIsInMemData(Path);
}

// Tries the names known to have no folder, then the map, then the Windows and system32 folders on
// disk. Both outcomes of the disk test are remembered, so a later call for the same name needs no
// further test. A name that is not found comes back unchanged.
Text TProcessCloser::ResolveProcessPath(TextView Name) {
  if (FModel.FFilenameNoDir->Exists(Name)) return Text(Name);
  const Text lower = FastLowerCase(Name);
  Text folder;
  if (FModel.FFilenameToFull->TryGetValue(lower, folder) && !folder.empty()) return folder + Text(Name);
  Text system;
  const bool haveSystem =
      platform::Current().knownFolders().Path(platform::KnownFolder::System32, system) == platform::Status::Ok;
  // An unavailable system32 path becomes an empty text, which the loop skips; otherwise the bare
  // name would be tested against the current directory.
  for (const Text& dir : {WindowsFolder(), haveSystem ? WithBackslash(system) : Text()}) {
    if (dir.empty()) continue;
    const Text path = dir + Text(Name);
    if (FileExistsCached(path)) {
      FModel.FFilenameToFull->AddValue(lower, dir);
      return path;
    }
  }
  FModel.FFilenameNoDir->TryAdd(Name);
  return Text(Name);
}

// Runs once per model: a map that already holds entries is kept as it is. This includes entries
// that ResolveProcessPath added by itself, so call this before the first closing pass.
void TProcessCloser::Init_OnlyFilenameToFullPath() {
  platform::Machine& m = platform::Current();
  if (FModel.FFilenameToFull->Count() > 0) {
    FModel.LOG(u"Init_OnlyFilenameToFullPath already done: " + AutomationNumber(FModel.FFilenameToFull->Count()));
    return;
  }
  const uint64_t start = m.clock().TickCount64();
  TStringList folders;
  // Sorted with duplicates ignored, so a folder reached through both program roots is listed once.
  folders.SetSorted(true);
  folders.SetDuplicates(TDuplicates::dupIgnore);
  const Text windows = WindowsFolder();
  folders.Add(windows);
  folders.Add(windows + u"system32\\");
  folders.Add(windows + u"syswow64\\");
  for (platform::KnownFolder root : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    Text path;
    if (m.knownFolders().Path(root, path) == platform::Status::Ok) Init_OnlyFilenameToFullPath_AddDirs(WithBackslash(path), folders);
  }
  for (const Text& folder : folders.Strings()) {
    Init_OnlyFilenameToFullPath_AddFiles(folder);
    if (!m.debugger().IsAttached() && m.clock().TickCount64() - start > kNameMapBudgetMs) {
      FModel.LOG(u"Init_OnlyFilenameToFullPath timeout!");
      break;
    }
  }
}

// Adds the direct sub-folders of Root, not Root itself and nothing deeper: "c:\program
// files\acme\" is added, "c:\program files\acme\bin\" is not. Root must end in a backslash, since
// the names are appended to it directly.
void TProcessCloser::Init_OnlyFilenameToFullPath_AddDirs(TextView Root, TStringList& Folders) {
  try {
    std::vector<platform::FileEntry> entries;
    if (platform::Current().files().ListFolder(Root, u"*", entries) != platform::Status::Ok) return;
    for (auto& e : entries)
      if (e.IsDirectory() && e.name != u"." && e.name != u"..") Folders.Add(WithBackslash(Trim(Text(Root) + e.name)));
  } catch (...) {
  }
}

// Maps each lower-cased file name to its folder, not to the full path; ResolveProcessPath joins
// the two again, so Folder must end in a backslash. An error ends this folder only, and the caller
// goes on with the next.
void TProcessCloser::Init_OnlyFilenameToFullPath_AddFiles(TextView Folder) {
  try {
    std::vector<platform::FileEntry> entries;
    if (platform::Current().files().ListFolder(Folder, u"*", entries) != platform::Status::Ok) return;
    for (auto& e : entries) {
      ProcessMessagesThrottled(kClosingPumpTag);
      if (e.IsDirectory()) continue;
      const TextView name = e.name;
      // Compared exactly: "ACME.EXE" is not mapped.
      if (name.ends_with(u".exe") || name.ends_with(u".dll")) FModel.FFilenameToFull->AddValue(FastLowerCase(name), Folder);
    }
  } catch (...) {
  }
}

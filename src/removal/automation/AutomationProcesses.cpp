/*
 * Looks over the machine's processes and windows for the automation: it ends browsers, tells
 * whether something like an uninstaller is running, and minimizes other programs' windows. Process
 * checks share ProcessList, which reduces names to trimmed file names before they are compared.
 * Both actions on other programs first ask ActsOnOthers and are best effort, so one process or
 * window that resists doesn't stop the rest.
 */
#include <string>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "removal/automation/AutomationSupport.h"

namespace {


constexpr size_t kMaxProcessEntries = 2001;

// Covers the space and the control characters below it.
bool IsTrimmedUnit(char16_t c) { return c <= u' '; }

Text TrimmedName(TextView text) {
  size_t start = 0, end = text.size();
  while (start < end && IsTrimmedUnit(text[start])) ++start;
  while (end > start && IsTrimmedUnit(text[end - 1])) --end;
  return Text(text.substr(start, end - start));
}

Text ExeFileNamePart(TextView path) {
  const size_t slash = path.find_last_of(u"\\/");
  return Text(slash == TextView::npos ? path : path.substr(slash + 1));
}

// The snapshot's names, trimmed, at most 2001 entries.
std::vector<platform::ProcessSnapshotEntry> ProcessList() {
  std::vector<platform::ProcessSnapshotEntry> entries;
  // A failed snapshot counts as an empty list: no browser is ended and no uninstaller is found.
  if (platform::Current().processes().Snapshot(entries) != platform::Status::Ok) entries.clear();
  if (entries.size() > kMaxProcessEntries) entries.resize(kMaxProcessEntries);
  for (auto& e : entries) e.exeName = TrimmedName(ExeFileNamePart(TrimmedName(e.exeName)));
  return entries;
}

// With a debugger attached, browsers and windows are left alone even when the option is on.
bool ActsOnOthers() { return GLOB_Automator.AutoBrowserKill && !platform::Current().debugger().IsAttached(); }

}  // namespace

void KillBrowsers() {
  if (!ActsOnOthers()) return;
  try {
    static const Text kBrowsers[] = {u"chrome", u"firefox", u"opera", u"edge", u"msedge", u"msedgewebview2",
                                     u"msedgewebview"};
    for (auto& e : ProcessList()) {
      Text name = e.exeName;
      // "chrome.exe" becomes "chrome". The whole name has to match, so "chromedriver" is not
      // ended.
      if (FastEndsText(u".exe", name)) name = TrimmedName(TextView(name).substr(0, name.size() - 4));
      if (!FastSameTextAny(name, kBrowsers)) continue;
      AutomationLog(u"Kill browser: " + name);
      platform::Status status = platform::Status::Failed;
      if (auto process = platform::Current().processes().Open(e.id, status))
        (void)process->Terminate(0);  // one that resists is left alone
    }
  } catch (...) {
  }
}

bool IsUninstallerRunning() {
  try {
    static const Text kInstallerWords[] = {u"setup", u"instal", u"unins", u"msiexec"};
    for (auto& e : ProcessList()) {
      const Text& name = e.exeName;
      // Tested first, because a name such as "sweepnova_setup.exe" would otherwise match the word
      // "setup" below.
      if (FastStartsText(u"sweepnova", name)) continue;
      if (FastStartsText(u"un", name) || FastEndsText(u".tmp", name)) return true;
      if (FastContainsAnyText(kInstallerWords, name)) return true;
    }
  } catch (...) {
  }
  return false;
}

// Failures come back as text in place of a path. MinimizeOtherWindows takes such a text as a file
// name that isn't its own, so the window goes on to the remaining checks.
Text GetWindowProcessFileName(uint64_t Handle) {
  platform::Machine& m = platform::Current();
  platform::TopWindow window;
  if (m.windowControls().Describe(Handle, window) != platform::Status::Ok) return u"Error opening process";
  Text path;
  switch (m.processes().MainModulePath(window.processId, path)) {
    case platform::Status::Ok: return path;
    case platform::Status::Failed: return u"Error getting filename";
    default: return u"Error opening process";
  }
}

void MinimizeOtherWindows() {
  if (!ActsOnOthers()) return;
  platform::Machine& m = platform::Current();
  static const Text kKeptClasses[] = {u"progman", u"microsoft", u"system", u"windows", u"sweepnova",
                                      u"shell",   u"tapplication", u"applicationframe"};
  std::vector<platform::TopWindow> windows;
  if (m.topWindows().Enumerate(65536, windows) != platform::Status::Ok) return;
  const uint32_t self = m.processes().CurrentProcessId();
  // Cheap tests on data already at hand come first; the process path is looked up only for visible
  // windows of other processes.
  for (auto& w : windows) {
    if (!w.visible || w.processId == self) continue;
    if (FastStartsText(u"sweepnova", ExeFileNamePart(GetWindowProcessFileName(w.handle)))) continue;
    // Only the first 255 units of captions and class names are compared.
    const TextView caption = TextView(w.text).substr(0, 255);
    if (FastStartsText(u"Sweepnova", caption)) continue;
    if (FastStartsWithAnyText(kKeptClasses, TextView(w.className).substr(0, 255))) continue;
    // Bounded: a program that handles no message must not stall the removal.
    (void)m.windowControls().Minimize(w.handle, kForeignReplyTimeoutMs);
  }
}

#include "ui/startup/Unsetup.h"

#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"

namespace {

constexpr TextView kSetupKey = u"SYSTEM\\Setup";

bool IsOwnTempFile(TextView name) {
  if (FastEndsText(u"PreStartupDelete.bat", name)) return true;
  // The name, not the whole path: a temp folder whose own path holds the word
  // (a user named so) must not lose every script and log in it.
  if (FastPosText(u"sweepnova", name) <= 0) return false;
  return FastEndsText(u".bat", name) || FastEndsText(u".tmp", name) || FastEndsText(u".log", name);
}

// This program's scripts, by their names: nothing else in the script folder
// (the jobs' folder, whatever an administrator put there) is touched.
bool IsOwnScript(TextView name) {
  if (FastSameText(u"PreStartupDelete.bat", name)) return true;
  return FastStartsText(u"Sweepnova_CanBeRemoved_", name) && (FastEndsText(u".bat", name) || FastEndsText(u".reg", name));
}

void Cleanup_ScriptFolder() {
  auto& machine = platform::Current();
  std::u16string programData;
  if (machine.knownFolders().Path(platform::KnownFolder::ProgramData, programData) != platform::Status::Ok ||
      programData.empty())
    return;
  // Only a folder that is there; the clean-up makes none.
  platform::FileEntry info;
  if (machine.files().QueryAttributes(programData + u"\\" + std::u16string(platform::ScriptFolderName), info) !=
      platform::Status::Ok)
    return;
  std::u16string folder;
  if (platform::PrepareScriptFolder(folder) != platform::Status::Ok || folder.empty()) return;
  std::vector<platform::FileEntry> entries;
  (void)machine.files().ListFolder(folder, u"*", entries);
  for (const platform::FileEntry& entry : entries)
    if (!entry.IsDirectory() && IsOwnScript(entry.name))
      (void)machine.fileRemoval().RemovePlainFileIn(folder, entry.name);
}

}  // namespace

// The writes below are best effort: nothing is shown at this point to report a
// failure to, and the next start with "/unsetup" tries again.
void Cleanup_BootSetup() {
  auto& machine = platform::Current();
  using platform::RegRoot;
  using platform::RegView;
  platform::RegValue value;
  if (machine.registry().ReadValue(RegRoot::LocalMachine, kSetupKey, RegView::Key64, u"CmdLine", value) ==
          platform::Status::Ok &&
      FastPosText(u"PreStartupDelete", value.text) > 0)
    (void)machine.registryWriter().SetText(RegRoot::LocalMachine, kSetupKey, RegView::Key64, u"CmdLine", u"");

  value = {};
  if (machine.registry().ReadValue(RegRoot::LocalMachine, kSetupKey, RegView::Key64, u"SetupType", value) ==
          platform::Status::Ok &&
      (value.type == platform::RegType::Dword || value.type == platform::RegType::Qword) && value.number != 0)
    (void)machine.registryWriter().SetNumber(RegRoot::LocalMachine, kSetupKey, RegView::Key64, u"SetupType", 0);
}

void Cleanup_TempFiles(TextView tempDir) {
  auto& machine = platform::Current();
  TStringList folders;
  folders.SetSorted(true);
  folders.SetDuplicates(TDuplicates::dupIgnore);
  for (TextView fixed : {u"c:\\temp\\", u"c:\\tmp\\", u"c:\\windows\\temp\\", u"c:\\windows\\tmp\\"}) folders.Add(Text(fixed));
  for (TextView variable : {u"tmp", u"temp"}) {
    const Text value = Trim(machine.environment().Get(variable).value_or(Text()));
    // An unset variable must not make the current drive's root a temp folder.
    if (value.empty()) continue;
    folders.Add(FastLowerCase(value.back() == u'\\' ? value : value + u"\\"));
  }
  if (!tempDir.empty()) folders.Add(Text(tempDir));

  for (const Text& folder : folders) {
    std::vector<platform::FileEntry> entries;
    // A listing that breaks off gives what it read; those files go all the same.
    (void)machine.files().ListFolder(folder, u"*", entries);
    // Others can write these folders and put a link where a file was listed:
    // each goes only as the plain file it is when opened. A temp file that
    // cannot go now is harmless and is tried again at the next start.
    for (const platform::FileEntry& entry : entries)
      if (!entry.IsDirectory() && IsOwnTempFile(entry.name))
        (void)machine.fileRemoval().RemovePlainFileIn(folder, entry.name);
  }
  Cleanup_ScriptFolder();
}

bool Init_CommandLine(TextView commandLine, TextView tempDir) {
  if (FastPosText(u"/unsetup", commandLine) <= 0) return false;
  // Each step on its own: a failure of one must not keep the other from running.
  try {
    Cleanup_BootSetup();
  } catch (...) {
  }
  try {
    Cleanup_TempFiles(tempDir);
  } catch (...) {
  }
  return true;
}

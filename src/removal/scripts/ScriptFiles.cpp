// Writing a helper script into the admin-only script folder and running a
// batch script from there, elevated, through the 64-bit command interpreter.
#include "engine/discovery/jobs/Launchers.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"
#include "removal/review/ShowDataModel.h"
#include "removal/scripts/BatchScript.h"

namespace {

// Whether `fileName` names a file directly in the script folder, which is
// made or checked (owner and access list) right now.
bool InTrustedScriptFolder(TextView fileName) {
  std::u16string folder;
  if (platform::PrepareScriptFolder(folder) != platform::Status::Ok || folder.empty()) return false;
  if (fileName.size() <= folder.size() || !FastStartsText(folder, fileName)) return false;
  return fileName.substr(folder.size()).find_first_of(u"\\/:") == TextView::npos;
}

}  // namespace

void TShowDataModel::SaveScript(const TStringList& Rows, TextView FileName) {
  if (Rows.Empty()) return;
  if (!InTrustedScriptFolder(FileName)) {
    LOG(u"SaveScript Error: " + Text(FileName));
    return;
  }
  std::string bytes;
  if (FastEndsText(u".reg", FileName)) {
    // reg.exe reads a file without byte-order mark in the ANSI code page; the rows were built to fit it exactly.
    platform::Environment& environment = platform::Current().environment();
    for (const Text& row : Rows) {
      std::string line;
      if (!environment.TextToAnsiExact(row + u"\r\n", line)) {
        LOG(u"SaveScript Row Refused: " + row);
        continue;
      }
      bytes += line;
    }
  } else {
    TBatchScript script;
    for (const Text& row : Rows)
      if (!script.Add(row)) LOG(u"SaveScript Row Refused: " + row);
    bytes = script.GetBytes();
  }
  if (platform::Current().files().WriteFileBytes(FileName, bytes) != platform::Status::Ok)
    LOG(u"SaveScript Error: " + Text(FileName));
  ProcessMessagesThrottled(u"TShowDataForm.SaveScript");
  SleepResponsive(100);
}

void TShowDataModel::RunBatFile(TextView FileName, uint32_t TimeoutMs) {
  if (!InTrustedScriptFolder(FileName) || !platform::Current().files().FileExists(FileName)) {
    LOG(u"RunBatFile Error: " + Text(FileName));
    return;
  }
  LOG(u"RunBatFile: " + Text(FileName) + u" [1]");
  ++FStats_BatsRun;
  platform::Clock& clock = platform::Current().clock();
  const uint64_t start = clock.TickCount64();
  ProcessMessagesThrottled(u"TShowDataForm.RunBatFile");
  try {
    const TElevatedRun run = RunBatchScriptElevatedAndWait(FileName, platform::ShowCommand::Normal, TimeoutMs);
    if (run.FOutcome == TElevatedRun::TOutcome::NotStarted) LOG(u"RunBatFile not started: " + Text(FileName));
  } catch (...) {
    LOG(u"RunBatFile Error: " + Text(FileName));
  }
  ProcessMessagesThrottled(u"TShowDataForm.RunBatFile");
  LOG(u"RunBatFile completed in " + IntToStr(static_cast<int64_t>((clock.TickCount64() - start) / 1000)) +
      u" seconds");
}

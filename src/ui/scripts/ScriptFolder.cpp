#include "ui/scripts/ScriptFolder.h"

#include "platform/Machine.h"

platform::Status PrepareScriptFolder(Text& folder) {
  folder.clear();
  auto& machine = platform::Current();
  Text programData;
  const platform::Status known = machine.knownFolders().Path(platform::KnownFolder::ProgramData, programData);
  if (known != platform::Status::Ok) return known;
  if (programData.empty()) return platform::Status::NotFound;
  // Directly in the program-data folder, whose own list lets users make folders but not remove or rename others'.
  const Text path = programData + u"\\" + Text(ScriptFolderName);
  const platform::Status status = machine.protectedFolders().Prepare(path);
  if (status == platform::Status::Ok) folder = path + u"\\";
  return status;
}

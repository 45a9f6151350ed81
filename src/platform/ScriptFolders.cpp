#include "platform/ScriptFolders.h"

#include "platform/Machine.h"

namespace platform {

Status PrepareScriptFolder(std::u16string& folder) {
  folder.clear();
  auto& machine = Current();
  std::u16string programData;
  const Status known = machine.knownFolders().Path(KnownFolder::ProgramData, programData);
  if (known != Status::Ok) return known;
  if (programData.empty()) return Status::NotFound;
  // Directly in the program-data folder, whose own list lets users make folders but not remove or rename others'.
  const std::u16string path = programData + u"\\" + std::u16string(ScriptFolderName);
  const Status status = machine.protectedFolders().Prepare(path);
  if (status == Status::Ok) folder = path + u"\\";
  return status;
}

Status PrepareJobFolder(std::u16string& folder) {
  std::u16string parent;
  Status status = PrepareScriptFolder(parent);
  folder.clear();
  if (status != Status::Ok) return status;
  const std::u16string path = parent + std::u16string(JobFolderName);
  status = Current().protectedFolders().Prepare(path);
  if (status == Status::Ok) folder = path + u"\\";
  return status;
}

}  // namespace platform

#include "engine/discovery/jobs/Launchers.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"

namespace {

constexpr uint32_t kStillActive = 259;

bool ApplicationTerminating() {
  platform::MessagePump* pump = platform::CurrentMessagePump();
  return pump && pump->Terminating();
}

}  // namespace

bool IsUserAdmin() {
  bool member = false;
  return platform::Current().identity().IsAdministrator(member) == platform::Status::Ok && member;
}

Text SystemProgramPath(TextView relativePath) {
  std::u16string system;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::System32, system) != platform::Status::Ok ||
      system.empty())
    return Text();
  return system + u'\\' + Text(relativePath);
}

bool RunPowerShellHidden(TextView parameters) {
  // Never from the current folder: the program runs elevated.
  const Text program = SystemProgramPath(u"WindowsPowerShell\\v1.0\\powershell.exe");
  if (program.empty() || !platform::Current().files().FileExists(program)) {
    GLOB_DiagMessages->Add(u"Error: PowerShell does not exist!");
    return false;
  }
  platform::Status status = platform::Status::Failed;
  // The handle closes here; nobody waits for the job.
  platform::Current().processes().ShellStart({u"open", program, Text(parameters), platform::ShowCommand::Hidden},
                                            status);
  return status == platform::Status::Ok;
}

uint32_t RunElevatedAndWait(TextView file, TextView parameters, platform::ShowCommand show, uint32_t timeoutMs) {
  platform::Machine& machine = platform::Current();
  platform::Status status = platform::Status::Failed;
  std::unique_ptr<platform::ProcessHandle> process =
      machine.processes().ShellStart({u"runas", Text(file), Text(parameters), show}, status);
  if (status != platform::Status::Ok || !process || timeoutMs <= 1) return 0;
  const uint64_t start = machine.clock().TickCount64();
  SleepResponsive(500);
  uint32_t exitCode = kStillActive;
  while (true) {
    SleepResponsive(1000);
    ProcessMessagesThrottled(u"RunElevatedAndWait");
    exitCode = process->ExitCode().value_or(kStillActive);
    if (exitCode != kStillActive || ApplicationTerminating() ||
        machine.clock().TickCount64() - start > timeoutMs)
      break;
  }
  return exitCode;
}

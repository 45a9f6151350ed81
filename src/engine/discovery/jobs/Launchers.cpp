/*
 * Turns program names and stored commands into full paths and starts them through the platform
 * layer's ShellStart. SystemProgramPath is the base: the interpreters, the known tools and the
 * working folder come from it, and an empty result means the path could not be built. The hidden
 * PowerShell start lets go of its process at once, while the elevated starts go through
 * RunElevatedAndWait, which hands the process back in TElevatedRun if it is still running.
 * ResolveStartCommand only splits and checks a command; starting it is left to the caller.
 */
#include "engine/discovery/jobs/Launchers.h"

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/runtime/Win64bitDetector.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"

namespace {

// With no current message pump the answer is false, so a wait then ends only by the process's exit
// or the time-out.
bool ApplicationTerminating() {
  platform::MessagePump* pump = platform::CurrentMessagePump();
  return pump && pump->Terminating();
}

Text ChocolateyProgram() {
  const Text folder = Trim(ReadKeyText(platform::RegRoot::LocalMachine,
                                       u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                                       u"ChocolateyInstall"));
  // Must stay ahead of the next line: back() may not be called on an empty text.
  if (!platform::IsAbsoluteProgramPath(folder)) return Text();
  return folder + (folder.back() == u'\\' ? u"" : u"\\") + u"choco.exe";
}

// The absolute program of a bare tool name, empty for any other name.
Text KnownToolProgram(TextView name) {
  if (FastSameText(name, u"msiexec") || FastSameText(name, u"msiexec.exe")) return SystemProgramPath(u"msiexec.exe");
  if (FastSameText(name, u"rundll32") || FastSameText(name, u"rundll32.exe")) return SystemProgramPath(u"rundll32.exe");
  if (FastSameText(name, u"choco") || FastSameText(name, u"choco.exe")) return ChocolateyProgram();
  return Text();
}

}  // namespace

bool IsUserAdmin() {
  bool member = false;
  // `member` counts only when the query itself succeeded.
  return platform::Current().identity().IsAdministrator(member) == platform::Status::Ok && member;
}

// An empty relativePath gives the system folder with a trailing backslash, the form the starts
// here pass as working folder.
Text SystemProgramPath(TextView relativePath) {
  std::u16string system;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::System32, system) != platform::Status::Ok ||
      !platform::IsAbsoluteProgramPath(system))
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
  const std::unique_ptr<platform::ProcessHandle> job = platform::Current().processes().ShellStart(
      {u"open", program, Text(PowerShellSwitches) + Text(parameters), platform::ShowCommand::Hidden,
       SystemProgramPath(u"")},
      status);
  return status == platform::Status::Ok;
}

TElevatedRun RunElevatedAndWait(TextView file, TextView parameters, platform::ShowCommand show, uint32_t timeoutMs) {
  platform::Machine& machine = platform::Current();
  TElevatedRun run;
  run.FProcess = machine.processes().ShellStart({u"runas", Text(file), Text(parameters), show, SystemProgramPath(u"")},
                                                run.FStatus);
  if (run.FStatus != platform::Status::Ok || !run.FProcess) {
    // A start that handed back nothing to wait for cannot be told from one that never ran.
    if (run.FStatus == platform::Status::Ok) run.FStatus = platform::Status::Failed;
    // Keeps the rule that FProcess is set only while the outcome is Running.
    run.FProcess.reset();
    return run;
  }
  run.FOutcome = TElevatedRun::TOutcome::Running;
  // The caller gets the outcome Running together with the process, and can ask it later.
  if (timeoutMs <= 1) return run;
  const uint64_t start = machine.clock().TickCount64();
  // The time-out is first tested after this sleep and the loop's first one, so a timeoutMs of 200
  // still goes through both.
  SleepResponsive(500);
  while (true) {
    SleepResponsive(1000);
    ProcessMessagesThrottled(u"RunElevatedAndWait");
    // Asked of the process itself: an exit code of 259 is a code like any other.
    if (run.FProcess->Wait(0) == platform::WaitResult::Exited) {
      run.FOutcome = TElevatedRun::TOutcome::Ended;
      // The exit code has to be read before the handle is released on the next line.
      run.FExitCode = run.FProcess->ExitCode();
      run.FProcess.reset();
      return run;
    }
    // Tested after the exit check, so a process that ended during the last sleep is reported as
    // Ended even when the time is up. Leaving here does not stop the process: the outcome stays
    // Running and the handle goes to the caller.
    if (ApplicationTerminating() || machine.clock().TickCount64() - start > timeoutMs) return run;
  }
}

Text NativeCommandInterpreter() {
  // A 32-bit Windows has no Sysnative alias, so the plain system folder is used.
  if (!IsWindows64Bit()) return SystemProgramPath(u"cmd.exe");
  std::u16string windows;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::Windows, windows) != platform::Status::Ok ||
      !platform::IsAbsoluteProgramPath(windows))
    return Text();
  return windows + u"\\Sysnative\\cmd.exe";
}

TElevatedRun RunBatchScriptElevatedAndWait(TextView scriptPath, platform::ShowCommand show, uint32_t timeoutMs) {
  const Text cmd = NativeCommandInterpreter();
  // The default result reads as NotStarted with the status Failed.
  if (cmd.empty() || !platform::IsAbsoluteProgramPath(scriptPath)) return TElevatedRun{};
  // cmd strips the outer pair of quotes around the whole command.
  return RunElevatedAndWait(cmd, Text(CmdSwitches) + u"/C \"\"" + Text(scriptPath) + u"\"\"", show, timeoutMs);
}

std::optional<TStartCommand> ResolveStartCommand(TextView command) {
  const Text trimmed = Trim(command);
  const TextView line = trimmed;
  Text program;
  TextView rest;
  // For "C:\Tools\a b.exe" /S with its quotes, the program is the text between them, blank
  // included, and the rest becomes /S. A missing closing quote gives nothing.
  if (!line.empty() && line[0] == u'"') {
    const size_t close = line.find(u'"', 1);
    if (close == TextView::npos) return std::nullopt;
    program = Text(line.substr(1, close - 1));
    rest = line.substr(close + 1);
  } else {
    const size_t blank = line.find(u' ');
    program = Text(line.substr(0, blank));
    rest = blank == TextView::npos ? TextView() : line.substr(blank);
  }
  // A name without backslash, slash or colon is bare: msiexec.exe is looked up here, while
  // c:tool.exe keeps its text and is left to the absolute-path check below. An unknown bare name
  // becomes empty and meets the same check.
  if (program.find_first_of(u"\\/:") == Text::npos) program = KnownToolProgram(program);
  if (!platform::IsAbsoluteProgramPath(program)) return std::nullopt;
  return TStartCommand{program, Trim(rest)};
}

#pragma once
// The administrator test and the launchers the scan and the removal use. Every
// program starts by its absolute path with the system folder as working
// folder, and the interpreters without the user's start-up code: PowerShell
// without profiles, cmd without AutoRun and delayed expansion. Stateless apart
// from GLOB_DiagMessages; user-interface thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/text/Text.h"
#include "platform/Processes.h"

// True when the process token is a member of the built-in Administrators group; any failure gives false.
bool IsUserAdmin();
// The full path of a program in the system folder ("cmd.exe",
// "WindowsPowerShell\v1.0\powershell.exe"); empty when the folder is unknown.
Text SystemProgramPath(TextView relativePath);
// What PowerShell and cmd get before their own parameters: no logo, profile or
// prompt; no AutoRun command and no delayed expansion.
inline constexpr TextView PowerShellSwitches = u"-NoLogo -NoProfile -NonInteractive ";
inline constexpr TextView CmdSwitches = u"/D /V:OFF ";
// Starts PowerShell from the system folder, hidden, without waiting, with
// PowerShellSwitches before `parameters`; true when it started.
bool RunPowerShellHidden(TextView parameters);

// What became of an elevated start. Not shared between threads.
struct TElevatedRun {
  enum class TOutcome { NotStarted, Running, Ended };
  TOutcome FOutcome = TOutcome::NotStarted;
  // NotStarted: why (Failed also when the shell handed back no process to wait for).
  platform::Status FStatus = platform::Status::Failed;
  // Ended: the exit code; nothing when it could not be read.
  std::optional<uint32_t> FExitCode;
  // Running: the process, to ask later whether it has ended.
  std::unique_ptr<platform::ProcessHandle> FProcess;
};
// Starts `file` (an absolute path) with the verb "runas" and waits up to
// `timeoutMs`, pumping messages; a time-out of 1 ms or less does not wait. The
// wait also ends when the application is terminating.
TElevatedRun RunElevatedAndWait(TextView file, TextView parameters, platform::ShowCommand show, uint32_t timeoutMs);
// cmd.exe of the 64-bit system folder, which a 32-bit process under WOW64
// reaches as "Sysnative" (its "System32" is the 32-bit folder); empty when unknown.
Text NativeCommandInterpreter();
// Runs a batch script of the script folder through NativeCommandInterpreter,
// with CmdSwitches, as RunElevatedAndWait does.
TElevatedRun RunBatchScriptElevatedAndWait(TextView scriptPath, platform::ShowCommand show, uint32_t timeoutMs);

// A stored command (an uninstall string) split into the absolute program it
// starts and its parameters. A program named bare is taken only when it is one
// of the known tools: "MsiExec.exe" and "rundll32" from the system folder,
// "choco" from Chocolatey's folder of the machine's settings; any other bare
// or relative program gives nothing, so that no start ever searches for one.
struct TStartCommand {
  Text FApplication;
  Text FParameters;
};
std::optional<TStartCommand> ResolveStartCommand(TextView command);

#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"

namespace {

bool IsCommandBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool NamesFolder(TextView path) { return path.find_first_of(u"\\/:") != TextView::npos; }

// A program named by a bare name is looked for in the system folder only.
Text ExistingLaunchProgram(TextView candidate) {
  platform::Machine& m = platform::Current();
  Text path(candidate);
  if (!NamesFolder(candidate)) {
    Text system;
    if (m.knownFolders().Path(platform::KnownFolder::System32, system) != platform::Status::Ok) return {};
    path = system + u"\\" + path;
  }
  if (!platform::IsAbsoluteProgramPath(path) || !m.files().FileExists(path)) return {};
  return path;
}

struct TLaunchProgram {
  Text FPath;
  size_t FBarePrefixEnd = 0;  // where the bare program ends in the trimmed line; 0 when quoted or not from the line
};

TextView TrimmedLine(TextView CmdLine) {
  size_t start = 0;
  while (start < CmdLine.size() && IsCommandBlank(CmdLine[start])) ++start;
  return CmdLine.substr(start);
}

TLaunchProgram FindLaunchProgram(TextView line, TextView fallback) {
  if (!line.empty() && line.front() == u'"') {
    const size_t close = line.find(u'"', 1);
    if (close != TextView::npos) return {ExistingLaunchProgram(line.substr(1, close - 1))};
    return {};
  }
  // Every prefix that ends in ".exe" at a blank or the end, longest first: a
  // shorter one that happens to exist ("...\Programs\Foo.exe" beside
  // "...\Programs\Foo Bar\uninstall.exe") must not win.
  for (size_t end = line.size(); end >= 4; --end) {
    if (end < line.size() && !IsCommandBlank(line[end])) continue;
    const TextView prefix = line.substr(0, end);
    if (!FastEndsText(u".exe", prefix)) continue;
    Text found = ExistingLaunchProgram(prefix);
    if (!found.empty()) return {std::move(found), end};
  }
  if (!fallback.empty()) return {ExistingLaunchProgram(fallback)};
  return {};
}

// The started program splits its own command line at blanks: a bare path
// with blanks would give it a wrong name of itself and stray words before its
// real arguments.
Text WithBareProgramQuoted(TextView CmdLine, TextView line, const TLaunchProgram& program) {
  const TextView bare = line.substr(0, program.FBarePrefixEnd);
  if (bare.find_first_of(u" \t") == TextView::npos) return Text(CmdLine);
  return u"\"" + Text(bare) + u"\"" + Text(line.substr(bare.size()));
}

}  // namespace

Text LaunchApplication(TextView CmdLine, TextView fallback) {
  return FindLaunchProgram(TrimmedLine(CmdLine), fallback).FPath;
}

Text LaunchCommandLine(TextView CmdLine, TextView fallback) {
  const TextView line = TrimmedLine(CmdLine);
  return WithBareProgramQuoted(CmdLine, line, FindLaunchProgram(line, fallback));
}

std::unique_ptr<platform::ProcessHandle> LaunchProcess(TextView CmdLine, TextView FallbackExe) {
  const TextView line = TrimmedLine(CmdLine);
  const TLaunchProgram program = FindLaunchProgram(line, FallbackExe);
  if (program.FPath.empty()) RaiseAutomationError(u"The command line names no program that exists.");
  platform::StartRequest request;
  request.application = program.FPath;
  request.commandLine = WithBareProgramQuoted(CmdLine, line, program);
  platform::Status status = platform::Status::Failed;
  std::unique_ptr<platform::ProcessHandle> process = platform::Current().processes().Start(request, status);
  if (status != platform::Status::Ok || !process) RaiseAutomationError(u"The command line cannot be started.");
  return process;
}

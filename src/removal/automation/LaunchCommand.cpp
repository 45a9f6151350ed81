#include <vector>

#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "removal/deletion/RemovalGate.h"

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

bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The longest path and the longest path element a Windows volume holds.
constexpr size_t kLongestPath = 32767;
constexpr size_t kLongestElement = 255;

bool HasDotElement(TextView line) {
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && !IsPathSeparator(line[i])) continue;
    const TextView element = line.substr(start, i - start);
    if (element == u"." || element == u"..") return true;
    start = i + 1;
  }
  return false;
}

// Where the first folder of a drive path that surely is not there ends, up to
// `limit`: nothing below it exists. Each folder is asked at most once and the
// walk stops at the first missing one, so that a line of many ".exe " costs
// one look-up per candidate, not one per candidate and folder. A "." or ".."
// element could climb back into an existing folder, so such a line is not cut.
size_t FirstMissingFolderEnd(TextView line, size_t limit) {
  if (line.size() < 3 || line[1] != u':' || !IsPathSeparator(line[2]) || HasDotElement(line))
    return TextView::npos;
  platform::FileSystem& fs = platform::Current().files();
  for (size_t i = 3; i < limit && i <= kLongestPath; ++i) {
    if (!IsPathSeparator(line[i])) continue;
    platform::FileEntry info;
    if (fs.QueryAttributes(line.substr(0, i), info) == platform::Status::NotFound) return i;
  }
  return TextView::npos;
}

TLaunchProgram FindLaunchProgram(TextView line, TextView fallback) {
  if (!line.empty() && line.front() == u'"') {
    const size_t close = line.find(u'"', 1);
    if (close != TextView::npos) return {ExistingLaunchProgram(line.substr(1, close - 1))};
    return {};
  }
  // Every prefix that ends in ".exe" at a blank or the end, longest first: a
  // shorter one that happens to exist ("...\Programs\Foo.exe" beside
  // "...\Programs\Foo Bar\uninstall.exe") must not win. Only prefixes that a
  // volume can hold are asked: their last element within the longest element,
  // the whole within the longest path, below no missing folder.
  std::vector<size_t> ends;
  size_t elementStart = 0;
  for (size_t end = 4; end <= line.size(); ++end) {
    if (IsPathSeparator(line[end - 1])) elementStart = end;
    if (end - elementStart > kLongestElement || end > kLongestPath) continue;
    if (end < line.size() && !IsCommandBlank(line[end])) continue;
    if (FastEndsText(u".exe", line.substr(end - 4, 4))) ends.push_back(end);
  }
  const size_t missing = ends.empty() ? TextView::npos : FirstMissingFolderEnd(line, ends.back());
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    if (missing != TextView::npos && *it > missing) continue;
    Text found = ExistingLaunchProgram(line.substr(0, *it));
    if (!found.empty()) return {std::move(found), *it};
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

bool LaunchesUnelevated(TextView program, bool perUserCommand) {
  return perUserCommand || !ClosedToUnelevated(ExtractParentPath(program)) || !ClosedToUnelevated(program);
}

std::unique_ptr<platform::ProcessHandle> LaunchProcess(TextView CmdLine, TextView FallbackExe, bool perUserCommand,
                                                       TUninstallerLaunch& launch) {
  launch = TUninstallerLaunch::Failed;
  const TextView line = TrimmedLine(CmdLine);
  const TLaunchProgram program = FindLaunchProgram(line, FallbackExe);
  if (program.FPath.empty()) RaiseAutomationError(u"The command line names no program that exists.");
  platform::StartRequest request;
  request.application = program.FPath;
  request.commandLine = WithBareProgramQuoted(CmdLine, line, program);
  platform::Processes& processes = platform::Current().processes();
  std::unique_ptr<platform::ProcessHandle> process;
  if (LaunchesUnelevated(program.FPath, perUserCommand)) {
    platform::UnelevatedStart outcome = platform::UnelevatedStart::Failed;
    process = processes.StartUnelevated(request, outcome);
    if (outcome == platform::UnelevatedStart::NoUnelevatedToken) {
      launch = TUninstallerLaunch::NoUnelevatedToken;
      return nullptr;
    }
    if (outcome != platform::UnelevatedStart::Started) process.reset();
  } else {
    platform::Status status = platform::Status::Failed;
    process = processes.Start(request, status);
    if (status != platform::Status::Ok) process.reset();
  }
  if (!process) RaiseAutomationError(u"The command line cannot be started.");
  launch = TUninstallerLaunch::Launched;
  return process;
}

/*
 * Turns an uninstall command and its fallback program into the pair that the automation starts, or
 * into nothing when the command may not run. The trimmed line is sorted by its first word: a bare
 * choco goes to PrepareChocolatey, which rebuilds the line around an absolute path or refuses it.
 * Other lines pass through, and only an msiexec line gains switches. An empty result makes
 * Uninstall_Automate stop before it waits or closes anything.
 */
#include "removal/vendor/UninstallCommandLine.h"

#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

constexpr TextView kChocoHead = u"choco uninstall ";
constexpr TextView kChocoTail = u" -y";

// The first blank-separated element, when the command does not begin with a quote.
TextView BareProgram(TextView line) {
  // A quoted line gives an empty name, so it can't match the bare choco test.
  if (line.empty() || line.front() == u'"') return {};
  return line.substr(0, line.find(u' '));
}

// Whether the line starts msiexec.exe itself (by its name or a path to it) and
// every quote it opens is closed, so that switches added at its end stand alone.
bool StartsMsiexec(TextView line) {
  size_t quotes = 0;
  for (const char16_t c : line)
    if (c == u'"') ++quotes;
  // With an odd count the last quote stays open and would swallow the switches added at the end.
  if (quotes % 2 != 0) return false;
  TextView program;
  if (!line.empty() && line.front() == u'"') {
    // The even count ensures that a line beginning with a quote has a second one, so this search
    // finds it.
    const size_t close = line.find(u'"', 1);
    program = line.substr(1, close - 1);
  } else {
    // An unquoted path with a blank is cut at that blank: `C:\My Tools\msiexec.exe` gives `C:\My`,
    // which doesn't match.
    program = line.substr(0, line.find_first_of(u" \t"));
  }
  const size_t slash = program.find_last_of(u"\\/");
  const TextView name = slash == TextView::npos ? program : program.substr(slash + 1);
  return FastSameText(name, u"msiexec") || FastSameText(name, u"msiexec.exe");
}

std::optional<TPreparedUninstall> PrepareChocolatey(TextView line) {
  // Head and tail may share a blank: `choco uninstall -y` has 18 characters, passes both tests,
  // but is shorter than 16 + 3. Without the length test the subtraction below would wrap around.
  if (!FastStartsText(kChocoHead, line) || !FastEndsText(kChocoTail, line) ||
      line.size() <= kChocoHead.size() + kChocoTail.size())
    return std::nullopt;
  const TextView id = line.substr(kChocoHead.size(), line.size() - kChocoHead.size() - kChocoTail.size());
  // The builder serves only as a check on the id, which goes unquoted into the line below; the
  // command it returns is dropped.
  if (ChocolateyUninstallCommand(id).empty() || GLOB_ChocolateyInstallDir.empty()) return std::nullopt;
  const Text choco = TrimIncludeTrailingBackslash(GLOB_ChocolateyInstallDir) + u"choco.exe";
  if (!platform::IsAbsoluteProgramPath(choco) || !platform::Current().files().FileExists(choco)) return std::nullopt;
  // The empty fallback leaves the automation no other program to start in place of choco.exe.
  return TPreparedUninstall{u"\"" + choco + u"\" uninstall " + Text(id) + u" -y", Text()};
}

}  // namespace

std::optional<TPreparedUninstall> PrepareUninstallCommandLine(TextView command, TextView uninstallerExe) {
  const Text trimmed = Trim(command);
  // `program` is a view into `trimmed`, which must therefore stay a named local.
  const TextView program = BareProgram(trimmed);
  if (FastSameText(program, u"choco") || FastSameText(program, u"choco.exe")) return PrepareChocolatey(trimmed);
  TPreparedUninstall prepared{Text(command), Text(uninstallerExe)};
  if (StartsMsiexec(trimmed) && !FastContainsText(u"/passive", command))
    prepared.FCmdLine = trimmed + u" /passive /norestart";
  return prepared;
}

#pragma once
// The vendor uninstaller's command line as the automation gets it. Stateless.
#include <optional>

#include "foundation/text/Text.h"

// A value: not shared between threads.
struct TPreparedUninstall {
  Text FCmdLine;
  // The program the automation starts when the command line names none it can find.
  Text FFallbackExe;
};

// An MSI command line (it starts msiexec.exe, its quotes are balanced and it
// has no "/passive") runs without questions and without a restart; any other
// line is left as it is. A Chocolatey command ("Choco uninstall
// <id> -y") runs the platform's own choco.exe by its absolute path, and only
// for an id of package-id characters; any other command starting a bare
// "choco" gives nothing, as does a Chocolatey command without the platform.
std::optional<TPreparedUninstall> PrepareUninstallCommandLine(TextView command, TextView uninstallerExe);

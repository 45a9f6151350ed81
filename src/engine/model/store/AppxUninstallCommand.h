#pragma once
// The Store package removal command. The package name comes from the machine,
// so it reaches the PowerShell line only when it is made of the characters a
// package name may hold, and then inside single quotes. Stateless.
#include "foundation/text/Text.h"

// ASCII letters and digits, ".", "-" and "_"; 1 to 255 characters.
bool IsSafeAppxPackageName(TextView packageName);
// "Get-AppxPackage -all '<name>' | Remove-AppxPackage -AllUsers"; empty for a
// name that is not safe.
Text MakeAppxUninstallCommand(TextView packageName);
// Whether a command is exactly the one MakeAppxUninstallCommand makes for some safe name.
bool IsSafeAppxUninstallCommand(TextView command);

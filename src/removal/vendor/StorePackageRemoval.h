#pragma once
// The Store package step of a removal run's first round: the package's
// removal handed to PowerShell, not waited for. Stateless.
class TApp;

// Starts PowerShell from the system folder with the program's Store removal
// command, and only when that command is exactly the one the single-quoting
// builder makes for a safe package name; true when PowerShell started.
bool Uninstall_AppX(const TApp& App);

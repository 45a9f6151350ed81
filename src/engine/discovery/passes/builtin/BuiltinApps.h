#pragma once
// The small tools that ship with Windows (Notepad, Paint, ...) as programs:
// from the shortcuts that point into the Windows folder, and from a fixed
// table of tools. Both act in a normal scan only; user-interface thread only.

void FindOther_Installed_Windows_BuiltinApps_m1();
void FindOther_Installed_Windows_BuiltinApps_m2();

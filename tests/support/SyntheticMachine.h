#pragma once
// A machine of N made-up programs, each with an uninstall entry, a settings key,
// files in its folder under Program Files and a Start menu shortcut: the
// benchmarks' machine, and the data that Wine tests import into a prefix.
// With traces, each program also leaves what a real machine holds of its
// programs, so that every pass of a scan has input: COM classes, interfaces,
// type libraries and application ids, a document type, Windows Installer
// product, feature and component keys, MuiCache names, a service, a temp
// folder, roaming settings and a shortcut in the user's Start menu; the same N always gives
// the same machine.
#include <cstdint>

#include "foundation/text/Text.h"
#include "platform/fake/FakeMachine.h"

namespace testsupport {

struct SyntheticShape {
  int32_t Programs = 0;
  // Files in each of a program's bin and data folders (two fewer in lang), beside its two executables.
  int32_t FilesPerFolder = 100;
  int32_t SettingsValues = 194;
  bool Traces = false;
};

// What program `index` (0-based) is, as its uninstall entry gives it.
struct SyntheticProgram {
  Text Name;
  Text Publisher;
  Text Version;
  Text Folder;       // with a trailing backslash
  Text UninstallKey;  // below HKLM, in the 64-bit view
  Text Shortcut;      // its Start menu link
};
SyntheticProgram SyntheticProgramAt(int32_t index);

// Adds the shape's programs to `m`, with the few folders and variables a scan needs.
void BuildSyntheticMachine(platform::FakeMachine& m, const SyntheticShape& shape);

}  // namespace testsupport

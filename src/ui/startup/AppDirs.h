#pragma once
// The program's folders, found once at start-up. Every folder ends in a backslash.
#include "foundation/text/Text.h"
#include "settings/AppMode.h"

struct TAppDirs {
  Text FTempDir;   // the user's temp folder
  Text FAppDir;    // the folder of the program's executable
  Text FTFAppDir;  // the other product's folder, or empty when it holds no kx27tf.exe
};

// `tempPath` is the system's temp path, `exePath` the program's full path. With
// a debugger attached a build folder "...\Debug\" stands for its grandparent and
// a stale temp settings file is deleted. Failures leave the folders found so far.
TAppDirs Init_AppDirs(TextView tempPath, TextView exePath, bool debuggerAttached);

// amTF when the program runs from the other product's folder, amPortable when its
// path holds "portable", amSetup otherwise.
TAppMode Init_AppMode(const TAppDirs& dirs, TextView exePath);

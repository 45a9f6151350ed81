#pragma once
// Emptiness tests of folders. Stateless apart from the folder-exists answers;
// user-interface thread only.
#include <cstdint>

#include "foundation/text/Text.h"

// True unless an ".exe" lies directly in the folder or in one of its direct
// subfolders; a missing folder has none, one that cannot be listed may have some.
bool DirHasNoExe(TextView folder);
// True when the folder is missing, or when neither it nor its subfolders down
// to `depth` levels hold a file matching `mask`. A listing error answers False.
bool DirHasNoFiles(TextView folder, int32_t depth, TextView mask);

#pragma once
// The one folder into which scripts that run elevated or at boot are written:
// one of ours in the machine's program-data folder, open to administrators and
// SYSTEM alone. Never the user's temp folder, "c:\temp" or "c:\tmp", which
// others can write.
#include "foundation/text/Text.h"
#include "platform/Status.h"

inline constexpr TextView ScriptFolderName = u"Sweepnova Scripts";

// Makes the folder, or takes it when it is there and still ours, and gives its
// path with a trailing backslash; otherwise answers why not and leaves `folder`
// empty: no script may then be written. Call it before writing each script.
platform::Status PrepareScriptFolder(Text& folder);

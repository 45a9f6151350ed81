#pragma once
// What a ".lnk" shortcut points at, cached for one scan in GLOB_ShortcutCache1
// (targets) and GLOB_ShortcutCache2 (working folders) by the shortcut's full
// path; user-interface thread only.
#include "foundation/text/Text.h"

// The lower-case target path; empty for a file that is no ".lnk" of 10 to
// 102400 bytes, a link that cannot be loaded, or one without a target.
Text ResolveShortcut(TextView file);
// The lower-case "Start in" folder, variables expanded, with a trailing "\".
Text ResolveShortcut2(TextView file);

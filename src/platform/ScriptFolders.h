#pragma once
// The folders into which the program writes what runs elevated or at boot, and
// what elevated jobs write for it to read: ours, in the machine's program-data
// folder, open to administrators and SYSTEM alone. Never the user's temp
// folder, "c:\temp" or "c:\tmp", which others can write or link elsewhere.
#include <string>
#include <string_view>

#include "platform/Status.h"

namespace platform {

inline constexpr std::u16string_view ScriptFolderName = u"Sweepnova Scripts";
// Inside the script folder: the files the scan's background jobs write.
inline constexpr std::u16string_view JobFolderName = u"Jobs";

// Makes the folder, or takes it when it is there and still ours, and gives its
// path with a trailing backslash; otherwise answers why not and leaves `folder`
// empty: nothing may then be written. Call it before each write or read.
Status PrepareScriptFolder(std::u16string& folder);
// The same for the jobs' folder inside the script folder.
Status PrepareJobFolder(std::u16string& folder);

}  // namespace platform

#pragma once
// Deleting through handles, so that no link swapped in after a check can turn
// a deletion elsewhere: entries are opened as themselves (a link or junction
// is never followed), a folder's entries relative to the folder's own handle.
#include <windows.h>

#include <string>

#include "platform/Status.h"
#include "platform/win32/ScopedHandles.h"

namespace platform {

Status RemovalErrorStatus(DWORD error);

// The handle's final path without the "\\?\" prefix; empty when it cannot be read.
std::wstring HandleFinalPath(HANDLE handle);

// The entry itself, never what a link or junction in its place points to.
ScopedHandle OpenEntry(const std::wstring& path, DWORD access, bool folder);

// Marks the opened entry for deletion (a read-only one too); a folder must be
// empty. Its name goes at once where the volume allows, else when the last
// handle to it closes.
Status DeleteByHandle(HANDLE entry);

// Deletes the entry at `path`, with all of a folder's content, each entry
// through a handle opened relative to its checked folder. AccessDenied, and
// nothing touched, when the entry's final path is not `path` but for case (a
// link on the way). A link or junction goes itself, never entered. What could
// not go stays and its failure is answered; the rest goes.
Status DeleteTreeByHandle(const std::wstring& path);

}  // namespace platform

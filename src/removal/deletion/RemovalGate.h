#pragma once
// The one checked door before anything is deleted or written into a script,
// whatever road the item came by: its canonical spelling, and no shared data,
// no dangerous path, no invalid item, and during a run nothing a staying
// program holds (RemovalScope.h). Stateless apart from the engine's
// diagnostic lines; user-interface thread only.
#include <optional>

#include "foundation/text/Text.h"

// The item's canonical form when it may be removed; nothing when it may not
// (also when it has no canonical form: "." or ".." elements, a stream, a short
// name that cannot be expanded).
std::optional<Text> RemovableItemPath(TextView item);
// For what is about to be deleted: the path the system would open for it
// (links on the way followed, the item itself not) is the canonical path but
// for case, so that no junction or link on the way leads elsewhere, and passes
// the same door. A path that cannot be opened passes as its canonical form did.
bool FinalPathRemovable(TextView canonicalPath);
// No process without the administrator's rights could change what the path
// leads to (see platform::FileRemoval::OpenToUnelevated); can't tell is no.
bool ClosedToUnelevated(TextView path);
// For what is left to later, elevated or at boot (script rows, the boot
// script, a delete at the next start), which resolves the path again: it
// passes FinalPathRemovable and no process without the administrator's
// rights could change what the path leads to meanwhile.
bool DeferrableItem(TextView canonicalPath);

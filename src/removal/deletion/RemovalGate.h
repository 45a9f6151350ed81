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
// (links on the way followed, the item itself not) passes the same door. A
// path that cannot be opened passes as its canonical form did.
bool FinalPathRemovable(TextView canonicalPath);

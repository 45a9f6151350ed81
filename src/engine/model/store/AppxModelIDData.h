#pragma once
// The six Store tables keyed by every variant of a model id: display name,
// publisher, install folder, executable, version and activatable class ids.
// The selector is the table's own name ("GLOB_AppxModelIDToPub" ...).
// User-interface thread only.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// The first value found for a variant of the ids, or empty; for the class-id
// table the key's ids, each followed by a line break. Microsoft packages have
// "Microsoft Corporation" as their publisher.
Text GetAppxModelIDData(TextView selector, const TStringList& ids);
// Stores the value under every variant of every id (class ids join the
// variant's list); values that do not fit the table are dropped. Every id joins
// GLOB_AppxModelIDs. Publishers of "microsoft." packages are never stored.
void SetAppxModelIDData(TextView selector, const TStringList& ids, TextView value);

#pragma once
// The class root's key names. While a scan runs they are listed once: the
// Store tables and the generic, MIME and Store class passes all walk them, and
// under Wine every name listed is a call to the registry's server. Outside a
// scan each call lists them again. User-interface thread only (the scan's).
#include <vector>

#include "foundation/text/Text.h"

// In the system's order; none when the root does not open. The reference holds
// until the next call.
const std::vector<Text>& ClassRootKeyNames();

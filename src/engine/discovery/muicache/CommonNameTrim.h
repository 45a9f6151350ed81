#pragma once
// A display name or company text cut back to its longest leading part that is
// a common program name or publisher ("Acme Writer - Document Editor" gives
// "Acme Writer"). Pure text functions over the built-in name tables.
#include "foundation/text/Text.h"

// The text trimmed to letters and digits (a trailing "+" stays) when nothing shorter is common.
Text TrimToCommonAppName(TextView text);
// Cut only at punctuation, never at a blank: "Acme Software, Inc." gives "Acme Software".
Text TrimToCommonPublisher(TextView text);

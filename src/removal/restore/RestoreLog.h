#pragma once
// The restore point's log: an optional callback per line; each line is also a
// moment for the window to process its messages.
#include <functional>

#include "foundation/text/Text.h"

using TRestoreLog = std::function<void(TextView)>;

void DoLog(TextView text, const TRestoreLog& Log);

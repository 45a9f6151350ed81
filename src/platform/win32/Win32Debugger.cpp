#include <windows.h>

#include "platform/Debugger.h"

namespace platform {

bool DebuggerAttached() { return IsDebuggerPresent() != FALSE; }

}  // namespace platform

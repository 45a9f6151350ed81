#include <windows.h>

#include "platform/win32/Win32Machine.h"

namespace platform {

bool Win32Debugger::IsAttached() { return IsDebuggerPresent() != FALSE; }

}  // namespace platform

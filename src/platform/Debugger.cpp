#include "platform/Debugger.h"

#ifndef _WIN32
namespace platform {

// Outside Windows the tests run without a debugger to ask.
bool DebuggerAttached() { return false; }

}  // namespace platform
#endif

#pragma once

namespace platform {

// Whether a debugger is attached to this process.
bool DebuggerAttached();

}  // namespace platform

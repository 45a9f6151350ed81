/*
 * Asks Windows whether a debugger is attached and sends lines of text to it.
 */
#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"

namespace platform {

bool Win32Debugger::IsAttached() { return IsDebuggerPresent() != FALSE; }

void Win32Debugger::Output(std::u16string_view line) { OutputDebugStringW((Wide(line) + L"\n").c_str()); }

}  // namespace platform

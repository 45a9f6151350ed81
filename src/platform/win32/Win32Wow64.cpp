/*
 * Finds the kernel32 functions for WOW64 by name at run time, so the program still loads where
 * they don't exist. The constructor stores the addresses untyped, and each method casts its own
 * back to the matching signature before the call.
 */
#include <windows.h>

#include "platform/win32/Win32Machine.h"

namespace platform {

namespace {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using Wow64DisableFn = BOOL(WINAPI*)(PVOID*);
using Wow64RevertFn = BOOL(WINAPI*)(PVOID);

// GetProcAddress gives an untyped address; each name has its known signature.
template <typename Fn>
Fn Kernel32Function(const char* name) {
  HMODULE kernel32 = GetModuleHandleW(L"kernel32");
  if (kernel32 == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, name)));
}

}  // namespace

Win32Wow64::Win32Wow64()
    : FIsWow64(reinterpret_cast<void*>(Kernel32Function<IsWow64ProcessFn>("IsWow64Process"))),
      FDisable(reinterpret_cast<void*>(Kernel32Function<Wow64DisableFn>("Wow64DisableWow64FsRedirection"))),
      FRevert(reinterpret_cast<void*>(Kernel32Function<Wow64RevertFn>("Wow64RevertWow64FsRedirection"))) {}

// Missing means that the function doesn't exist, Failed that the call itself failed.
Wow64Answer Win32Wow64::IsWow64Process() {
  if (FIsWow64 == nullptr) return Wow64Answer::Missing;
  BOOL flag = FALSE;
  if (!reinterpret_cast<IsWow64ProcessFn>(FIsWow64)(GetCurrentProcess(), &flag)) return Wow64Answer::Failed;
  return flag ? Wow64Answer::Yes : Wow64Answer::No;
}

// Both are needed: redirection switched off without a way back would stay off for the thread.
bool Win32Wow64::HasRedirectionSwitches() { return FDisable != nullptr && FRevert != nullptr; }

// Redirection is per thread, so oldValue must go back to RevertFsRedirection on the same thread.
bool Win32Wow64::DisableFsRedirection(void*& oldValue) {
  return FDisable != nullptr && reinterpret_cast<Wow64DisableFn>(FDisable)(&oldValue) != FALSE;
}

bool Win32Wow64::RevertFsRedirection(void* oldValue) {
  return FRevert != nullptr && reinterpret_cast<Wow64RevertFn>(FRevert)(oldValue) != FALSE;
}

}  // namespace platform

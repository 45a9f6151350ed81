#pragma once
// Whether this 32-bit process runs under WOW64, and switching WOW64 file-system
// redirection off around work that must see the real 64-bit system folder.
// Switching nests: only the outermost switch-off reaches the platform, and only
// its matching switch-back restores the state it saved. Both are per thread.
// Safe across threads: the answer and the switch look-up are settled under guard.
#include <atomic>
#include <cstdint>

// The cached answer of IsWindows64Bit: -1 not asked yet, 0 no, 1 yes.
extern std::atomic<int32_t> GLOB_IsWow64State;

// Start-up: forgets the cached answer and looks for the redirection switches.
void InitFsRedirectionApi();
bool IsWindows64Bit();

void DisableFsRedirection();
// Does nothing without a preceding DisableFsRedirection on this thread.
void RevertFsRedirection();
// True while redirection is switched off on this thread; a switch-off the
// platform refused leaves it on.
bool FsRedirectionOffHere();

// Redirection off for the guard's lifetime, on the constructing thread.
class TFsRedirectionOff {
 public:
  TFsRedirectionOff() { DisableFsRedirection(); }
  ~TFsRedirectionOff() { RevertFsRedirection(); }
  TFsRedirectionOff(const TFsRedirectionOff&) = delete;
  TFsRedirectionOff& operator=(const TFsRedirectionOff&) = delete;
};

// True when `test` passes as the process sees the file system, or else, in a
// 32-bit process under WOW64, when it passes with redirection off.
template <class Test>
bool PassesInEitherView(Test test) {
  if (test()) return true;
  if (!IsWindows64Bit()) return false;
  const TFsRedirectionOff off;
  return test();
}

#pragma once
// WOW64 as a 32-bit process sees it: whether it runs under WOW64, and the
// switch of file-system redirection of the calling thread. The functions are
// looked up at run time, so each may be missing.

namespace platform {

enum class [[nodiscard]] Wow64Answer { Missing, Failed, No, Yes };

// Implementations are safe across threads; redirection is per thread.
class Wow64 {
 public:
  virtual ~Wow64() = default;
  // IsWow64Process for the current process.
  virtual Wow64Answer IsWow64Process() = 0;
  // Whether both redirection switches exist.
  virtual bool HasRedirectionSwitches() = 0;
  // Switches redirection off for the calling thread; `oldValue` receives what
  // RevertFsRedirection needs. False when the platform refused.
  [[nodiscard]] virtual bool DisableFsRedirection(void*& oldValue) = 0;
  [[nodiscard]] virtual bool RevertFsRedirection(void* oldValue) = 0;
};

}  // namespace platform

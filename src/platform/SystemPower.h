#pragma once
// Ending the Windows session: log off, shut down, restart.
#include <cstdint>

namespace platform {

// The flags of the session's end, as the system numbers them.
constexpr uint32_t kExitWindowsReboot = 0x00000002;

// Implementations are safe across threads.
class SystemPower {
 public:
  virtual ~SystemPower() = default;
  // Asks for the shutdown privilege (failing to get it stops nothing), then
  // asks Windows to end the session with `flags` and reason 0, running
  // programs asked to close; true when Windows took the request.
  virtual bool EndSession(uint32_t flags) = 0;
};

}  // namespace platform

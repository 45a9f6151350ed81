#pragma once
#include "platform/TimerLoop.h"

namespace platform {

// Keeps the utility window; used only by the thread that opened it.
class Win32TimerLoop : public TimerLoop {
 public:
  ~Win32TimerLoop() override { Close(); }
  Status Open() override;
  void Close() override;
  Status StartTimer(uint64_t id, uint32_t periodMs) override;
  void StopTimer(uint64_t id) override;
  Status Post(uint32_t message, uint64_t param) override;
  void PostQuit() override;
  void RepostQuit(uint64_t exitCode) override;
  LoopEvent Next() override;

 private:
  void* FWindow = nullptr;
};

}  // namespace platform

#pragma once
// A hidden utility window of our own with timers and private messages, and the
// calling thread's message loop around it: every other message of the thread
// is dispatched as usual, so the program's own windows keep working.
#include <cstdint>

#include "platform/Status.h"

namespace platform {

struct LoopEvent {
  enum class Kind {
    Timer,       // id: the timer's id
    Message,     // id: the private message (1..15), param: its parameter
    Dispatched,  // a message of another window was handled
    Quit,        // param: the exit code; ours: posted by PostQuit
    Failed,      // no message can come any more
  };
  Kind kind = Kind::Failed;
  uint64_t id = 0;
  uint64_t param = 0;
  bool ours = false;
};

// Used only by the thread that opened it.
class TimerLoop {
 public:
  virtual ~TimerLoop() = default;
  virtual Status Open() = 0;
  // Destroys the window, which stops its timers; pending private messages are dropped.
  virtual void Close() = 0;
  virtual Status StartTimer(uint64_t id, uint32_t periodMs) = 0;
  virtual void StopTimer(uint64_t id) = 0;
  virtual Status Post(uint32_t message, uint64_t param) = 0;
  // The quit that ends the loop, told apart from a quit posted by anyone else.
  virtual void PostQuit() = 0;
  // Hands a quit that the loop took from the thread back to the thread's queue.
  virtual void RepostQuit(uint64_t exitCode) = 0;
  // Waits for the next message of the thread.
  virtual LoopEvent Next() = 0;
};

}  // namespace platform

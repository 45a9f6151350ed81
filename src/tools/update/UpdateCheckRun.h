#pragma once
// The version page fetched on a thread of its own, so that the window keeps
// answering while the transports try. The window waits with its messages
// pumped and may stop waiting at any time; the thread then ends on its own and
// its reply reaches nobody. Created and waited on by one thread; the worker
// shares only the guarded state.
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/text/Text.h"

enum class TUpdateCheckEnd : uint8_t { ucDone, ucStopped, ucTimedOut };

class TUpdateCheckRun {
 public:
  // Starts fetching `fetch`'s reply at once.
  explicit TUpdateCheckRun(std::function<Text()> fetch);
  TUpdateCheckRun(const TUpdateCheckRun&) = delete;
  TUpdateCheckRun& operator=(const TUpdateCheckRun&) = delete;

  // Calls `pump` until the reply came (ucDone), `stop` answers true
  // (ucStopped) or more than `limitMs` passed on the machine's clock (ucTimedOut).
  TUpdateCheckEnd Wait(const std::function<void()>& pump, const std::function<bool()>& stop, uint64_t limitMs);
  // The reply once Wait answered ucDone; empty otherwise.
  Text Reply() const;

 private:
  struct State;
  std::shared_ptr<State> FState;
};

/*
 * Runs a fetch on a detached thread while its creator waits in short steps. The worker stores the
 * reply and raises the flag under one lock; Wait looks at the flag between calls of the window's
 * callbacks, and Reply reads the text under the same lock. Both sides own the state, so the object
 * may go while the worker is still busy.
 */
#include "tools/update/UpdateCheckRun.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Machine.h"

struct TUpdateCheckRun::State {
  std::mutex Lock;
  std::condition_variable Finished;
  bool Done = false;
  Text Reply;
};

TUpdateCheckRun::TUpdateCheckRun(std::function<Text()> fetch) : FState(std::make_shared<State>()) {
  // The thread keeps the state alive; nothing else of ours.
  std::thread([state = FState, fetch = std::move(fetch)] {
    Text reply;
    try {
      reply = fetch();
    } catch (...) {
      // An exception leaving a thread would end the whole program. A failed fetch therefore
      // finishes as ucDone with an empty reply.
      reply.clear();
    }
    const std::lock_guard<std::mutex> guard(state->Lock);
    state->Reply = std::move(reply);
    state->Done = true;
    state->Finished.notify_all();
  }).detach();
}

TUpdateCheckEnd TUpdateCheckRun::Wait(const std::function<void()>& pump, const std::function<bool()>& stop,
                                      uint64_t limitMs) {
  platform::Clock& clock = platform::Current().clock();
  const uint64_t start = clock.TickCount64();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(FState->Lock);
      // A short wait, so that the window's messages are taken in time.
      if (FState->Finished.wait_for(lock, std::chrono::milliseconds(15), [&] { return FState->Done; }))
        return TUpdateCheckEnd::ucDone;
    }
    // The lock is released by now, so the worker can store its reply while the callbacks run.
    if (pump) pump();
    if (stop && stop()) return TUpdateCheckEnd::ucStopped;
    if (clock.TickCount64() - start > limitMs) return TUpdateCheckEnd::ucTimedOut;
  }
}

Text TUpdateCheckRun::Reply() const {
  const std::lock_guard<std::mutex> guard(FState->Lock);
  return FState->Done ? FState->Reply : Text();
}

/*
 * Asks for a named mutex in the Global namespace, which all sessions of the machine share, and
 * turns the outcome into a yes or no for starting.
 */
#include "ui/startup/SingleInstance.h"

#include <memory>
#include <vector>

#include "platform/Machine.h"

namespace {

// The mutexes held until the process ends; touched at start-up only, on one thread.
std::vector<std::unique_ptr<platform::NamedMutex>>& HeldMutexes() {
  static std::vector<std::unique_ptr<platform::NamedMutex>> held;
  return held;
}

}  // namespace

bool Init_SingleInstance(TextView name, bool closeAtOnce, Text* message) {
  platform::MutexCreation result = platform::MutexCreation::Failed;
  auto mutex = platform::Current().mutexes().CreateOwned(u"Global\\" + Text(name), result);
  if (result == platform::MutexCreation::AlreadyExists) return false;
  if (result == platform::MutexCreation::HeldByOther) {
    if (message) *message = Text(SingleInstanceBlockedMessage);
    return false;
  }
  // The static list keeps the mutex alive after this call. With closeAtOnce the local owner
  // releases it on return.
  if (mutex && !closeAtOnce) HeldMutexes().push_back(std::move(mutex));
  return true;
}

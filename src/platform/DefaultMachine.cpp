/*
 * Builds the process's one machine on first use, as a function-local static that C++ initialises
 * once even across threads.
 */
#include "platform/Machine.h"

#ifdef _WIN32
#include "platform/win32/Win32Machine.h"
#else
#include "platform/fake/FakeMachine.h"
#endif

namespace platform {

Machine& DefaultMachine() {
#ifdef _WIN32
  static Win32Machine machine;
#else
  static FakeMachine machine;
#endif
  return machine;
}

}  // namespace platform

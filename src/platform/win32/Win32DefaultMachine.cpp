/*
 * Hands out the process's single Win32Machine, built on first use.
 */
#include "platform/win32/Win32Machine.h"

namespace platform {

Machine& DefaultMachine() {
  static Win32Machine machine;
  return machine;
}

}  // namespace platform

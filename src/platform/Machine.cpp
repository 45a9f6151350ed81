#include "platform/Machine.h"

namespace platform {

Machine& DefaultMachine();  // win32/Win32Machine.cpp on Windows, fake/DefaultFakeMachine.cpp elsewhere

namespace {
Machine* g_current = nullptr;
}

Machine& Current() { return g_current ? *g_current : DefaultMachine(); }

Machine* SetCurrent(Machine* machine) {
  Machine* previous = g_current;
  g_current = machine;
  return previous;
}

}  // namespace platform

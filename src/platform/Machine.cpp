#include "platform/Machine.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

#ifdef _WIN32
Machine& DefaultMachine();  // win32/Win32DefaultMachine.cpp
#endif

namespace {
Machine* g_current = nullptr;
}

Machine& Current() {
  if (g_current != nullptr) return *g_current;
#ifdef _WIN32
  return DefaultMachine();
#else
  // Elsewhere only tests and benchmarks run, and each installs its machine first.
  std::fputs("no machine installed: call platform::SetCurrent first\n", stderr);
  std::abort();
#endif
}

Machine* SetCurrent(Machine* machine) {
  Machine* previous = g_current;
  g_current = machine;
  return previous;
}

}  // namespace platform

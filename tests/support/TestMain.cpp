// Every test program starts the foundation the way the program does.
#include <gtest/gtest.h>

#include "foundation/runtime/Startup.h"
#ifndef _WIN32
#include "platform/fake/FakeMachine.h"
#endif

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
  // Tests that build no machine of their own see an empty one; on Windows they see the real one.
  static platform::FakeMachine empty;
  platform::SetCurrent(&empty);
#endif
  InitFoundation();
  return RUN_ALL_TESTS();
}

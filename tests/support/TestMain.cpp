// Every test program starts the foundation the way the program does.
#include <gtest/gtest.h>

#include "foundation/runtime/Startup.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  testing::InitGoogleTest(&argc, argv);
  InitFoundation();
  return RUN_ALL_TESTS();
}

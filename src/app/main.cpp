// The program's entry. The window layer is not built yet: the program starts its
// foundation and ends.
#include <windows.h>

#include "foundation/runtime/Startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InitFoundation();
  return 0;
}

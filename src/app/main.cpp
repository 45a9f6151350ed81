// The program's entry. The window layer is not built yet: the program starts its
// foundation and the engine's containers, and ends.
#include <windows.h>

#include "engine/knowledge/EngineGlobals.h"
#include "foundation/runtime/Startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InitFoundation();
  InstalledApps_Init();
  return 0;
}

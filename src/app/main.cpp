// The program's entry. The main window is not built yet: the program starts
// its foundation, the engine's containers and the window layer, and ends.
#include <windows.h>

#include "engine/knowledge/EngineGlobals.h"
#include "foundation/runtime/Startup.h"
#include "ui/window/win32/Win32Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InitFoundation();
  InstalledApps_Init();
  ui::win32::Application application;
  return 0;
}

// The program's entry. The main window is not built yet: the program starts
// its foundation, the engine's containers, the app model's answers, the
// scan's hooks into the engine and the window layer, and ends.
#include <windows.h>

#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/model/index/AppModel.h"
#include "foundation/runtime/Startup.h"
#include "ui/window/win32/Win32Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InitFoundation();
  // The helper unit's sets need only the case tables; then the engine's
  // containers, and the memos that units above the engine enter in its register.
  InstalledApps_Helper_Init();
  InstalledApps_Init();
  InitAppModel();
  InstalledApps_Scan_Init();
  RegisterVirtualBoxGuestMemo();
  ui::win32::Application application;
  return 0;
}

// The program's entry: the foundation, the engine's containers, the app
// model's answers, the scan's hooks and the window layer start; the hidden start-up form builds
// and shows the main window; the message loop runs until a closing path ends it.
#include <windows.h>

#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/model/index/AppModel.h"
#include "foundation/runtime/Startup.h"
#include "ui/pages/startup/InitForm.h"
#include "ui/mainwindow/win32/Win32MainWindowHost.h"
#include "ui/window/win32/Win32Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InitFoundation();
  // The helper unit's sets need only the case tables; then the engine's
  // containers, and the memos that units above the engine enter in its register.
  InstalledApps_Helper_Init(TRegistryNameTrees::Later);
  InstalledApps_Init();
  InitAppModel();
  InstalledApps_Scan_Init();
  RegisterVirtualBoxGuestMemo();
  ui::win32::Application application;
  ui::win32::Win32MainWindowHost host;
  // The forms are owned by the start-up form; the process end reclaims what they made.
  auto* initForm = new TInitForm(nullptr, host);
  host.SetApplicationForm(initForm);
  if (!initForm->FormCreate()) return 0;
  application.SetMainForm(initForm->Main());
  if (host.Terminated()) return 0;
  // The scan's tables of the program's own lists and of the registry's names:
  // built while the window waits its second before the scan, not before it shows.
  InitBuiltinStringTrees();
  InitRegistryNameTrees();
  application.Run();
  return 0;
}

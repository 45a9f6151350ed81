#include "removal/vendor/StorePackageRemoval.h"

#include "engine/discovery/jobs/Launchers.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxUninstallCommand.h"

bool Uninstall_AppX(const TApp& App) {
  const Text& command = App.AppxUninst();
  // Checked again here, at the moment the line is handed on: the package name came from the machine.
  if (command.size() < 5 || !IsSafeAppxUninstallCommand(command)) return false;
  try {
    return RunPowerShellHidden(command);
  } catch (...) {
    return false;
  }
}

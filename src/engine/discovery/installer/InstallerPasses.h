#pragma once
// Windows Installer's own registry of products, features, components and
// dependencies: the product keys are tied to programs found by name, the
// other keys go to their owners, and products whose install folder nobody
// owns become programs. User-interface thread only.
#include "foundation/text/Text.h"

// A product of the installer's per-user data that may become a program once
// the walk over all products is done.
struct TPotNewAppData {
  Text RegKey;  // the product's key in the installer data
  Text AppName;
  Text AppPub;
  Text AppVer;
  Text InstallLoc;
};

// Fills GLOB_AllInstallerProductIDs, which the component pass reads.
void FindApps_Registry_Installer_Products();
void FindApps_Registry_Installer_Dependencies();
void FindApps_Registry_Installer_Features();
// A component key goes to a program only when every client product belongs to it.
void FindApps_Registry_Installer_Components();
void FindApps_Registry_Installer_Components_Products();

// A component value's key path ("01:\Software\Vendor\App") as a name term:
// root and leading structural words dropped ("Vendor\App"); empty when none is left.
Text InstallerComponentKeyTerm(TextView data);

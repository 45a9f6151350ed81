#pragma once
// The passes over the scan's candidate software folders and keys: they hand
// a candidate to the program whose name or publisher it carries, and make a
// leftover program of a folder that holds no executable and is named like a
// common program, what remains of software that was uninstalled.
// User-interface thread only.
#include "foundation/text/Text.h"

void FindApps_Dirs_From_AllPotentialKeys();
void FindApps_Paths_From_AllSafePaths_ByName();
void FindApps_Paths_From_AllSafePaths_ByPub();
void FindApps_Leftovers_From_ProgDirs();

// Whether an element of the path begins with the publisher and the
// publisher's word ends there: the element ends with it, or a character
// that is no letter follows ("\Acme Games\" and "\Acme2\" name "Acme",
// "\Acmeware\" does not). Case is ignored. Pure.
bool PathNamesPublisher(TextView path, TextView publisher);

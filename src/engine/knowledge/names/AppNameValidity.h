#pragma once
// Whether a text may serve as a program's display name. Uninstall entries,
// shortcuts, version resources and manifests offer many texts that are not
// names at all; a wrong "yes" invents a program, a wrong "no" loses one.
#include "foundation/text/Text.h"

// Names vouched for by a trusted source pass at once; others go through the heuristics.
bool IsValidAppName(TextView name);
bool IsValidAppNameCore(TextView name);
void AddKnownGoodAppName(TextView name);

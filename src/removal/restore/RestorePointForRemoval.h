#pragma once
// The removal's restore point: described by the programs' names, tried by
// each way in turn until one succeeds.
#include <functional>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// The names joined with ", "; above 100 characters, the first 90 and "...".
Text RestorePointDescription(const TStringList& FAppNames);
// `LOG`: the dialog's log hook.
void CreateRestorePointForRemoval(const TStringList& FAppNames, const std::function<void(TextView)>& LOG);

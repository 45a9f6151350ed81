#pragma once
// Whether a program of the scan already owns a path, key or package id.
// Reads the app model's indexes; user-interface thread only.
#include "foundation/text/Text.h"

bool IsDataAdded(TextView item);
// IsDataAdded of the path or of one of its parents down to 5 characters.
bool IsPathOrParentAdded(TextView path);

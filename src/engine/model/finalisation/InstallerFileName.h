#pragma once
// Whether a file name (without its folder) names an installer, uninstaller or
// helper rather than the program itself.
#include "foundation/text/Text.h"

bool IsInstallerOrHelperFileName(TextView path);

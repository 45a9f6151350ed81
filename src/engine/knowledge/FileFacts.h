#pragma once
// Whether a file or folder exists, as the discovery helpers ask it: a test
// that fails is repeated once with WOW64 file-system redirection off, so a
// 32-bit process also sees the real System32. Stateless.
#include "foundation/text/Text.h"

bool DiscoveryFileExists(TextView path);
bool DiscoveryDirExists(TextView path);

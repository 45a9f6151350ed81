#pragma once
// The WOW6432Node twins of a registry key in the engine's notation: the key
// under the other view's Software or Classes branch. Pure.
#include <vector>

#include "foundation/text/Text.h"

// The software twin first, then the classes twin; none, one or both.
std::vector<Text> RegistryTwinKeys(TextView key);

#pragma once
// Texts read from registry items in the 64-bit view. Failures read as empty.
// Stateless; user-interface thread only, like the environment answers that
// ReadRegKeyValuesText's path cleaning uses.
#include "foundation/text/Text.h"

// The string data of a value item ("<key>\ : <name>", "@" for the default
// value); empty for a key, a missing value or data that is not a string.
Text ReadRegEntryValue(TextView item);
// Every value of the key as its name, a tab, its string data cleaned as a path
// (empty when not a string) and a tab, in the order the registry gives.
Text ReadRegKeyValuesText(TextView key);

#pragma once
// A program name without a trailing version ("Editor version 2.1", "Tool v3.0").
#include "foundation/text/Text.h"

// Only a version within the last 16 characters goes; a name holding "(" is left alone.
Text StripVersionSuffix(TextView name);

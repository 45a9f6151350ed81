#pragma once
// The texts that Store packages name themselves by ("@{package?ms-resource://...}"),
// with three levels of answers: built-in ones for Windows' own packages, one per
// package and kind, and one per full reference (failures included). Main thread only.
#include "foundation/text/Text.h"

// The text a Store resource reference stands for, or empty.
Text ResolveAppxResourceString(TextView Ref);
// Kind is "AppName", "AppPub", "Icon" or empty.
Text ResolveIndirectString(TextView Ref, TextView ResName, TextView Kind);

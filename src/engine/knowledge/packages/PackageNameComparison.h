#pragma once
// Whether two forms (full name, family name, application id, bare name,
// resource-split form, name with a publisher code) name the same Store package.
#include "foundation/text/Text.h"

// Equal lengths, and equal ignoring case once every "." is read as "_".
bool IsSamePackageNameLoose(TextView a, TextView b);
bool IsSamePackageName(TextView a, TextView b);

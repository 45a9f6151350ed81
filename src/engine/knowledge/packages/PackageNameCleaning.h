#pragma once
// The comparable core of a Store package name: leading publisher codes,
// bitness parts, doubled punctuation and "!App" endings removed; with
// `stripIdentity` also the publisher hash, architecture and application id.
#include "foundation/text/Text.h"

// Empty when fewer than 5 code units would remain.
Text CleanPackageName(TextView fullName, bool stripIdentity);

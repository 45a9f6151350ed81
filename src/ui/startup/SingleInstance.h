#pragma once
#include "foundation/text/Text.h"

// Creates the mutex "Global\" + `name`. False when another instance holds it.
// Otherwise true: the mutex stays held for the life of the process unless
// `closeAtOnce`. Any other failure also answers true, so a broken mutex never
// keeps the program from starting.
bool Init_SingleInstance(TextView name, bool closeAtOnce);

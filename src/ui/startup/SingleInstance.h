#pragma once
#include "foundation/text/Text.h"

// Creates the mutex "Global\" + `name`. False when another instance holds it,
// and also when someone else took the name or keeps the mutex open: then
// `message` (when given) gets the text to show, as the user would otherwise see
// nothing start. Otherwise true: the mutex stays held for the life of the
// process unless `closeAtOnce`. Any other failure also answers true, so a
// broken mutex never keeps the program from starting.
bool Init_SingleInstance(TextView name, bool closeAtOnce, Text* message = nullptr);

inline constexpr TextView SingleInstanceBlockedMessage =
    u"Sweepnova cannot start: another program holds the name by which it finds a running copy of itself. "
    u"Restart Windows and try again.";

#pragma once
// What the rules look for in a program's joined reference names: the same for
// every item asked about the program, so each is found once per names text,
// when first asked. For the tables as they are now; user-interface thread
// only, like the searches.
#include "foundation/text/Text.h"

// A suffix exception occurs.
bool BCP_NamesHaveSuffixException(TextView s);
// A plus marker occurs once suffix tokens and bitness marks are gone.
bool BCP_NamesHavePlusMarker(TextView s);
// A reserved term occurs.
bool BCP_NamesHaveReservedTerm(TextView s);
// Suffix tokens removed twice, then bitness marks: where the plus markers are looked for.
Text BCP_PlusMarkerForm(TextView text);

#pragma once
// Whether a temp item is named after another program whose name holds this
// program's whole name ("Foomark Tools" beside "Foomark"). Reads the program
// list; user-interface thread only.
#include "foundation/text/Text.h"

class TApp;

// True when the item's part below its temp folder (the whole item when it lies
// in none) holds, letters and digits only, the name of another program that
// is longer than `app`'s and contains it: a match on `app`'s name there is
// only the start of the other's.
bool IsNamedAfterALongerNamedSibling(TextView item, const TApp& app);

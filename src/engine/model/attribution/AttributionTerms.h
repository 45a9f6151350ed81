#pragma once
// The search term of a found item's owner text, and whether a joined
// capitalised term deserves a second try with blanks. Pure text functions.
#include "foundation/text/Text.h"

// The program part of a command line, path, Prefetch or icon-cache file name,
// "open with" text, doubled name or doubled extension; empty when the text
// yields no term.
Text GetAppNameFromData(TextView data);
// Whether a term is written in joined capitalised words ('AdobeReader',
// 'myApp'), not a path, key, Store id or Microsoft name.
bool IsCamelCaseTerm(TextView term);

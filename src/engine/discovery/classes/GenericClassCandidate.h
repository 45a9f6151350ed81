#pragma once
// The term a class-registry name or value gives: cleaned of class-name
// decoration ("VendorApp.Document.1" gives "VendorApp"), or empty when it names
// nothing useful (GUIDs, Windows' own classes, technical words). A pure text
// function over the built-in name tables.
#include "foundation/text/Text.h"

// `suffix` (the key's own name) is cut from the end first; it may be empty.
Text IsGenericClassCandidate(TextView text, TextView suffix);

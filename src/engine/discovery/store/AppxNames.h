#pragma once
// Display names and publishers of Store packages: derived from a package name,
// identity or model id, or taken from the Store model-id tables, and the choice
// between two candidates. User-interface thread only (the tables and the name
// memos are unguarded).
#include <cstdint>

#include "foundation/text/Text.h"

// Derives a display name from the package name or id in `name`; `publisher`
// may come in known and is kept, replaced or filled.
void AppxIDToAppNameAndPub(Text& name, Text& publisher);
// Its fixed spellings: the doubled company form of Microsoft's own packages,
// and the one name its case split would tear apart.
void FixAppxSpellings(Text& name, Text& publisher);
// The tables' name and publisher of a package id when they know either
// (`fromTables` then True), else the derived ones; an invalid name is joined
// with the publisher when that makes it valid, else emptied.
void GetAppxAppNameAndPub(Text& name, Text& publisher, bool& fromTables);
void GetAppxAppNameAndPub(Text& name, Text& publisher);
// An invalid name becomes "<publisher> <name>" when that is valid; False
// when it stays invalid (or either text is empty).
bool JoinPublisherIntoInvalidName(Text& name, TextView publisher);
inline constexpr TextView kMicrosoftCorporation = u"Microsoft Corporation";
// The platform kind of FindApp_AddOrGetApp for Store programs.
inline constexpr int32_t kStoreAppKind = 0;

bool BeginsWithMicrosoftOrWindows(TextView text);

// The candidate of the higher quality score; the second on a tie.
Text PickBetterAppName(TextView first, TextView second);
Text PickBetterPublisher(TextView first, TextView second);

#pragma once
// One search term of a program as RegisterAppSearchTerm enters it, split into
// what the term alone decides (kept by the program between registrations) and
// the checks that read the scan's changing state (made on every entry that
// can still write).
// User-interface thread only, like the index it writes.
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "foundation/text/Text.h"

struct TAppSearchTermWrite {
  bool skipped = true;  // empty term, or no engine to enter it into
  bool isPath = false;
  Text generic;  // a path's generic form, judged as shared data on every entry
  bool uninstallKey = false;
  Text bare;  // a non-path term, judged as a search element on every entry
  TInstalledAppDataSearchEngine::TPreparedTerm engineTerm;

  bool operator==(const TAppSearchTermWrite& other) const;
};

TAppSearchTermWrite PrepareAppSearchTerm(TextView term);
// The same written into `write`, in the rooms of its texts; `term` must not view them.
void PrepareAppSearchTermInto(TextView term, TAppSearchTermWrite& write);
void EnterAppSearchTerm(TextView appID, const TAppSearchTermWrite& write);
// As above for a caller that enters the term again and again: `heldByApp`
// says the engine's word search holds it for `appID` from an earlier entry,
// and is set once it does; such a term is entered again only as a registry or
// uninstall key, which their last writer holds.
void EnterAppSearchTerm(TextView appID, const TAppSearchTermWrite& write, bool& heldByApp);
// As above for a caller that has just found the path term's generic form to be
// no shared data, which is then not asked again.
void EnterAppSearchTerm(TextView appID, const TAppSearchTermWrite& write, bool& heldByApp, bool genericNotShared);

#pragma once
// One search term of a program as RegisterAppSearchTerm enters it, split into
// what the term alone decides (kept by the program between registrations) and
// the checks that read the scan's changing state (made on every entry that
// can still write).
// User-interface thread only, like the index it writes.
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "foundation/text/Text.h"

// A prepared term read where its texts are kept.
struct TAppSearchTermView {
  bool skipped = true;
  bool isPath = false;
  TextView generic;
  bool uninstallKey = false;
  TextView bare;
  TInstalledAppDataSearchEngine::TPreparedTermView engineTerm;

  bool operator==(const TAppSearchTermView&) const = default;
};

struct TAppSearchTermWrite {
  bool skipped = true;  // empty term, or no engine to enter it into
  bool isPath = false;
  Text generic;  // a path's generic form, judged as shared data on every entry
  bool uninstallKey = false;
  Text bare;  // a non-path term, judged as a search element on every entry
  TInstalledAppDataSearchEngine::TPreparedTerm engineTerm;

  TAppSearchTermView View() const { return {skipped, isPath, generic, uninstallKey, bare, engineTerm.View()}; }
  bool operator==(const TAppSearchTermWrite& other) const { return View() == other.View(); }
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
void EnterAppSearchTerm(TextView appID, const TAppSearchTermView& write, bool& heldByApp, bool genericNotShared = false);

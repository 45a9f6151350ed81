#pragma once
// The app index: the one road by which the passes create a program or find the
// one that already stands for a detection. GLOB_AppList (EngineGlobals.h) is
// the store; the name, publisher and Store-id indexes beside it map terms to
// AppIDs. Every look-up answers the stored program itself or nullptr; the
// pointer is valid while GLOB_AppList holds the program (see App.h).
// User-interface thread only; no index is locked.
// FindApp_ByDataPath, the owner of a path, is the attribution's
// (attribution/Attribution.h).
#include <cstdint>

#include "engine/model/record/App.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"

// Enters or re-enters a program into GLOB_AppList, the name indexes and the data search engine.
void RegisterApp(TApp& app);
void RegisterAppSearchTerm(TextView appID, TextView term);
// `platformKind` says what kind of existing program may stand for the detection
// (0 Store apps, 1 ordinary programs, 2 Steam, 3 Big Fish, 4 portable apps).
TApp* FindApp_AddOrGetApp(TextView appName, TextView publisher, int32_t platformKind, const TStringList& paths,
                          TextView callerID, TAppType appType);
TApp* FindApp_GetExistingApp(TextView appName, TextView publisher, int32_t platformKind, const TStringList& paths);
bool IsAppOfPlatform(const TApp* app, int32_t platformKind);
TApp* FindApp_ByName(TextView appName, TextView publisher);
TApp* FindApp_ByExactName(TextView name, TextView publisher, bool skipValidation);
bool IsAppNameAdded(TextView appName, TextView publisher);
TApp* FindApp_ByAppxID(TextView id, TextView publisher);
bool IsAppxIDAdded(TextView id);
TApp* FindApp_ByPublisherName(TextView name, bool wordByWord);
// The AppIDs of every program with this publisher or reduced publisher.
TStringList FindApp_AllByPublisher(TextView publisher);
bool IsNameInMoreThanOneApp(TextView text);
// Whether `text`, without generic words, contains the name of a program the
// scan found; with `useElemsAndPubs` a fuzzy name element or publisher
// instead. Unless `noRebuild`, the searches follow a grown name list (the
// answer of the call that notices the growth still comes from the old ones).
bool HasKnownAppName(TextView text, bool useElemsAndPubs, bool noRebuild);
// Appends `text` to GLOB_AllFuzzyElemsAndPubs unless it holds that text already:
// the searches read each text once, in the order of first sight.
void AddFuzzyElemOrPub(TextView text);
// Frees and rebuilds both searches and records the count (the scan's finish step).
void RebuildKnownAppNameSearches();
// Frees the engines of both searches, which their next search builds again from
// the same texts, and the look-up of the list's texts, which the next append
// builds again: after the scan they are asked only as programs are shown.
void ReleaseKnownAppNameLookups();
// Enters the publisher search and the count it was built at into the register.
void RegisterKnownAppNameSearches();

// Over GLOB_AllFuzzyElemsAndPubs; built and rebuilt with GLOB_KnownAppNamesSearch
// (NameElems.h). Null until the first HasKnownAppName.
extern TFastStringSearch* GLOB_KnownPubsSearch;

#pragma once
// The attribution of found items: a pass hands an item with a term that names
// its owner; the owner found through the Store-id, name, uninstall-key, path
// and data-term indexes receives it (one owner as data, several as potential
// data, each passing the detection validation where its road asks for it).
// Items that find no owner wait in GLOB_FindAdd_NoHits for the replay after
// all passes. Nothing here throws: a failed look-up is a "no".
// User-interface thread only; the indexes are used without locks.
#include "engine/knowledge/items/DataKinds.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// True when an owner received the item (as data or potential data), whatever
// AddData answered. `termAsIs` searches `existingData` unprepared; `noQueue`
// keeps a miss out of the queue.
bool FindApp_AddDataToAppIfExists_Entry(TextView existingData_Orig, TextView existingData, TextView newData,
                                        TPathType newDataType, TDataType existingDataType, TextView callerID,
                                        bool termAsIs, bool noQueue);
// The Store id `text` names (loosely), kept for the scan; valid until the next
// call, which a search by the id must not wait for: the Store-id road copies it.
TextView KeptStoreIdOf(TextView text);
bool FindApp_AddDataToAppIfExists_ByAppx(TextView storeId, TextView newData, TPathType newDataType);
bool FindApp_AddDataToAppIfExists_ByName(TextView name, TextView existingData_Orig, TextView newData,
                                         TPathType newDataType);
// The core: the uninstall-key index, the data search engine, then the owner of a drive path.
bool FindApp_AddDataToAppIfExists(TextView searchTerm, TextView existingData_Orig, TextView newData,
                                  TPathType newDataType, TextView callerID);
// The one program that owns a path; nullptr when none or several do.
TApp* FindApp_ByDataPath(TextView path);
// TApp::AddData's answer; an added item also becomes a search term of the
// program, with the words of it that hold one of the program's name elements.
bool FindApp_AddDataToAppIfExists_AddDataToFoundApp(TApp& app, TextView newData, TPathType newDataType,
                                                    TextView callerID);
// Whether the owners answered for one term mix platforms, or a platform with its child.
bool IsPlatformWithChildHits(const TStringList& appIDs);
bool IsAttributableFileType(TextView newData, TPathType newDataType);
// The path without roots, hexadecimal parts, generic and Windows elements.
Text StripGenericPathElems(TextView path);

// A registry key that names files and folders in its values goes to the one
// program that owns them all and the terms derived from them; no validation.
bool FindApp_AddDataToAppIfExists_MultiInputMode(const TStringList& inputs, TextView newData, TPathType newDataType);
// Sorted, without duplicates (ignoring case).
TStringList GetMultiInputSearchTerms(TextView input);

// The second attribution of the queued misses, once, after all passes of a normal scan.
void FindOther_Process_GLOB_FindAdd_NoHits();

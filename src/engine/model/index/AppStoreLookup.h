#pragma once
// Reaching a program through an AppID. Indexes that outlive a scan
// (GLOB_AppList_UninstKeys) may name programs of an earlier one, so every
// AppID counts only while GLOB_AppList holds its program.
// User-interface thread only, like the indexes it reads.
#include <memory>
#include <vector>

#include "engine/model/record/App.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/text/Text.h"

// The program stored under `appID`; nullptr for an empty or unknown AppID.
TApp* AppOfID(TextView appID);
// The program whose AppID `index` holds under `key`; nullptr when none.
TApp* AppOfIndex(const TFastStringStringDictionary& index, TextView key);
// The programs GLOB_AppList holds now. A loop that pumps messages walks this
// instead of the store, so that a scan started by a pump frees none of them
// under it, and stops once GLOB_AppListGeneration has moved on.
std::vector<std::shared_ptr<TApp>> AppListSnapshot();

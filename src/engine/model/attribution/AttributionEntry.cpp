// The entry of the attribution: cheap tests first (the last miss, the item's
// file type, Store ids), then the prepared term by name, by the core and
// spaced at its case changes; a miss waits in the queue.
#include "engine/model/attribution/AttributionTerms.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/containers/KeptTextMemo.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// A Store id this long is a full package identity: its name says nothing more.
constexpr int32_t kLongestNamedStoreId = 24;

const Text kAttributableExtensions[] = {u"exe", u"dll", u"log", u"lnk", u"tmp", u"pf", u"db", u"lock"};

Text FileExtension(TextView path) {
  const size_t dot = path.rfind(u'.');
  if (dot == TextView::npos || path.find(u'\\', dot) != TextView::npos) return Text();
  return Text(path.substr(dot + 1));
}

// The term last prepared and the data it came from: a pass offers several
// items by one term in a row. The term reads the installed reducer besides the
// data, so it holds while the reducer's generation stays. The rooms of the
// preparation are kept from term to term. Emptied at the start and end of a
// scan (the register's entry "AttributionLastTerm").
// User-interface thread only.
struct TLastPreparedTerm {
  bool held = false;
  uint64_t reducer = 0;
  Text data;
  Text term;
  Text name;
  Text generic;
  Text reduced;
  Text removed;
  Text stripped;
  Text spaced;  // the term spaced at its case changes, for the search by it
  // The terms of data whose name is no path, under the reducer of `namedReducer`:
  // passes offer one name again far apart (a class under several keys, the
  // cache read twice). A path's preparation asks the generic-path memos, whose
  // answers hang on the order of the asks, so a path is prepared each time.
  TKeptTextMemo<bool, 13> named;
  uint64_t namedReducer = 0;
};

TLastPreparedTerm& LastPreparedTerm() {
  static TLastPreparedTerm& last = engine::MakeRegistered<TLastPreparedTerm>(
      u"AttributionLastTerm", engine::ContainerLifetime::EmptiedByClearAll,
      [](TLastPreparedTerm& t) { t = TLastPreparedTerm(); },
      [](const TLastPreparedTerm& t) { return !t.held && t.named.Empty(); });
  return last;
}

void HoldAsLast(TLastPreparedTerm& last, uint64_t reducer, TextView data) {
  last.held = true;
  last.reducer = reducer;
  last.data.assign(data);
}

// Valid until the next preparation: only the entry prepares, and the search
// by the term never comes back to it.
const Text& PreparedTerm(TextView existingData) {
  TLastPreparedTerm& last = LastPreparedTerm();
  const uint64_t reducer = engine::ItemReducerGeneration();
  if (last.held && last.reducer == reducer && SameCodeUnits(last.data, existingData)) return last.term;
  if (last.namedReducer != reducer) {
    last.named.Clear();
    last.namedReducer = reducer;
  }
  const size_t slot = last.named.SlotFor(existingData);
  TextView kept;
  // Held as last too: the next data's preparation asks the path memos as it did before.
  if (last.named.FindAt(slot, existingData, &kept)) {
    last.term.assign(kept);
    HoldAsLast(last, reducer, existingData);
    return last.term;
  }
  Text& name = last.name;
  GetAppNameFromDataInto(existingData, name);
  const bool path = IsFileOrRegistryPath(name);
  if (path) {
    GenericPathInto(name, last.generic);
    name.swap(last.generic);
  }
  const TextView words = RemoveGenericWordsView(name, last.reduced, last.removed);
  last.term.assign(StripBitnessNumbersView(words, last.stripped));
  last.held = false;
  if (engine::ItemReducerGeneration() != reducer) return last.term;
  HoldAsLast(last, reducer, existingData);
  if (!path) last.named.KeepAt(slot, existingData, last.term, true);
  return last.term;
}

// The Store id each text names, kept by the text: the id rests on the text
// alone, passes offer one text again far apart, and the replay of a miss asks
// about the text the entry just asked about. Emptied at the start and end of a
// scan (the register's entry "AttributionStoreIds"). User-interface thread only.
using TStoreIdMemo = TKeptTextMemo<bool, 13>;

TStoreIdMemo& StoreIdMemo() {
  static TStoreIdMemo& memo = engine::MakeRegisteredClearable<TStoreIdMemo>(
      u"AttributionStoreIds", engine::ContainerLifetime::EmptiedByClearAll);
  return memo;
}

bool SearchByTerm(TextView term, TextView existingData_Orig, TextView newData, TPathType newDataType,
                  TDataType existingDataType, TextView callerID) {
  if (existingDataType == TDataType::dtAppName &&
      FindApp_AddDataToAppIfExists_ByName(term, existingData_Orig, newData, newDataType))
    return true;
  if (FindApp_AddDataToAppIfExists(term, existingData_Orig, newData, newDataType, callerID)) return true;
  if (!IsCamelCaseTerm(term)) return false;
  // The term's search never comes back to the entry: the room is not taken meanwhile.
  Text& spaced = LastPreparedTerm().spaced;
  InsertSpacesAtCaseChangesInto(term, false, spaced);
  return spaced.size() > term.size() &&
         FindApp_AddDataToAppIfExists(spaced, existingData_Orig, newData, newDataType, callerID);
}

}  // namespace

TextView KeptStoreIdOf(TextView text) {
  TStoreIdMemo& ids = StoreIdMemo();
  const size_t slot = ids.SlotFor(text);
  TextView kept;
  if (ids.FindAt(slot, text, &kept)) return kept;
  const Text id = ExtractAppxNameFromItem(text, false);
  return ids.KeepAt(slot, text, id, true);
}

bool IsAttributableFileType(TextView newData, TPathType newDataType) {
  if (newDataType != TPathType::ptFile) return true;
  const Text extension = TrimToLetters(FileExtension(newData), false);
  return extension.empty() || FastSameTextAny(extension, kAttributableExtensions) ||
         FastContainsText(u"\\LocalState\\AppIconCache\\", newData);
}

bool FindApp_AddDataToAppIfExists_Entry(TextView existingData_Orig, TextView existingData, TextView newData,
                                        TPathType newDataType, TDataType existingDataType, TextView callerID,
                                        bool termAsIs, bool noQueue) {
  bool found = false;
  // The same term has just failed: the item joins the queue unsearched.
  if (existingData != GLOB_LastNoHitData) {
    if (!IsAttributableFileType(newData, newDataType)) return false;
    bool nameRoad = false;
    if (existingDataType == TDataType::dtAppx || FastStartsText(u"appx", existingData)) {
      found = FindApp_AddDataToAppIfExists_ByAppx(existingData, newData, newDataType);
    } else {
      const TextView id = KeptStoreIdOf(existingData);
      nameRoad = Length(id) <= kLongestNamedStoreId;
      if (!id.empty()) found = FindApp_AddDataToAppIfExists_ByAppx(id, newData, newDataType);
    }
    if (nameRoad && !found) {
      const TextView term = termAsIs ? existingData : TextView(PreparedTerm(existingData));
      found = SearchByTerm(term, existingData_Orig, newData, newDataType, existingDataType, callerID);
    }
  }
  if (!found && !noQueue) {
    GLOB_FindAdd_NoHits->push_back({Text(existingData_Orig), Text(existingData), Text(newData), newDataType,
                                    existingDataType, Text(callerID)});
    GLOB_LastNoHitData.assign(existingData);
  }
  return found;
}

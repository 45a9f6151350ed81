// The second attribution of the items that found no owner during the passes:
// later passes may have found their programs. Runs once per normal scan and
// never queues again, so it ends after one pass over the queue.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/model/attribution/AttributionTerms.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/model/attribution/AttributionTerms.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestDotTerm = 4;
constexpr int32_t kShortestVariedTerm = 6;
constexpr int32_t kLongestVariedTerm = 31;
constexpr int32_t kCutEnd = 3;

const Text kNameSuffixes[] = {u"service", u"helper", u"install", u"admin", u"event", u"events",
                              u"device", u"devices", u"setup", u"launcher", u"whatsnew"};

bool IsSkippedRecord(const TAddDataIfExistsData& record) {
  const Text& term = record.ExistingData;
  return FastStartsText(u".ms-", term) || FastStartsText(u"ms-", term) ||
         (Length(term) < kShortestDotTerm && FastStartsText(u".", term)) || IsDataAdded(record.NewData);
}

bool TryByName(const Text& variant, const Text& term, const TAddDataIfExistsData& record) {
  return FindApp_AddDataToAppIfExists_ByName(variant, term, record.NewData, record.NewDataType);
}

// Shorter forms of a term that names a known program: without a helper word
// at its end, without its last characters or its first one, spaced.
bool TryNameVariants(const Text& t, const TAddDataIfExistsData& record) {
  const Text noSuffix = RemoveSuffixes(t, kNameSuffixes);
  if (noSuffix != t && TryByName(noSuffix, t, record)) return true;
  if (TryByName(Copy(t, 1, Length(t) - kCutEnd), t, record)) return true;
  const Text r = CopyFrom(t, 2);
  if (TryByName(r, t, record)) return true;
  const Text rNoSuffix = RemoveSuffixes(r, kNameSuffixes);
  if (rNoSuffix != r && TryByName(rNoSuffix, t, record)) return true;
  return IsCamelCaseName(r) &&
         FindApp_AddDataToAppIfExists_Entry(record.ExistingData_Orig, InsertSpacesAtCaseChanges(r, false),
                                            record.NewData, record.NewDataType, record.ExistingDataType,
                                            u"FindOther_Process_GLOB_FindAdd_NoHits-6 - OrigCallerID: " + record.CallerID,
                                            true, true);
}

void ReplayRecord(const TAddDataIfExistsData& record) {
  GLOB_LastNoHitData.clear();
  if (IsSkippedRecord(record)) return;
  const bool storeTerm = record.ExistingDataType == TDataType::dtAppx;
  const Text t = storeTerm ? record.ExistingData : RemoveGenericWords(record.ExistingData, nullptr);
  bool found = FindApp_AddDataToAppIfExists_Entry(
      record.ExistingData_Orig, t, record.NewData, record.NewDataType, record.ExistingDataType,
      u"FindOther_Process_GLOB_FindAdd_NoHits-0 - OrigCallerID: " + record.CallerID, true, true);
  if (!found && !storeTerm) {
    const TextView id = KeptStoreIdOf(t);
    if (!id.empty()) found = FindApp_AddDataToAppIfExists_ByAppx(id, record.NewData, record.NewDataType);
  }
  if (found || !HasKnownAppName(t, false, false)) return;
  if (Length(t) < kShortestVariedTerm || Length(t) > kLongestVariedTerm || FastContainsText(u"\\", t)) return;
  TryNameVariants(t, record);
}

}  // namespace

void FindOther_Process_GLOB_FindAdd_NoHits() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  ProcessMessagesThrottled(u"FindOther_Process_GLOB_FindAdd_NoHits");
  // The entry is called with queueing off, so the queue neither grows nor moves
  // while a record of it is replayed in place.
  for (const TAddDataIfExistsData& record : *GLOB_FindAdd_NoHits) ReplayRecord(record);
}

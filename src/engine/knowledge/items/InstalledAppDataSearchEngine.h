#pragma once
// TInstalledAppDataSearchEngine: the index from data terms to the programs that
// own them. Registry paths are matched exactly, then by their parent keys (the
// last program registered for a key owns it); every other term is cleaned,
// stripped of generic path words and found as a whole word, so that a file deep
// in a program's folder is attributed to the owner of that folder.
// One engine per scan; used on the user-interface thread only, no locks.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastMultiStringSearch.h"
#include "foundation/search/FastStringPathTrimmer.h"
#include "foundation/text/Text.h"

class TInstalledAppDataSearchEngine {
 public:
  TInstalledAppDataSearchEngine();
  TInstalledAppDataSearchEngine(const TInstalledAppDataSearchEngine&) = delete;
  TInstalledAppDataSearchEngine& operator=(const TInstalledAppDataSearchEngine&) = delete;

  // True when the index gained a key; false for a term too short, one merged
  // into an existing key, or a registry key given a new owner.
  bool AddTerm(TextView searchTerm, TextView appID, bool isTermPrepared);
  // A term's key as AddTerm derives it; depends only on the term, so a caller
  // that adds one term again and again may keep it.
  // A prepared term read where its key is kept.
  struct TPreparedTermView {
    TextView key;
    int32_t kind = 0;
    bool counted = false;
    bool kept = false;

    bool operator==(const TPreparedTermView&) const = default;
  };
  struct TPreparedTerm {
    Text key;
    int32_t kind = 0;
    bool counted = false;  // long enough to be counted
    bool kept = false;     // still long enough after trimming

    TPreparedTermView View() const { return {key, kind, counted, kept}; }
  };
  TPreparedTerm PrepareTerm(TextView searchTerm, bool isTermPrepared) const;
  // PrepareTerm(searchTerm, false) written into `prepared`, in its key's room;
  // `searchTerm` may view that key.
  void PrepareTermInto(TextView searchTerm, TPreparedTerm& prepared) const;
  // `heldForApp`: the caller knows the word search holds this term for `appID`
  // already (an owner once added stays), so only the counters move.
  bool AddPreparedTerm(const TPreparedTerm& term, TextView appID, bool heldForApp = false) {
    return AddPreparedTerm(term.View(), appID, heldForApp);
  }
  bool AddPreparedTerm(TPreparedTermView term, TextView appID, bool heldForApp = false);
  // Appends the owners of the first key found to `appIDs`; false when none.
  bool Query(TextView searchTerm, TStringList& appIDs);
  // As Query, but the owners replace the list's texts, taking their rooms: for
  // a list kept from query to query. Left as it was when there are none.
  bool QueryInto(TextView searchTerm, TStringList& appIDs);
  // The counters, as UTF-8 text; a diagnostic, not part of a scan.
  bool SaveDebugData(TextView filename) const;

  // The preparation steps, public for their tests.
  // 2 file path, 1 registry path, 0 other.
  static int32_t GetTermKind(TextView term);
  static Text CleanTerm(TextView term);
  static Text NormalizeTerm(TextView term);
  // The same into `built`, whose room is kept.
  static void NormalizeTermInto(TextView term, Text& built);
  Text TrimTerm(TextView term) const;

  int32_t FStats_Terms_RegPath = 0;
  int32_t FStats_Terms_FilePath = 0;
  int32_t FStats_Terms_Other = 0;
  int32_t FStats_Terms_Skipped = 0;
  int32_t FStats_Queries = 0;
  int32_t FStats_Hits_None = 0;
  int32_t FStats_Hits_Single = 0;
  int32_t FStats_Hits_Multi = 0;

 private:
  void TrimTermInPlace(Text& term) const;
  // PrepareTerm of the normalised `key`.
  TPreparedTerm PrepareKey(Text key) const;
  // The same for the normalised key `prepared` holds already.
  void PrepareKeyInPlace(TPreparedTerm& prepared) const;
  // The value of the first registry key found among `term`'s parents, at most three levels up.
  TextView FindParentKeyOwner(TextView term) const;
  // The value of the first whole-word key found in a shortened form of `term`.
  TextView FindNameVariantOwner(TextView term);
  // The owners of the first key found for `searchTerm` as the index holds them
  // ("a|b|" when several), empty when none; the query is counted.
  TextView OwnersOf(TextView searchTerm);

  std::unique_ptr<TFastMultiStringSearch> FData_MSS;
  std::unique_ptr<TFastStringStringDictionary> FData_HKEY;
  // The registry key written last, its owner, and FData_HKEY's generation just
  // after: a program's key is entered again and again in a row (each item it
  // is offered), and while the generation stands that owner still holds it.
  Text FLastKey;
  Text FLastKeyOwner;
  uint64_t FLastKeyGeneration = 0;
  std::unique_ptr<TFastStringPathTrimmer> FTrimmer;
  Text FQueryTerm;  // Query's normalised term: asked for every item offered, its room is kept
  Text FVariantRoom;  // the last of FindNameVariantOwner's shortened forms, likewise
  std::vector<TextView> FOwnerParts;  // Query's owners of a shared key, likewise
  // Terms PrepareTerm normalised lately and what it made of them, in slots
  // picked by a few of the term's units: a term is often prepared again a few
  // items later (a program's paths come one after another). The preparation
  // depends on the term alone, so a slot may be taken over at any time.
  struct TRecentPrepared {
    Text term;  // empty: a free slot
    TPreparedTerm prepared;
  };
  static constexpr size_t kRecentPreparedSlots = 64;
  static size_t RecentPreparedSlot(TextView term);
  mutable std::array<TRecentPrepared, kRecentPreparedSlots> FRecentPrepared;
};

// The running scan's engine: its start step makes a new one, its end frees it.
extern std::unique_ptr<TInstalledAppDataSearchEngine> GLOB_AppDataSearchEngine;

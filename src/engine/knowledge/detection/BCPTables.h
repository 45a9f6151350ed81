#pragma once
// The knowledge tables of the detection validation: product element lists,
// reserved terms, Microsoft-only terms, exclusive combinations, common program
// words, synonyms and the fragments stripped from items and names.
// BCP_InitData builds them all on first use; afterwards only the verdict ring
// and GLOB_BCP_LogText change. User-interface thread only; no locks.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/containers/FastRingBuffer.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/FastStringTree.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringRemove.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"

struct TBCPData {
  Text AppName;
  std::vector<Text> Elems;
};

using TBCPElemList = std::shared_ptr<const std::vector<Text>>;

// A dictionary walked in the order its keys were added; a key added twice
// keeps its first value.
template <class TValue>
class TBCPDictionary {
 public:
  // False when the key is present already.
  bool Add(const Text& key, TValue value) {
    for (const auto& entry : FEntries) {
      if (entry.first == key) return false;
    }
    FEntries.emplace_back(key, std::move(value));
    return true;
  }
  const std::vector<std::pair<Text, TValue>>& Entries() const { return FEntries; }

 private:
  std::vector<std::pair<Text, TValue>> FEntries;
};

// Builds every table below; callers build only when GLOB_BCP_AppData (or, for
// the synonyms, GLOB_BCP_AppSynonyms) does not exist yet.
void BCP_InitData();
// Builds the tables unless they exist.
void BCP_EnsureData();
// Changes with every build of the tables, so that what was derived from the
// older ones can tell.
uint64_t BCP_TablesGeneration();
// Enters the tables, the verdict ring and GLOB_BCP_LogText in the engine's
// register (EngineContainers.h); the tables themselves are still built on first use.
void BCP_RegisterTables();

// Null until BCP_InitData ran.
extern TStringList* GLOB_BCP_CommonApps;
extern TFastStringSearch* GLOB_BCP_CommonAppsSearch;
extern TFastRingBuffer* GLOB_BCP_VerdictCache;
extern TFastStringTree* GLOB_BCP_WindowsAppNames;
extern TBCPDictionary<TBCPData>* GLOB_BCP_AppData;
extern TFastStringSearch* GLOB_BCP_AppDataSearch;
extern TBCPDictionary<TBCPElemList>* GLOB_BCP_RTRA_Rules;
extern TStringList* GLOB_BCP_RTRA_Terms;
extern TFastStringSearch* GLOB_BCP_RTRA_TermsSearch;
extern TBCPDictionary<TBCPElemList>* GLOB_BCP_RTRM_Rules;
extern TFastStringSearch* GLOB_BCP_RTRM_Search;
extern TBCPDictionary<TBCPElemList>* GLOB_BCP_RTCB_Rules1;
extern TBCPDictionary<TBCPElemList>* GLOB_BCP_RTCB_Rules2;
extern TBCPDictionary<TBCPElemList>* GLOB_BCP_RTCB_Rules3;
extern TFastStringSearch* GLOB_BCP_RTCB_Search1;
extern TFastStringSearch* GLOB_BCP_RTCB_Search2;
extern TFastStringSearch* GLOB_BCP_RTCB_Search3;
extern TFastStringRemove* GLOB_BCP_ItemRemover;
extern TFastStringRemove* GLOB_BCP_SuffixRemover;
extern TFastStringStringDictionary* GLOB_BCP_AppSynonyms;
extern TFastStringSearch* GLOB_BCP_SuffixExceptions;
extern TFastStringSearch* GLOB_BCP_PlusMarkers;
extern TFastStringSearch* GLOB_BCP_SystemPathParts;
// The last refusal or decision, for inspection only.
extern Text GLOB_BCP_LogText;

namespace engine {

// The plain lines of the scrambled tables, one builder step each; exposed so
// that a test can build tables from lines of its own.
struct TBCPSourceLines {
  std::vector<Text> CommonApps1, CommonApps2, ProductElements, ReservedTerms, MicrosoftTerms, Combinations1,
      Combinations2, Combinations3, Synonyms, ItemFragments;
};
TBCPSourceLines BuiltinBCPSourceLines();
// Replaces every table with tables built from `lines` (tests only).
void BuildBCPTables(const TBCPSourceLines& lines);
// The fields of one line: "=>" separates fields; blank fields are skipped.
std::vector<Text> SplitBCPFields(TextView line);
// The entries of a list field, separated by "|".
std::vector<Text> SplitBCPList(TextView field);

}  // namespace engine

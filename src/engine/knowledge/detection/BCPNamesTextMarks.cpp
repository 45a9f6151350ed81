#include "engine/knowledge/detection/BCPNamesTextMarks.h"

#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTables.h"

namespace {

struct TNamesTextMarks {
  std::optional<bool> suffixException, plusMarker, reservedTerm;
};

struct TTextViewHash {
  using is_transparent = void;
  size_t operator()(TextView text) const { return std::hash<TextView>()(text); }
};

// Kept by the names text for the tables they were found with; emptied when it
// holds many. User-interface thread only.
std::unordered_map<Text, TNamesTextMarks, TTextViewHash, std::equal_to<>> gNamesTextMarks;
uint64_t gNamesTextMarksTables = 0;
constexpr size_t kMaxNamesTextMarks = 8192;

TNamesTextMarks& MarksOf(TextView s) {
  BCP_EnsureData();
  if (gNamesTextMarksTables != BCP_TablesGeneration() || gNamesTextMarks.size() >= kMaxNamesTextMarks) {
    gNamesTextMarks.clear();
    gNamesTextMarksTables = BCP_TablesGeneration();
  }
  if (auto found = gNamesTextMarks.find(s); found != gNamesTextMarks.end()) return found->second;
  return gNamesTextMarks.emplace(Text(s), TNamesTextMarks()).first->second;
}

// The searches that find a mark touch no entry, so the entry outlives them.
template <typename Find>
bool Mark(TextView s, std::optional<bool> TNamesTextMarks::*mark, Find find) {
  std::optional<bool>& known = MarksOf(s).*mark;
  if (!known) known = find();
  return *known;
}

}  // namespace

Text BCP_PlusMarkerForm(TextView text) {
  return BCP_RemoveBitnessMarks(GLOB_BCP_SuffixRemover->Process(GLOB_BCP_SuffixRemover->Process(text)));
}

bool BCP_NamesHaveSuffixException(TextView s) {
  return Mark(s, &TNamesTextMarks::suffixException, [&] { return GLOB_BCP_SuffixExceptions->HasMatch(s); });
}

bool BCP_NamesHavePlusMarker(TextView s) {
  return Mark(s, &TNamesTextMarks::plusMarker, [&] { return GLOB_BCP_PlusMarkers->HasMatch(BCP_PlusMarkerForm(s)); });
}

bool BCP_NamesHaveReservedTerm(TextView s) {
  return Mark(s, &TNamesTextMarks::reservedTerm, [&] { return GLOB_BCP_RTRA_TermsSearch->HasMatch(s); });
}

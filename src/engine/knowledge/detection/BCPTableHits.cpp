/*
 * Tells which of six term searches match a text by scanning it once against a set that holds the
 * terms of them all, then turning the found bits into one hit bit per search. HitsOf keeps that
 * shared set in step with the tables' generation and stores the answer in the text's survey when
 * there is one. Where the terms do not fit one set, the searches are asked one by one.
 */
#include "engine/knowledge/detection/BCPTableHits.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/knowledge/detection/BCPItemSurvey.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "foundation/search/FastPatternSet.h"

namespace {

constexpr size_t kTableSearches = static_cast<size_t>(TBCPTableSearch::RTCB3) + 1;

// The order must be that of TBCPTableSearch, since the place here becomes the bit that Finds
// reads. The pointers are fetched anew at each call because a rebuild of the tables replaces the
// searches.
std::array<TFastStringSearch*, kTableSearches> Searches() {
  return {GLOB_BCP_AppDataSearch, GLOB_BCP_RTRA_TermsSearch, GLOB_BCP_RTRM_Search,
          GLOB_BCP_RTCB_Search1,  GLOB_BCP_RTCB_Search2,     GLOB_BCP_RTCB_Search3};
}

// Every search's terms in one set, with the bits of each search's terms; no
// set where they do not fit in one (each search is then asked on its own).
struct TAllTerms {
  uint64_t tables = ~uint64_t{0};
  std::unique_ptr<TFastPatternSet> set;
  std::array<uint64_t, kTableSearches> termsOf{};

  void Follow() {
    if (tables == BCP_TablesGeneration()) return;
    tables = BCP_TablesGeneration();
    set.reset();
    std::vector<Text> terms;
    for (size_t k = 0; k < kTableSearches; ++k) {
      termsOf[k] = 0;
      for (const Text& term : Searches()[k]->Patterns()) {
        if (term.empty() || terms.size() >= TFastPatternSet::kMostPatterns) continue;
        termsOf[k] |= uint64_t{1} << terms.size();
        terms.push_back(term);
      }
    }
    // A term passed over above leaves fewer terms than the searches count, so no partial set is
    // made that would miss hits.
    size_t count = 0;
    for (TFastStringSearch* search : Searches()) count += static_cast<size_t>(search->PatternCount());
    if (count == terms.size() && TFastPatternSet::Holds(terms)) set = std::make_unique<TFastPatternSet>(terms);
  }

  uint8_t Hits(TextView text) const {
    uint8_t hits = 0;
    if (set) {
      const uint64_t found = text.empty() ? 0 : set->Scan(text);
      for (size_t k = 0; k < kTableSearches; ++k)
        if ((found & termsOf[k]) != 0) hits |= static_cast<uint8_t>(1u << k);
    } else {
      for (size_t k = 0; k < kTableSearches; ++k)
        if (Searches()[k]->HasMatch(text)) hits |= static_cast<uint8_t>(1u << k);
    }
    return hits;
  }
};

uint8_t HitsOf(TextView text) {
  static TAllTerms all;
  // Must come before Follow, which goes through the search pointers.
  BCP_EnsureData();
  all.Follow();
  TBCPTextSurvey* survey = TBCPItemSurveyScope::Find(text);
  if (survey == nullptr) return all.Hits(text);
  if (!survey->hits || survey->hitsTables != all.tables) {
    survey->hits = all.Hits(text);
    survey->hitsTables = all.tables;
  }
  return *survey->hits;
}

}  // namespace

TBCPTableHits::TBCPTableHits(TextView text) : FHits(HitsOf(text)) {}

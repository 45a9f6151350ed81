#pragma once
// What the rules find in the texts of the item they judge (B, A, and B's
// forms without blanks or backslashes), kept while one run of the rules
// lasts: rule after rule asks about the same few texts, so each finding is
// made once per text, when first asked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "foundation/text/Text.h"

// What is known so far of one text.
struct TBCPTextSurvey {
  TextView text;
  std::optional<uint64_t> words;  // TBCPWords
  std::optional<uint8_t> hits;    // TBCPTableHits, for the tables of hitsTables
  uint64_t hitsTables = 0;
  std::optional<std::pair<uint32_t, uint32_t>> places;  // TBCPPlaces
};

// While it lives, questions about the very texts it holds (views the caller
// keeps alive and unchanged meanwhile) are answered from it. Scopes nest.
// User-interface thread only, like the rules.
class TBCPItemSurveyScope {
 public:
  TBCPItemSurveyScope(TextView b, TextView a);
  ~TBCPItemSurveyScope();
  TBCPItemSurveyScope(const TBCPItemSurveyScope&) = delete;
  TBCPItemSurveyScope& operator=(const TBCPItemSurveyScope&) = delete;

  // Keeps findings for another text of the run too; an empty text, or one
  // past the first four, is not kept.
  void Add(TextView text);

  // What the innermost scope keeps for `text` (the very view: same units at
  // the same place), or nullptr.
  static TBCPTextSurvey* Find(TextView text);

 private:
  static constexpr size_t kMostTexts = 4;
  std::array<TBCPTextSurvey, kMostTexts> FTexts;
  size_t FCount = 0;
  TBCPItemSurveyScope* FOuter;
};

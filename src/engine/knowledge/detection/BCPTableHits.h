#pragma once
// Which of the tables' term searches find a term in a text, all told by one
// pass over the text; within a run of the rules, once per text and tables'
// generation (BCPItemSurvey.h): the rules ask about B, its forms without
// blanks and backslashes, and A, search after search. User-interface thread
// only, like the tables.
#include <cstdint>

#include "foundation/text/Text.h"

enum class TBCPTableSearch : uint8_t { AppData, RTRA, RTRM, RTCB1, RTCB2, RTCB3 };

class TBCPTableHits {
 public:
  explicit TBCPTableHits(TextView text);
  // As GLOB_BCP_<search>->HasMatch(text) answers.
  bool Finds(TBCPTableSearch search) const { return (FHits >> static_cast<unsigned>(search) & 1) != 0; }

 private:
  uint8_t FHits;
};

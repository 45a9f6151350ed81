#pragma once
// Which of the tables' term searches find a term in a text, all told by one
// pass over the text and kept for the last few texts asked about: the rules
// ask about B, its forms without blanks and backslashes, and A, search after
// search. Follows the tables' generation. User-interface thread only, like
// the tables.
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

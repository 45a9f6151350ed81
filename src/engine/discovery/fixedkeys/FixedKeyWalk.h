#pragma once
// How the fixed-key passes read their tables: each key as written, then its
// Wow6432Node twin, and a time budget per key so that one huge key cannot
// stall the scan. Stateless apart from TKeyBudget; user-interface thread only.
#include <cstdint>
#include <optional>

#include "foundation/text/Text.h"

inline constexpr uint64_t kFixedKeyBudgetMs = 4000;

// The first "software\" becomes "software\wow6432node\"; none for a path without it.
std::optional<Text> SoftwareTwinPath(TextView path);
// The table's key in the view (0 as written, 1 the twin), with its closing "\"; none when it has no twin.
std::optional<Text> FixedKeyInView(TextView key, int32_t view);

// Time spent on one key, on the injectable clock. Not safe across threads.
class TKeyBudget {
 public:
  TKeyBudget();
  bool Spent() const;

 private:
  uint64_t FStart;
};

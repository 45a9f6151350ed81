#pragma once
// The verdicts of rules that read a text and built-in tables alone, kept by
// the text: a scan asks about the same few texts many times. Kept for the
// tables they were given under; emptied when a scan starts and ends (the
// register's entry named at its making) and when it holds many.
#include <array>
#include <mutex>
#include <unordered_map>

#include "foundation/text/Text.h"
#include "foundation/text/TextKeyHash.h"

// Guarded, as any thread may ask.
class TRuleVerdictMemo {
 public:
  using TTables = std::array<const void*, 3>;
  // Made once and registered under `name`; lives for the run.
  static TRuleVerdictMemo& Registered(const char16_t* name);

  // `rule`'s verdict on `text`, read from the tables `tables`; asked of the
  // rule itself while any of them is missing.
  bool Verdict(TextView text, const TTables& tables, bool (*rule)(TextView));

 private:
  std::mutex FLock;
  TTables FTables{};
  std::unordered_map<Text, bool, TTextKeyHash, std::equal_to<>> FVerdicts;  // asked by view: a hit copies nothing
};

#pragma once
// TFastStringRemove: deletes every occurrence of any of a fixed list of terms
// from a text, ignoring case. Terms are tried in the string list's
// case-insensitive order through a first-unit directory (TFirstUnitDirectory);
// the first that matches at a position is removed.
#include <cstdint>
#include <memory>

#include "foundation/search/FirstUnitDirectory.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TRemoveMachine {
 public:
  virtual ~TRemoveMachine() = default;
  virtual Text Process(TextView str) const = 0;
};

namespace FastStringRemove {

class TQuickPosSearch : public TRemoveMachine {
 public:
  // `terms` in the order their chains keep.
  explicit TQuickPosSearch(TextList terms) : FTerms(terms) {}
  Text Process(TextView str) const override;

 private:
  TFirstUnitDirectory FTerms;
};

}  // namespace FastStringRemove

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringRemove {
 public:
  explicit TFastStringRemove(TextList terms);
  Text Process(TextView str) const { return FEngine->Process(str); }

 private:
  std::unique_ptr<TRemoveMachine> FEngine;
};

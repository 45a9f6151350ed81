#pragma once
// Which programs list an item among their data or potential data, so that
// preparing a program first prepares only the unprepared programs the table
// names for one of its potential items instead of asking every program. Built
// from every program's lists on the first question, then kept up as items are
// listed. Items are filed by a folded hash and an item taken off a list stays
// filed: the table may name a program that no longer holds the item (the
// caller asks it), never miss one that does.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "foundation/text/Text.h"

class TApp;

// User-interface thread only, like the programs it files; not locked.
class TListedItemOwners {
 public:
  bool Built() const { return FBuilt; }
  // From now on Note files what it is given.
  void StartFiling() { FBuilt = true; }
  // Files `app` under `item`; nothing before StartFiling.
  void Note(const TApp* app, TextView item);
  // Adds the programs filed under `item` (ignoring case).
  void AddOwnersOf(TextView item, std::unordered_set<const TApp*>& owners) const;
  // Grows with every program filed under an item it was not filed under.
  uint64_t Filed() const { return FFiled; }
  void Clear();
  bool Empty() const { return !FBuilt; }

 private:
  bool FBuilt = false;
  uint64_t FFiled = 1;
  std::unordered_multimap<uint32_t, const TApp*> FOwners;
};

// The table of this run's programs; emptied when a scan starts.
TListedItemOwners& ListedItemOwners();

#pragma once
// Which programs' name-element searches (TApp::HasNameFuzzyMatchEx_Idx) can
// answer a text: every program's patterns in one table, so that moving an
// item to the program whose names match it best asks only the programs one
// of whose patterns occurs in the item's name forms. A program enters when its
// search is built and leaves when it is built again or the program goes; one
// not entered is unknown and must be asked.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TApp;

// User-interface thread only, like the programs it lists; not locked.
class TFuzzyElemOwners {
 public:
  // Replaces what `app` searches for by `patterns` (matched ignoring case).
  void Set(const TApp* app, const TStringList& patterns);
  void Forget(const TApp* app);
  // Known with the patterns it had when Generation() was `generation`.
  bool KnowsUnchangedSince(const TApp* app, uint64_t generation) const;
  // Appends every known program one of whose patterns occurs in `text`,
  // ignoring case; a program may come more than once.
  void AddOwnersIn(TextView text, std::vector<const TApp*>& owners) const;
  // Changes with every Set, Forget and Clear.
  uint64_t Generation() const { return FGeneration; }
  void Clear();
  bool Empty() const { return FPatternsOf.empty(); }

 private:
  struct TEntry {
    std::vector<Text> patterns;  // folded
    uint64_t setAt = 0;          // the generation its Set made
  };
  std::unordered_map<const TApp*, TEntry> FPatternsOf;
  std::unordered_map<Text, std::vector<const TApp*>> FOwnersOf;    // folded pattern -> its programs
  // Patterns by their first units (all of a shorter one), so that a text is
  // read once, each position asking only the patterns that start as it does.
  std::unordered_map<uint64_t, std::vector<const Text*>> FByStart;
  uint64_t FGeneration = 0;
};

// The table of this run's programs; emptied when a scan starts.
TFuzzyElemOwners& FuzzyElemOwners();

#pragma once
// TFastStringSearch: does any of a fixed list of patterns occur in a text,
// ignoring case, and where does the first one start. The pattern list is
// reduced (no pattern contains another) when it is first searched or read, as
// many searches are built again before any use; the first search picks the
// engine by the number of patterns: Horspool for one, a first-character
// directory for two to seven, an automaton for more. Building the automaton
// costs as much as a few dozen searches of the directory, and most searches
// (a program's own names) are asked a handful of times: more patterns are
// searched through the directory until they were searched often enough to pay
// for the automaton. On a reduced list both give the first occurrence.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/search/BMHSearch.h"
#include "foundation/search/FastStringSearchEngines.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Not safe across threads: the first search picks the engine, the first look at
// the patterns reduces them, and searches keep what they found.
class TFastStringSearch {
 public:
  // Searches of more than seven patterns made through the directory before the
  // automaton is built: about what building it for a few dozen patterns costs.
  static constexpr int32_t SearchesBeforeAutomaton = 64;

  explicit TFastStringSearch(const TStringList& searchPatterns, bool alreadyLowerCase = false);
  explicit TFastStringSearch(TextList searchPatterns, bool alreadyLowerCase = false);
  // Texts in the caller's room: each is copied once, folded, with no list of copies made first.
  explicit TFastStringSearch(std::span<const TextView> searchPatterns, bool alreadyLowerCase = false);
  explicit TFastStringSearch(TextView searchPattern, bool alreadyLowerCase = false);
  TFastStringSearch(const TFastStringSearch&) = delete;
  TFastStringSearch& operator=(const TFastStringSearch&) = delete;

  // Chooses the engine; the first search calls it.
  void InitForSearching();
  // Frees the engine and the list's spare room; the next search builds it again from the same patterns.
  void ReleaseEngine();
  // 1-based start of the first occurrence; 0 for none, an empty text or no pattern.
  int32_t HasMatchEx(TextView str);
  bool HasMatch(TextView str) { return HasMatchEx(str) > 0; }
  int32_t PatternCount() const { return Patterns().Count(); }
  // Every pattern followed by " | ".
  Text GetPatternsAsText() const;
  const TStringList& Patterns() const;

  int32_t MaxSearchTimeSEC() const { return FMaxTimeSEC; }
  void SetMaxSearchTimeSEC(int32_t seconds) { FMaxTimeSEC = seconds; }

 private:
  template <typename Texts>
  void SetPatterns(const Texts& searchPatterns, bool alreadyLowerCase);

  bool FInitDone = false;
  // The patterns as given, folded, end to end in one room until the list is
  // reduced: a search built from thousands of texts keeps a few of them, and
  // many are never searched at all.
  mutable Text FGiven;
  mutable std::vector<uint32_t> FGivenEnds;
  // The reduced patterns, once FReduced is set.
  mutable TStringList FSearchPatterns;
  mutable bool FReduced = false;
  bool FHasPatterns = false;
  bool FHasManyPatterns = false;
  int32_t FMaxTimeSEC = -1;
  std::unique_ptr<TStringSearchEngine> FSearchEngine;
  std::unique_ptr<TBMHSearch> FBMH;
  // Before the automaton of many patterns: the directory, and the searches it has left.
  std::unique_ptr<FastStringSearch::TQuickPosSearch> FFirstSearches;
  int32_t FFirstSearchesLeft = 0;
};

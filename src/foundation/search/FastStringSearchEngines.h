#pragma once
// The engines behind TFastStringSearch for two or more patterns: a first-
// character directory for a handful of patterns, an automaton for many.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/search/FirstUnitDirectory.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "foundation/search/TrieTransitions.h"

// Not safe across threads: a search keeps what it found.
class TSearchMachine {
 public:
  virtual ~TSearchMachine() = default;
  // 1-based start of the match found, 0 for none.
  virtual int32_t Match(TextView str) = 0;
};

namespace FastStringSearch {

// For two to seven patterns: every position is tried with the patterns whose
// first code unit selects its directory chain (see TFirstUnitDirectory).
class TQuickPosSearch : public TSearchMachine {
 public:
  explicit TQuickPosSearch(const TStringList& termsList);
  int32_t Match(TextView str) override;

 private:
  TFirstUnitDirectory FTerms;
  // Which low bytes of a folded unit select a chain: most units select none,
  // which is told here without a call.
  std::array<bool, 256> FStarts{};
};

// Aho-Corasick automaton over folded code units. Reports the occurrence that
// ends first (for a reduced list, also the one that starts first).
class TSearchStateMachine : public TSearchMachine {
 public:
  static constexpr int32_t Root = 1;

  struct TNode {
    int32_t stringIdx = -1;  // the term that ends in this state
    int32_t suffixLink = Root;
    int32_t parent = 0;
    int32_t depth = 0;
    // The state of the longest term that ends here: this one or one on its suffix chain; 0 for none.
    int32_t outputLink = 0;
    char16_t lastChar = 0;
  };

  explicit TSearchStateMachine(const TStringList& termsList);
  int32_t Match(TextView str) override;

  int32_t StateCount() const { return static_cast<int32_t>(nodes.size()) - 2; }

 private:
  auto suffixLinkOf() const {
    return [this](int32_t state) { return nodes[static_cast<size_t>(state)].suffixLink; };
  }
  void AddTerm(TextView term, int32_t termIndex);
  // Answers the states in order of depth, the root first.
  std::vector<int32_t> LinkSuffixes();
  void BuildJumps(const std::vector<int32_t>& byDepth);
  // The 1-based start of the term that `state` ends, at 0-based `end`.
  int32_t Found(int32_t state, size_t end) const;

  std::vector<TNode> nodes;  // state 1 is the root; state 0 is never used
  TrieTransitions links;
  // Every step resolved ahead, over classes of folded units below 256 (class 0:
  // in no term). Only when no term holds a folded unit above 255 (any such unit
  // then leads to the root) and the table stays small; FClassCount is 0 otherwise.
  // FJumps[state * FClassCount + class] is the next state's row (state *
  // FClassCount) shifted left by one, the low bit set when a term ends there.
  std::array<uint16_t, 256> FClassOf{};      // by folded unit
  std::array<uint16_t, 256> FUnitClassOf{};  // by unit, folded here
  int32_t FClassCount = 0;
  std::vector<uint32_t> FJumps;
};

}  // namespace FastStringSearch

// Not safe across threads: a search keeps what it found.
class TStringSearchEngine {
 public:
  explicit TStringSearchEngine(const TStringList& aSearchTerms);
  int32_t Match(TextView str) { return searchMachine->Match(str); }

  std::unique_ptr<TSearchMachine> searchMachine;
};

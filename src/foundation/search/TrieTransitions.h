#pragma once
// The transitions of a trie over whole UTF-16 code units, for the search
// automata. A state keeps up to two transitions inline; a state that branches
// further gets a 256-entry row for code units below 256, and its transitions
// on higher code units go to one shared hash map. States are 32-bit numbers;
// 0 means "no transition".
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TrieTransitions {
 public:
  TrieTransitions() { Reset(); }

  void Reset();
  // Makes room for states 0 to `stateCount` - 1.
  void Resize(size_t stateCount) { FStates.resize(stateCount); }

  int32_t Find(int32_t state, char16_t unit) const {
    const InlineLinks& s = FStates[static_cast<size_t>(state)];
    if (s.link1 < 0) {
      if (unit < 256) return FRows[static_cast<size_t>(-s.link1)][unit];
      return FindHigh(state, unit);
    }
    if (s.char1 == unit) return s.link1;
    if (s.char2 == unit) return s.link2;
    return 0;
  }

  // The step of an automaton with suffix links: the transition on `unit` from
  // `state` or, failing that, from the nearest state on its suffix chain that has
  // one; `root` when none has.
  template <typename SuffixLinkOf>
  int32_t Step(int32_t state, char16_t unit, int32_t root, SuffixLinkOf suffixLinkOf) const {
    for (;;) {
      const int32_t target = Find(state, unit);
      if (target != 0) return target;
      if (state == root) return root;
      state = suffixLinkOf(state);
    }
  }

  // `state` has no transition on `unit` yet.
  void Add(int32_t state, char16_t unit, int32_t target);

  size_t RowCount() const { return FRows.size() - 1; }

 private:
  struct InlineLinks {
    // link1: 0 none, > 0 the target on char1, < 0 minus the state's row number.
    int32_t link1 = 0;
    int32_t link2 = 0;
    char16_t char1 = 0;
    char16_t char2 = 0;
  };
  using Row = std::array<int32_t, 256>;

  static uint64_t HighKey(int32_t state, char16_t unit) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(state)) << 16) | unit;
  }
  int32_t FindHigh(int32_t state, char16_t unit) const;
  void AddToRow(int32_t state, int32_t row, char16_t unit, int32_t target);

  std::vector<InlineLinks> FStates;
  std::vector<Row> FRows;  // row 0 is never used
  std::unordered_map<uint64_t, int32_t> FHigh;
};

/*
 * Adds transitions to a trie state, moving it from two inline links to a table row when a third
 * arrives. After that a negative link1 sends further units through AddToRow, which splits them at
 * 256.
 */
#include "foundation/search/TrieTransitions.h"

void TrieTransitions::Reset() {
  FStates.clear();
  // Row 0 is a placeholder: its negated number would be 0, which link1 reads as no transition.
  FRows.assign(1, Row{});
  FHigh.clear();
}

int32_t TrieTransitions::FindHigh(int32_t state, char16_t unit) const {
  auto it = FHigh.find(HighKey(state, unit));
  return it == FHigh.end() ? 0 : it->second;
}

void TrieTransitions::AddToRow(int32_t state, int32_t row, char16_t unit, int32_t target) {
  if (unit < 256)
    FRows[static_cast<size_t>(row)][unit] = target;
  else
    FHigh.emplace(HighKey(state, unit), target);
}

void TrieTransitions::Add(int32_t state, char16_t unit, int32_t target) {
  InlineLinks& s = FStates[static_cast<size_t>(state)];
  if (s.link1 == 0) {
    s.link1 = target;
    s.char1 = unit;
  } else if (s.link1 < 0) {
    AddToRow(state, -s.link1, unit, target);
  } else if (s.link2 == 0) {
    s.link2 = target;
    s.char2 = unit;
  } else {
    const int32_t row = static_cast<int32_t>(FRows.size());
    FRows.emplace_back();
    FRows.back().fill(0);
    // Copied first, since the next line overwrites both links that must move to the row.
    const InlineLinks old = s;
    s = InlineLinks{-row, 0, 0, 0};
    AddToRow(state, row, old.char1, old.link1);
    AddToRow(state, row, old.char2, old.link2);
    AddToRow(state, row, unit, target);
  }
}

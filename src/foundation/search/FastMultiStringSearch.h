#pragma once
// TFastMultiStringSearch: maps keys to values and answers, for a text, the value
// of the first key that occurs in it as a whole word, ignoring case and blanks.
// Keys are added while look-ups run, so the automaton grows incrementally and
// keeps every suffix link exact after each addition.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/Text.h"
#include "foundation/search/TrieTransitions.h"

// "-", "_", " ", "/", ".", "\", ";" and "!".
extern std::array<bool, 256> GLOB_MultiSearchSeparators;
void InitMultiSearchSeparators();

inline bool IsMultiSearchSeparator(char16_t c) { return c < 256 && GLOB_MultiSearchSeparators[c]; }

// `text` without its leading and trailing separators.
Text TrimMultiSearchSeparators(TextView text);

namespace FastMultiStringSearch {

// Not safe across threads: a search keeps what it found.
class TSearchStateMachine {
 public:
  static constexpr int32_t Root = 1;

  // What a search reads of a state. A state's fields lie in three tables, by
  // who reads them: the automaton outgrows the caches, and a step or a walk
  // then reads one small entry of the state it reaches, not all of them.
  struct TNode {
    int32_t stringIdx = 0;      // the key that ends in this state, 0 for none
    int32_t suffixLink = Root;  // the longest proper suffix of this state's text that is a state
    int32_t outputLink = 0;     // the nearest state on the suffix chain where a key ends, 0 for none
    int32_t depth = 0;
  };
  // The tree of suffix links (the states whose suffixLink is this one), so that a
  // new state finds the existing states it becomes the longest suffix of: the
  // downward links, which that walk follows.
  struct TLinkTree {
    int32_t firstLinkChild = 0;
    int32_t nextLinkSibling = 0;
  };
  // What only a state's making and relinking read.
  struct TOrigin {
    int32_t parent = 0;
    int32_t prevLinkSibling = 0;  // in the tree of suffix links
    char16_t lastChar = 0;
  };

  TSearchStateMachine();

  // Merges `value` into the first existing key found in `key` as a whole word,
  // else stores `key` (folded, blanks removed) as a new key.
  void AddString(TextView key, TextView value);
  // The value of the first key found as a whole word, or ""; sets matchIdx.
  Text ProcessString(TextView str);
  // The same as a view of the value held, valid until the next AddString.
  TextView ProcessStringView(TextView str);
  int32_t Count() const { return static_cast<int32_t>(keys.size()) - 1; }

  const Text& Key(int32_t index) const { return keys[static_cast<size_t>(index)]; }
  const Text& Value(int32_t index) const { return values[static_cast<size_t>(index)]; }
  int32_t StateCount() const { return static_cast<int32_t>(nodes.size()) - 2; }

  // The key number found by the last ProcessString, -1 for none.
  int32_t matchIdx = -1;

 private:
  int32_t FindMatch(TextView str) const;
  int32_t NewState(int32_t parent, char16_t c);
  void RelinkTo(int32_t newState);
  void LinkOutputsTo(int32_t keyState);
  void AttachLinkChild(int32_t state, int32_t link);
  void DetachLinkChild(int32_t state);

  auto suffixLinkOf() const {
    return [this](int32_t state) { return Node(state).suffixLink; };
  }
  TNode& Node(int32_t state) { return nodes[static_cast<size_t>(state)]; }
  const TNode& Node(int32_t state) const { return nodes[static_cast<size_t>(state)]; }
  TLinkTree& Tree(int32_t state) { return tree[static_cast<size_t>(state)]; }
  TOrigin& Origin(int32_t state) { return origins[static_cast<size_t>(state)]; }

  std::vector<TNode> nodes;  // state 1 is the root; state 0 is never used
  std::vector<TLinkTree> tree;    // by state, as nodes
  std::vector<TOrigin> origins;  // by state, as nodes
  TrieTransitions links;
  std::vector<Text> keys;    // key i from 1, folded without blanks; entry 0 is a placeholder
  std::vector<Text> values;  // the value text of key i
  std::vector<int32_t> FWalk, FRelink;  // scratch of RelinkTo
};

}  // namespace FastMultiStringSearch

// Not safe across threads: a search keeps what it found.
class TFastMultiStringSearch {
 public:
  TFastMultiStringSearch();

  void Add(TextView key, TextView value);
  Text Exists(TextView str) { return FMachine->ProcessString(str); }
  // Exists without a copy: valid until the next Add.
  TextView Find(TextView str) { return FMachine->ProcessStringView(str); }
  int32_t Count() const { return FMachine->Count(); }
  const FastMultiStringSearch::TSearchStateMachine& Machine() const { return *FMachine; }

 private:
  std::unique_ptr<FastMultiStringSearch::TSearchStateMachine> FMachine;
};

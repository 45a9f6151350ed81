/*
 * Holds the two ways of matching several patterns at once, and the wrapper that chooses between
 * them by their number. The directory tries the terms at each likely start, so it meets the
 * earliest start first. The automaton is built in three steps that depend on each other: AddTerm
 * grows a trie, LinkSuffixes ties each state to its longest proper suffix, and BuildJumps flattens
 * both into one table where that is possible. Match reads each unit once, through the table or,
 * without it, through the links.
 */
#include "foundation/search/FastStringSearchEngines.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

namespace FastStringSearch {

// ---- TQuickPosSearch ----

TQuickPosSearch::TQuickPosSearch(const TStringList& termsList) : FTerms(termsList.Strings()) {
  // Units that differ only in their high byte share a flag, so a set flag merely lets HasTermAt
  // decide, while a clear one rules the position out.
  for (const Text& term : termsList)
    if (!term.empty()) FStarts[GLOB_LowerCaseTable[term[0]] & 0xFF] = true;
}

int32_t TQuickPosSearch::Match(TextView str) {
  // Position by position: with a handful of terms most units begin none, which
  // the first-unit bytes tell sooner than the pair filter.
  for (size_t i = 0; i < str.size(); ++i) {
    if (!FStarts[GLOB_LowerCaseTable[str[i]] & 0xFF]) continue;
    if (FTerms.HasTermAt(str, i)) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

// ---- TSearchStateMachine ----

TSearchStateMachine::TSearchStateMachine(const TStringList& termsList) {
  // State 0 is a filler, so that a 0 from links.Find can mean that there is no such link.
  nodes.resize(2);
  links.Resize(2);
  int32_t termIndex = 0;
  for (const Text& term : termsList)
    if (!term.empty()) AddTerm(term, termIndex++);
  BuildJumps(LinkSuffixes());
}

void TSearchStateMachine::AddTerm(TextView term, int32_t termIndex) {
  int32_t state = Root;
  for (char16_t c : term) {
    const char16_t folded = GLOB_LowerCaseTable[c];
    int32_t next = links.Find(state, folded);
    if (next == 0) {
      next = static_cast<int32_t>(nodes.size());
      TNode node;
      node.parent = state;
      node.depth = nodes[static_cast<size_t>(state)].depth + 1;
      node.lastChar = folded;
      nodes.push_back(node);
      // The links need room for the new state before one to it is added.
      links.Resize(nodes.size());
      links.Add(state, folded, next);
    }
    state = next;
  }
  // Of equal terms the first keeps the state.
  if (nodes[static_cast<size_t>(state)].stringIdx < 0) nodes[static_cast<size_t>(state)].stringIdx = termIndex;
}

// Suffix links in order of depth, so that every state's parent is linked first.
std::vector<int32_t> TSearchStateMachine::LinkSuffixes() {
  std::vector<int32_t> order;
  order.reserve(nodes.size());
  for (int32_t s = Root; s < static_cast<int32_t>(nodes.size()); ++s) order.push_back(s);
  // Number order would not do: for "abc" and "bc", state 4 ("abc") links to state 6 ("bc"), which
  // must have its outputLink by then.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return nodes[static_cast<size_t>(a)].depth < nodes[static_cast<size_t>(b)].depth;
  });
  for (int32_t s : order) {
    if (s == Root) continue;
    TNode& node = nodes[static_cast<size_t>(s)];
    // A state right below the root is linked to it outright: a step from the root by its own unit
    // would lead back to the state itself.
    const int32_t link =
        node.parent == Root ? Root : links.Step(nodes[static_cast<size_t>(node.parent)].suffixLink, node.lastChar, Root, suffixLinkOf());
    node.suffixLink = link;
    node.outputLink = node.stringIdx >= 0 ? s : nodes[static_cast<size_t>(link)].outputLink;
  }
  return order;
}

void TSearchStateMachine::BuildJumps(const std::vector<int32_t>& byDepth) {
  constexpr size_t kMaxJumps = size_t{1} << 20;
  std::array<char16_t, 256> unitOf{};  // a unit of each class
  int32_t classes = 1;
  for (size_t s = Root + 1; s < nodes.size(); ++s) {
    const char16_t unit = nodes[s].lastChar;
    // FClassCount is still 0 here, which sends Match through the links instead.
    if (unit > 255) return;
    if (FClassOf[unit] == 0) {
      FClassOf[unit] = static_cast<uint16_t>(classes);
      unitOf[static_cast<size_t>(classes)] = unit;
      ++classes;
    }
  }
  if (nodes.size() * static_cast<size_t>(classes) > kMaxJumps) {
    FClassOf.fill(0);
    return;
  }
  FClassCount = classes;
  for (size_t c = 0; c < 256; ++c) {
    const char16_t folded = GLOB_LowerCaseTable[c];
    FUnitClassOf[c] = folded < 256 ? FClassOf[folded] : 0;
  }
  const size_t width = static_cast<size_t>(classes);
  std::vector<int32_t> targets(nodes.size() * width, Root);
  // A state's suffix link is shallower, so its row is complete before the state's own.
  for (int32_t s : byDepth) {
    const size_t row = static_cast<size_t>(s) * width;
    const size_t linkRow = static_cast<size_t>(nodes[static_cast<size_t>(s)].suffixLink) * width;
    for (size_t k = 1; k < width; ++k) {
      const int32_t target = links.Find(s, unitOf[k]);
      // Without a link of its own a state goes where its suffix state goes. The root is its own
      // suffix, so it stays put instead. Column 0 keeps the Root it was filled with, as units in
      // no term start afresh.
      targets[row + k] = target != 0 ? target : (s == Root ? Root : targets[linkRow + k]);
    }
  }
  FJumps.resize(targets.size());
  for (size_t k = 0; k < targets.size(); ++k) {
    const size_t target = static_cast<size_t>(targets[k]);
    // With a width of 4, state 3 ending a term is stored as 12 << 1 | 1 = 25; Match gets row 12
    // back, and 12 / 4 = 3. The limit of kMaxJumps cells keeps the shifted row well within 32
    // bits.
    FJumps[k] = static_cast<uint32_t>(target * width) << 1 | (nodes[target].outputLink != 0 ? 1u : 0u);
  }
}

int32_t TSearchStateMachine::Found(int32_t state, size_t end) const {
  const TNode& node = nodes[static_cast<size_t>(nodes[static_cast<size_t>(state)].outputLink)];
  // For "bc" found in "abc", end is 2 and the depth 2, giving 2 - 2 + 2 = 2, the 1-based start.
  // The depth is that of the term's own state, which may be shallower than the state reached.
  return static_cast<int32_t>(end) - node.depth + 2;
}

int32_t TSearchStateMachine::Match(TextView str) {
  if (FClassCount == 0) {
    int32_t state = Root;
    for (size_t i = 0; i < str.size(); ++i) {
      state = links.Step(state, GLOB_LowerCaseTable[str[i]], Root, suffixLinkOf());
      if (nodes[static_cast<size_t>(state)].outputLink != 0) return Found(state, i);
    }
    return 0;
  }
  const size_t width = static_cast<size_t>(FClassCount);
  const size_t rootRow = static_cast<size_t>(Root) * width;
  size_t row = rootRow;
  for (size_t i = 0; i < str.size(); ++i) {
    const char16_t c = str[i];
    size_t unitClass;
    if (c < 256) {
      unitClass = FUnitClassOf[c];
    } else {
      const char16_t folded = GLOB_LowerCaseTable[c];
      if (folded > 255) {  // in no term: back to the root, which ends none
        row = rootRow;
        continue;
      }
      // A unit above 255 can still fold to one below 256, as the Kelvin sign does to k, so it is
      // classed by its folded form.
      unitClass = FClassOf[folded];
    }
    const uint32_t jump = FJumps[row + unitClass];
    row = jump >> 1;
    if ((jump & 1) != 0) return Found(static_cast<int32_t>(row / width), i);
  }
  return 0;
}

}  // namespace FastStringSearch

TStringSearchEngine::TStringSearchEngine(const TStringList& aSearchTerms) {
  if (aSearchTerms.Count() > 7)
    searchMachine = std::make_unique<FastStringSearch::TSearchStateMachine>(aSearchTerms);
  else
    searchMachine = std::make_unique<FastStringSearch::TQuickPosSearch>(aSearchTerms);
}

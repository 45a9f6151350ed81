#include "foundation/search/FastStringSearchEngines.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

namespace FastStringSearch {

// ---- TQuickPosSearch ----

int32_t TQuickPosSearch::Match(TextView str) {
  for (size_t i = 0; i < str.size(); ++i) {
    if (const Text* term = FTerms.MatchAt(str, i)) {
      matchStr = *term;
      return static_cast<int32_t>(i) + 1;
    }
  }
  return 0;
}

// ---- TSearchStateMachine ----

TSearchStateMachine::TSearchStateMachine(const TStringList& termsList) {
  nodes.resize(2);
  links.Resize(2);
  for (const Text& term : termsList) {
    if (term.empty()) continue;
    terms.push_back(FastLowerCase(term));
    AddTerm(terms.back(), static_cast<int32_t>(terms.size()) - 1);
  }
  LinkSuffixes();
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
      links.Resize(nodes.size());
      links.Add(state, folded, next);
    }
    state = next;
  }
  if (nodes[static_cast<size_t>(state)].stringIdx < 0) nodes[static_cast<size_t>(state)].stringIdx = termIndex;
}

// Suffix links in order of depth, so that every state's parent is linked first.
void TSearchStateMachine::LinkSuffixes() {
  std::vector<int32_t> order;
  order.reserve(nodes.size());
  for (int32_t s = Root + 1; s < static_cast<int32_t>(nodes.size()); ++s) order.push_back(s);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return nodes[static_cast<size_t>(a)].depth < nodes[static_cast<size_t>(b)].depth;
  });
  for (int32_t s : order) {
    TNode& node = nodes[static_cast<size_t>(s)];
    const int32_t link =
        node.parent == Root ? Root : links.Step(nodes[static_cast<size_t>(node.parent)].suffixLink, node.lastChar, Root, suffixLinkOf());
    node.suffixLink = link;
    node.outputLink = node.stringIdx >= 0 ? s : nodes[static_cast<size_t>(link)].outputLink;
  }
}

int32_t TSearchStateMachine::Match(TextView str) {
  int32_t state = Root;
  for (size_t i = 0; i < str.size(); ++i) {
    state = links.Step(state, GLOB_LowerCaseTable[str[i]], Root, suffixLinkOf());
    const int32_t out = nodes[static_cast<size_t>(state)].outputLink;
    if (out != 0) {
      const TNode& node = nodes[static_cast<size_t>(out)];
      matchStr = terms[static_cast<size_t>(node.stringIdx)];
      return static_cast<int32_t>(i) - node.depth + 2;
    }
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

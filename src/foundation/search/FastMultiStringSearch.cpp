#include "foundation/search/FastMultiStringSearch.h"

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TrimWhile.h"

std::array<bool, 256> GLOB_MultiSearchSeparators{};

void InitMultiSearchSeparators() {
  GLOB_MultiSearchSeparators.fill(false);
  for (char16_t c : TextView(u"-_ /.\\;!")) GLOB_MultiSearchSeparators[c] = true;
}

Text TrimMultiSearchSeparators(TextView text) { return TrimWhile(text, IsMultiSearchSeparator); }

namespace FastMultiStringSearch {

namespace {

constexpr char16_t Blank = u' ';

// Whether the stretch of `nonBlankCount` non-blank code units that ends at
// `end` (0-based) starts at the text's start or after a separator.
bool StartsWord(TextView str, size_t end, int32_t nonBlankCount) {
  size_t at = end;
  for (int32_t seen = 0;; --at) {
    if (str[at] != Blank && ++seen == nonBlankCount) break;
  }
  return at == 0 || IsMultiSearchSeparator(str[at - 1]);
}

// Whether `held` has `value` followed by "|" anywhere, looked for without building that text.
bool HoldsMarked(TextView held, TextView value) {
  for (size_t at = held.find(value); at != TextView::npos; at = held.find(value, at + 1))
    if (at + value.size() < held.size() && held[at + value.size()] == u'|') return true;
  return false;
}

}  // namespace

TSearchStateMachine::TSearchStateMachine() : nodes(2), tree(2), origins(2), keys(1), values(1) { links.Resize(2); }

int32_t TSearchStateMachine::FindMatch(TextView str) const {
  int32_t state = Root;
  const size_t n = str.size();
  for (size_t i = 0; i < n; ++i) {
    if (str[i] == Blank) continue;
    state = links.Step(state, GLOB_LowerCaseTable[str[i]], Root, suffixLinkOf());
    if (state == Root || (i + 1 < n && !IsMultiSearchSeparator(str[i + 1]))) continue;
    // Every key that ends here lies on the suffix chain, the longest first; a
    // shorter one can be a whole word where a longer one is not.
    const TNode& here = Node(state);
    for (int32_t s = here.stringIdx > 0 ? state : here.outputLink; s != 0; s = Node(s).outputLink) {
      const TNode& node = Node(s);
      if (StartsWord(str, i, node.depth)) return node.stringIdx;
    }
  }
  return -1;
}

Text TSearchStateMachine::ProcessString(TextView str) { return Text(ProcessStringView(str)); }

TextView TSearchStateMachine::ProcessStringView(TextView str) {
  matchIdx = str.empty() ? -1 : FindMatch(str);
  return matchIdx > 0 ? TextView(values[static_cast<size_t>(matchIdx)]) : TextView();
}

void TSearchStateMachine::AddString(TextView key, TextView value) {
  matchIdx = key.empty() ? -1 : FindMatch(key);
  if (matchIdx > 0) {
    Text& held = values[static_cast<size_t>(matchIdx)];
    if (SameCodeUnits(held, value) || HoldsMarked(held, value)) return;
    held += u'|';
    held += value;
    held += u'|';
    return;
  }
  // Written into room for the whole key, then cut to the units kept.
  Text folded(key.size(), Blank);
  size_t kept = 0;
  for (char16_t c : key)
    if (c != Blank) folded[kept++] = GLOB_LowerCaseTable[c];
  if (kept == 0) return;
  folded.resize(kept);

  int32_t state = Root;
  for (char16_t c : folded) {
    const int32_t next = links.Find(state, c);
    state = next != 0 ? next : NewState(state, c);
  }
  keys.push_back(std::move(folded));
  values.emplace_back(value);
  Node(state).stringIdx = Count();
  LinkOutputsTo(state);
}

// The states whose suffix chain reaches `keyState` before any other key's state
// now find their nearest key there.
void TSearchStateMachine::LinkOutputsTo(int32_t keyState) {
  FWalk.clear();
  for (int32_t q = Tree(keyState).firstLinkChild; q != 0; q = Tree(q).nextLinkSibling) FWalk.push_back(q);
  while (!FWalk.empty()) {
    const int32_t q = FWalk.back();
    FWalk.pop_back();
    Node(q).outputLink = keyState;
    if (Node(q).stringIdx > 0) continue;
    for (int32_t child = Tree(q).firstLinkChild; child != 0; child = Tree(child).nextLinkSibling)
      FWalk.push_back(child);
  }
}

int32_t TSearchStateMachine::NewState(int32_t parent, char16_t c) {
  const int32_t state = static_cast<int32_t>(nodes.size());
  TNode node;
  node.depth = Node(parent).depth + 1;
  nodes.push_back(node);
  tree.emplace_back();
  origins.push_back(TOrigin{parent, 0, c});
  links.Resize(nodes.size());
  links.Add(parent, c, state);

  const int32_t link = parent == Root ? Root : links.Step(Node(parent).suffixLink, c, Root, suffixLinkOf());
  // The relinked states keep their nearest key: the new state holds none yet.
  RelinkTo(state);
  Node(state).suffixLink = link;
  Node(state).outputLink = Node(link).stringIdx > 0 ? link : Node(link).outputLink;
  AttachLinkChild(state, link);
  return state;
}

// Existing states whose longest suffix state is now `newState`: the children on
// its last code unit of the states whose suffix chain passes its parent. Below a
// state that already has such a child, every child already has a longer suffix
// state, so the walk stops there.
void TSearchStateMachine::RelinkTo(int32_t newState) {
  const TOrigin& added = Origin(newState);
  const char16_t c = added.lastChar;
  const int32_t depth = Node(newState).depth;
  FWalk.clear();
  FRelink.clear();
  for (int32_t q = Tree(added.parent).firstLinkChild; q != 0; q = Tree(q).nextLinkSibling) FWalk.push_back(q);
  while (!FWalk.empty()) {
    const int32_t q = FWalk.back();
    FWalk.pop_back();
    const int32_t b = links.Find(q, c);
    if (b != 0) {
      if (Node(Node(b).suffixLink).depth < depth) FRelink.push_back(b);
      continue;
    }
    for (int32_t child = Tree(q).firstLinkChild; child != 0; child = Tree(child).nextLinkSibling)
      FWalk.push_back(child);
  }
  for (int32_t b : FRelink) {
    DetachLinkChild(b);
    Node(b).suffixLink = newState;
    AttachLinkChild(b, newState);
  }
}

void TSearchStateMachine::AttachLinkChild(int32_t state, int32_t link) {
  TLinkTree& parent = Tree(link);
  Origin(state).prevLinkSibling = 0;
  Tree(state).nextLinkSibling = parent.firstLinkChild;
  if (parent.firstLinkChild != 0) Origin(parent.firstLinkChild).prevLinkSibling = state;
  parent.firstLinkChild = state;
}

void TSearchStateMachine::DetachLinkChild(int32_t state) {
  const int32_t prev = Origin(state).prevLinkSibling;
  const int32_t next = Tree(state).nextLinkSibling;
  if (prev != 0)
    Tree(prev).nextLinkSibling = next;
  else
    Tree(Node(state).suffixLink).firstLinkChild = next;
  if (next != 0) Origin(next).prevLinkSibling = prev;
  Origin(state).prevLinkSibling = 0;
  Tree(state).nextLinkSibling = 0;
}

}  // namespace FastMultiStringSearch

TFastMultiStringSearch::TFastMultiStringSearch()
    : FMachine(std::make_unique<FastMultiStringSearch::TSearchStateMachine>()) {}

void TFastMultiStringSearch::Add(TextView key, TextView value) {
  const TextView trimmed = TrimWhileView(key, IsMultiSearchSeparator);
  if (!trimmed.empty()) FMachine->AddString(trimmed, value);
}

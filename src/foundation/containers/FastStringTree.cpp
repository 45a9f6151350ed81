#include "foundation/containers/FastStringTree.h"

#include <algorithm>
#include <utility>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SameBeginning.h"

uint32_t FastStringTreeHash(TextView text, int32_t len) {
  // Positions past the text are never read, whatever length the caller gives.
  len = static_cast<int32_t>(std::clamp<int64_t>(len, 0, static_cast<int64_t>(text.size())));
  auto f = [&](int32_t k) -> uint32_t { return GLOB_LowerCaseTable2[text[static_cast<size_t>(k) - 1]]; };
  uint32_t x = 666, s = 311;
  if (len >= 1) {
    x ^= f(1);
    s += f(1);
  }
  if (len >= 3) {
    x ^= f(2);
    s += f(2);
  }
  if (len >= 6) {
    x ^= f(5) ^ f(len) ^ f(len - 1);
    s += f(5) + f(len) + f(len - 1);
  }
  if (len >= 11) {
    x ^= f(len / 2);
    s += f(len / 2);
  }
  return (2 * x + s + 1) % 512;
}

namespace {

// The walk's order: shorter first, then code unit by code unit. Inlined: the
// sort and the order check weigh tens of thousands of pairs.
[[gnu::always_inline]] inline bool WalkLess(TextView a, TextView b) {
  if (a.size() != b.size()) return a.size() < b.size();
  const size_t same = SameBeginningLength(a, b);
  return same < a.size() && a[same] < b[same];
}

// <0, 0, >0 as `str` (folded on the fly) sorts before, equal to or after `stored`.
int CompareFoldedToStored(TextView str, TextView stored) {
  if (str.size() != stored.size()) return str.size() < stored.size() ? -1 : 1;
  for (size_t k = 0; k < str.size(); ++k) {
    const char16_t a = GLOB_LowerCaseTable[str[k]];
    if (a != stored[k]) return a < stored[k] ? -1 : 1;
  }
  return 0;
}

TFastStringTreeSub::TFoldedKeys FoldedNonEmpty(TextList list) {
  TFastStringTreeSub::TFoldedKeys folded;
  size_t units = 0;
  for (const Text& line : list) units += line.size();
  folded.keys.reserve(list.size(), units);
  for (const Text& line : list)
    if (!line.empty()) folded.Add(line);
  return folded;
}

}  // namespace

// ---- TFastStringTreeSub ----

// The fold table maps every folded unit to itself, so the folded key hashes as the line does.
uint32_t TFastStringTreeSub::TFoldedKeys::Add(TextView line) {
  Text& units = keys.Units();
  const size_t start = units.size();
  units.append(line);
  const TextView key = TextView(units).substr(start);
  FoldLowerInto(key, units.data() + start);
  keys.EndText();
  const uint32_t hash = FastStringTreeHash(key);
  hashes[hash] = true;
  return hash;
}

TFastStringTreeSub::TFastStringTreeSub(const TStringList& list) : TFastStringTreeSub(TextList(list.Strings())) {}

TFastStringTreeSub::TFastStringTreeSub(TextList list) { Build(FoldedNonEmpty(list)); }

TFastStringTreeSub::TFastStringTreeSub(const TFoldedKeys& folded) { Build(folded); }

void TFastStringTreeSub::Build(const TFoldedKeys& folded) {
  std::vector<TextView> keys(folded.keys.begin(), folded.keys.end());
  FHashTable = folded.hashes;
  // Most built-in lists come sorted already, without repeats: one pass tells.
  const auto less = [](TextView a, TextView b) { return WalkLess(a, b); };
  const auto notBefore = [](TextView a, TextView b) { return !WalkLess(a, b); };
  if (std::adjacent_find(keys.begin(), keys.end(), notBefore) != keys.end()) {
    std::sort(keys.begin(), keys.end(), less);
    keys.erase(std::unique(keys.begin(), keys.end(), SameCodeUnits), keys.end());
  }
  if (keys.empty()) return;
  FNodes.reserve(keys.size());
  size_t units = 0;
  for (const TextView key : keys) units += key.size();
  FKeys.reserve(units);
  BuildRange(keys, 0, static_cast<int64_t>(keys.size()) - 1);
}

// Pre-order numbering: the middle element takes the next free node, then its
// left range, then its right range.
uint32_t TFastStringTreeSub::BuildRange(const std::vector<TextView>& sorted, int64_t lo, int64_t hi) {
  if (hi < lo) return 0;
  const int64_t mid = (lo + hi) / 2;
  const uint32_t index = static_cast<uint32_t>(FNodes.size());
  const TextView key = sorted[static_cast<size_t>(mid)];
  FNodes.push_back(TTreeNode{static_cast<uint32_t>(FKeys.size()), static_cast<uint32_t>(key.size()), 0, 0});
  FKeys += key;
  const uint32_t left = BuildRange(sorted, lo, mid - 1);
  const uint32_t right = BuildRange(sorted, mid + 1, hi);
  FNodes[index].left = left;
  FNodes[index].right = right;
  return index;
}

bool TFastStringTreeSub::Exists(TextView str, uint32_t hashVal) const {
  if (FNodes.empty() || !FHashTable[hashVal]) return false;
  uint32_t node = 0;
  for (;;) {
    const TTreeNode& n = FNodes[node];
    const int order = CompareFoldedToStored(str, Key(n));
    if (order == 0) return true;
    node = order < 0 ? n.left : n.right;
    if (node == 0) return false;
  }
}

// ---- TFastStringTree ----

TFastStringTree::TFastStringTree(const TStringList& list) { Build(TextList(list.Strings())); }

TFastStringTree::TFastStringTree(TextList list) { Build(list); }

TFastStringTree::TFastStringTree(std::span<const TextView> list) { Build(list); }

template <typename TLine>
void TFastStringTree::Build(std::span<const TLine> lines) {
  std::array<TFastStringTreeSub::TFoldedKeys, LengthClasses> classes;  // folded once here
  std::array<size_t, LengthClasses> keyCounts{};
  std::array<size_t, LengthClasses> unitCounts{};
  for (const TextView line : lines) {
    const size_t length = std::min<size_t>(line.size(), 128);
    ++keyCounts[length];
    unitCounts[length] += line.size();
  }
  for (size_t length = 1; length < classes.size(); ++length) {
    classes[length].keys.reserve(keyCounts[length], unitCounts[length]);
  }
  for (const TextView line : lines)
    if (!line.empty()) classes[std::min<size_t>(line.size(), 128)].Add(line);
  for (size_t length = 1; length < classes.size(); ++length)
    if (!classes[length].keys.empty()) FLenTable[length] = std::make_unique<TFastStringTreeSub>(classes[length]);
}

bool TFastStringTree::Exists(TextView str) const {
  if (str.empty()) return false;
  // Most texts asked have a length no key has: they are refused before the
  // hash. The class's own hashes are a subset of the tree's, so it alone decides.
  const TFastStringTreeSub* sub = FLenTable[std::min<size_t>(str.size(), 128)].get();
  return sub && sub->Exists(str, FastStringTreeHash(str));
}

#pragma once
// TFastStringTree: an immutable case-insensitive set for fixed vocabularies.
// A 512-entry hash filter, the key's length class and a balanced search tree
// stored in an array answer Exists without allocating.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/PackedTexts.h"

uint32_t FastStringTreeHash(TextView text, int32_t len);
inline uint32_t FastStringTreeHash(TextView text) {
  return FastStringTreeHash(text, static_cast<int32_t>(text.size()));
}

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringTreeSub {
 public:
  // A key lies in FKeys; keys take no allocation of their own.
  struct TTreeNode {
    uint32_t offset = 0;
    uint32_t length = 0;
    // Node indexes; 0 means no child, since the root (node 0) is never a child.
    uint32_t left = 0;
    uint32_t right = 0;
  };

  explicit TFastStringTreeSub(const TStringList& list);
  explicit TFastStringTreeSub(TextList list);
  // Keys already folded and non-empty, laid end to end in one buffer: one
  // allocation for a class of keys rather than one per key.
  struct TFoldedKeys {
    platform::PackedTexts keys;
    std::array<bool, 513> hashes{};  // FastStringTreeHash of each key
    uint32_t Add(TextView line);     // folds `line` in; gives its hash
  };
  explicit TFastStringTreeSub(const TFoldedKeys& folded);

  bool Exists(TextView str, uint32_t hashVal) const;
  const std::vector<TTreeNode>& Nodes() const { return FNodes; }
  // The folded key of a node.
  TextView Key(const TTreeNode& node) const { return TextView(FKeys.data() + node.offset, node.length); }

 private:
  void Build(const TFoldedKeys& folded);
  // Appends each key of `sorted` to FKeys for its node.
  uint32_t BuildRange(const std::vector<TextView>& sorted, int64_t lo, int64_t hi);

  std::array<bool, 513> FHashTable{};
  std::vector<TTreeNode> FNodes;
  Text FKeys;
};

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringTree {
 public:
  static constexpr int32_t LengthClasses = 129;

  explicit TFastStringTree(const TStringList& list);
  explicit TFastStringTree(TextList list);
  // The keys are only read while the tree is built.
  explicit TFastStringTree(std::span<const TextView> list);

  bool Exists(TextView str) const;
  // For diagnostics and tests: the class of keys of `length` code units, or nullptr.
  const TFastStringTreeSub* LengthClass(int32_t length) const {
    return FLenTable[static_cast<size_t>(length < 128 ? length : 128)].get();
  }

 private:
  template <typename TLine>
  void Build(std::span<const TLine> lines);

  std::array<std::unique_ptr<TFastStringTreeSub>, LengthClasses> FLenTable;
};

#pragma once
// A case-insensitive set of texts that also tells whether one of them begins a
// given text. The beginnings are probed only at the lengths some member has,
// so the answer costs a few hash look-ups, not a search per length.
#include <cstddef>
#include <vector>

#include "foundation/containers/FoldedTextMap.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFoldedPrefixSet {
 public:
  // The empty text is never a member.
  void Add(TextView text);
  bool Contains(TextView text) const { return FMembers.Contains(text); }
  // Whether a member equals `text` or a beginning of it, ignoring case.
  bool HasMemberBeginning(TextView text) const;
  size_t Size() const { return FMembers.Size(); }
  void Clear();

 private:
  FoldedTextMap FMembers;
  std::vector<size_t> FLengths;  // of the members, ascending, each once
};

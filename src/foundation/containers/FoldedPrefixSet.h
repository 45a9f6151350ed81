#pragma once
// A case-insensitive set of texts that also tells whether one of them begins a
// given text. The beginnings are probed only at the lengths some member has,
// so the answer costs a few hash look-ups, not a search per length.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/containers/FoldedTextMap.h"
#include "foundation/containers/StringList.h"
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
  // A set kept beside a list of the same texts: refilled from the list when
  // their sizes differ (something filled or emptied the list alone).
  void Follow(const TStringList& list);
  // Adds to the list and, when the list took the text, to the set in step.
  void AddAlongWith(TStringList& list, TextView text);

 private:
  FoldedTextMap FMembers;
  std::vector<size_t> FLengths;  // of the members, ascending, each once
  // For each length, a bit per lower-case last unit (its low six bits) of the
  // members that long: most beginnings are ruled out without a look-up.
  std::vector<uint64_t> FLastUnits;
};

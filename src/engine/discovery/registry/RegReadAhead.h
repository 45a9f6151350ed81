#pragma once
// Registry reads done ahead, in time the scan waits anyway, for a pass that
// needs them later: each answer is what the registry gave when it was read,
// and the pass takes it instead of asking the registry again. Under Wine every
// read is a round trip to the registry's server. Reads are done in the order
// queued; a listing may queue more reads from the names it gives.
// User-interface thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/text/Text.h"
#include "platform/Registry.h"

class TRegReadAhead {
 public:
  // Called with the names a queued listing gave, to queue what depends on them.
  using TNamesRead = std::function<void(TRegReadAhead& reads, platform::RegRoot root, const Text& path,
                                        const std::vector<Text>& names)>;

  // A value's text as ReadKeyText gives it.
  void QueueText(platform::RegRoot root, Text path, Text name);
  // The subkey names as KeySubKeyNames gives them.
  void QueueSubKeyNames(platform::RegRoot root, Text path, TNamesRead then = {});
  // The values as KeyValues gives them.
  void QueueValues(platform::RegRoot root, Text path);
  // A value's number as ReadKeyNumber gives it.
  void QueueNumber(platform::RegRoot root, Text path, Text name);
  // Reads queued entries until the clock reaches `untilTick` (one read at
  // least) or nothing is queued; true when reads are left.
  bool ReadUntil(uint64_t untilTick);

  // The answers read ahead; null for what was not read.
  const Text* FindText(platform::RegRoot root, TextView path, TextView name) const;
  const std::vector<Text>* FindSubKeyNames(platform::RegRoot root, TextView path) const;
  const std::vector<platform::RegValue>* FindValues(platform::RegRoot root, TextView path) const;
  const std::optional<uint64_t>* FindNumber(platform::RegRoot root, TextView path, TextView name) const;

  // Forgets what is queued and what was read, and gives the room back.
  void Clear();
  bool Empty() const {
    return FQueue.empty() && FTexts.empty() && FNames.empty() && FValues.empty() && FNumbers.empty();
  }

 private:
  enum class TRead : uint8_t { Text, SubKeyNames, Values, Number };
  struct TQueued {
    platform::RegRoot FRoot;
    Text FPath;
    Text FName;
    TRead FRead;
    TNamesRead FThen;
  };
  std::deque<TQueued> FQueue;
  // Keyed by the root, the path and, for texts and numbers, the value name.
  std::unordered_map<Text, Text> FTexts;
  std::unordered_map<Text, std::vector<Text>> FNames;
  std::unordered_map<Text, std::vector<platform::RegValue>> FValues;
  std::unordered_map<Text, std::optional<uint64_t>> FNumbers;
};

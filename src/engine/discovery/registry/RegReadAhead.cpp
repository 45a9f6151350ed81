/*
 * Works off a queue of registry reads in slices of time and keeps each answer in a map for its
 * kind of read. The Queue methods only append; ReadUntil does the reading, and a listing's
 * callback may append more to the same queue. The Find methods then look answers up without
 * touching the registry.
 */
#include "engine/discovery/registry/RegReadAhead.h"

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "platform/Machine.h"

namespace {

Text ReadAheadKey(platform::RegRoot root, TextView path) {
  Text key;
  key.reserve(path.size() + 1);
  // The root goes in front as one digit: "Software\" under root number 2 becomes "2Software\". The
  // path is taken as spelt, so a lookup must spell it as it was queued, closing backslash
  // included.
  key += static_cast<char16_t>(u'0' + static_cast<int>(root));
  key += path;
  return key;
}

Text ReadAheadKey(platform::RegRoot root, TextView path, TextView name) {
  // Without a divider, path "A\" with name "BC" and path "A\B" with name "C" would make the same
  // key.
  Text key = ReadAheadKey(root, path);
  // No key path holds a null.
  key += u'\0';
  key += name;
  return key;
}

}  // namespace

void TRegReadAhead::QueueText(platform::RegRoot root, Text path, Text name) {
  FQueue.push_back({root, std::move(path), std::move(name), TRead::Text, {}});
}

void TRegReadAhead::QueueSubKeyNames(platform::RegRoot root, Text path, TNamesRead then) {
  FQueue.push_back({root, std::move(path), Text(), TRead::SubKeyNames, std::move(then)});
}

void TRegReadAhead::QueueValues(platform::RegRoot root, Text path) {
  FQueue.push_back({root, std::move(path), Text(), TRead::Values, {}});
}

void TRegReadAhead::QueueNumber(platform::RegRoot root, Text path, Text name) {
  FQueue.push_back({root, std::move(path), std::move(name), TRead::Number, {}});
}

bool TRegReadAhead::ReadUntil(uint64_t untilTick) {
  platform::Clock& clock = platform::Current().clock();
  while (!FQueue.empty()) {
    // Moved out and taken off the queue first, so a callback can append to FQueue while this entry
    // is still in use.
    TQueued next = std::move(FQueue.front());
    FQueue.pop_front();
    // Each is read before its entry is made: the helpers answer from the entries.
    switch (next.FRead) {
      case TRead::Text:
        // The right side of an assignment is evaluated first, so the map has no new entry yet
        // while ReadKeyText runs; an empty one would be taken for the answer.
        FTexts[ReadAheadKey(next.FRoot, next.FPath, next.FName)] = ReadKeyText(next.FRoot, next.FPath, next.FName);
        break;
      case TRead::SubKeyNames: {
        std::vector<Text> read = KeySubKeyNames(next.FRoot, next.FPath);
        // Refers to the vector inside the map, not to `read`, which has been moved from.
        const std::vector<Text>& names = FNames[ReadAheadKey(next.FRoot, next.FPath)] = std::move(read);
        if (next.FThen) next.FThen(*this, next.FRoot, next.FPath, names);
        break;
      }
      case TRead::Values:
        FValues[ReadAheadKey(next.FRoot, next.FPath)] = KeyValues(next.FRoot, next.FPath);
        break;
      case TRead::Number:
        FNumbers[ReadAheadKey(next.FRoot, next.FPath, next.FName)] = ReadKeyNumber(next.FRoot, next.FPath, next.FName);
        break;
    }
    // Asked after the read, so a deadline already past still lets one entry through, and a slow
    // read or callback can overrun it.
    if (clock.TickCount64() >= untilTick) break;
  }
  return !FQueue.empty();
}

const Text* TRegReadAhead::FindText(platform::RegRoot root, TextView path, TextView name) const {
  if (FTexts.empty()) return nullptr;
  const auto it = FTexts.find(ReadAheadKey(root, path, name));
  return it == FTexts.end() ? nullptr : &it->second;
}

const std::vector<Text>* TRegReadAhead::FindSubKeyNames(platform::RegRoot root, TextView path) const {
  if (FNames.empty()) return nullptr;
  const auto it = FNames.find(ReadAheadKey(root, path));
  return it == FNames.end() ? nullptr : &it->second;
}

const std::vector<platform::RegValue>* TRegReadAhead::FindValues(platform::RegRoot root, TextView path) const {
  if (FValues.empty()) return nullptr;
  const auto it = FValues.find(ReadAheadKey(root, path));
  return it == FValues.end() ? nullptr : &it->second;
}

const std::optional<uint64_t>* TRegReadAhead::FindNumber(platform::RegRoot root, TextView path,
                                                         TextView name) const {
  if (FNumbers.empty()) return nullptr;
  const auto it = FNumbers.find(ReadAheadKey(root, path, name));
  // Null means the number was not read ahead; a pointer to an empty optional means it was read and
  // there was none.
  return it == FNumbers.end() ? nullptr : &it->second;
}

void TRegReadAhead::Clear() {
  // Swapping with an empty container releases the memory, which clear() may keep.
  std::deque<TQueued>().swap(FQueue);
  std::unordered_map<Text, Text>().swap(FTexts);
  std::unordered_map<Text, std::vector<Text>>().swap(FNames);
  std::unordered_map<Text, std::vector<platform::RegValue>>().swap(FValues);
  std::unordered_map<Text, std::optional<uint64_t>>().swap(FNumbers);
}

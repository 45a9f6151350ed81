#pragma once
// Figures of a generated set, read from its fixed data, to hold against the
// figures its list is known by.
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/FixedArrayStringStorage.h"

struct SetFigures {
  size_t entries = 0;
  int minBucketSize = 0, minBucket = -1, maxBucketSize = 0, maxBucket = -1;
  int emptyBuckets = 0;
  std::map<uint16_t, std::set<std::string>> textsOfWordHash;
  std::map<int, int> lengthCounts;                      // text length -> entries
  std::vector<int> bucketsWithSharedFirstCheckByte;
  int maxProbes = 0;  // binary-search steps of the look-up, worst case
  std::string firstText, lastText;  // in byte order, over all entries
  std::vector<std::string> texts;   // every entry's stored bytes

  int CountHolding(char byte) const;  // entries whose text holds `byte`
};

SetFigures FiguresOf(const TFixedSetLayout& layout);

// The stored bytes of a text: the low byte of each code unit's lower-case form.
std::string StoredForm(TextView text);

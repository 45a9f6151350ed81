#pragma once
// The entries whose publishers may be similar (IsSimilarPublisher) to a given
// one, found by the rule's keys instead of by testing every pair. A superset:
// each candidate is still to be tested. Entries are the caller's numbers.
// Not safe across threads.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/text/Text.h"

class TSimilarPublisherIndex {
 public:
  // Entry `entry` has (now) this publisher; what an earlier publisher entered stays.
  void Add(size_t entry, TextView publisher);
  // In ascending order, without repeats.
  std::vector<size_t> Candidates(TextView publisher);

 private:
  std::unordered_map<Text, std::vector<size_t>> FByLetters;
  // By common first word, lower case: the entries whose publisher has it.
  std::unordered_map<Text, std::vector<size_t>> FByFirstWord;
  // By common first word, lower case, once asked for: the entries whose publisher begins with it.
  std::unordered_map<Text, std::vector<size_t>> FBeginningWith;
  std::vector<std::pair<size_t, Text>> FAdded;
};

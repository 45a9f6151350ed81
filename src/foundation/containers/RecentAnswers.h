#pragma once
// The last few answers of a routine whose answer depends on its text alone, for
// callers that ask about the same text several times in a row. One per thread:
// not safe across threads.
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "foundation/text/Text.h"

template <size_t N, typename TAnswer = Text>
class TRecentAnswers {
 public:
  // The answer kept for `text`, else `answer(text)`, which is then kept in place
  // of the oldest.
  template <typename Answer>
  const TAnswer& Get(TextView text, Answer answer) {
    for (const TEntry& e : FEntries)
      if (e.used && e.text.size() == text.size() &&
          std::memcmp(e.text.data(), text.data(), text.size() * sizeof(char16_t)) == 0)
        return e.answer;
    // The answer may pump messages and so ask again: the slot is taken after.
    TAnswer found = answer(text);
    TEntry& e = FEntries[FNext];
    FNext = (FNext + 1) % N;
    e.text.assign(text);
    e.answer = std::move(found);
    e.used = true;
    return e.answer;
  }

  // Forgets every answer, for when what they were derived from changed.
  void Clear() { FEntries = {}; }

 private:
  struct TEntry {
    Text text;
    TAnswer answer;
    bool used = false;
  };
  std::array<TEntry, N> FEntries;
  size_t FNext = 0;
};

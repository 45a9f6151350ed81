#pragma once
// The last few yes-or-no answers of a routine whose answer depends on its text
// alone, for callers that ask about the same short text several times in a
// row. The texts are kept inline, so keeping one allocates nothing, and a
// look-up compares a text's length and ends before its units.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/text/Text.h"

// The first two and last two units of a text: texts of one length that differ
// mostly differ there already, so comparing these rules most of them out.
inline uint64_t TextEnds(TextView text) {
  if (text.size() < 2) return text.empty() ? 0 : text[0];
  const size_t n = text.size();
  return uint64_t{text[0]} | uint64_t{text[1]} << 16 | uint64_t{text[n - 2]} << 32 | uint64_t{text[n - 1]} << 48;
}

// One per thread: not safe across threads.
template <size_t N, size_t MaxUnits>
class TRecentShortAnswers {
 public:
  // The answer kept for `text`, else `answer(text)`, kept in place of the
  // oldest when the text is short enough.
  template <typename Answer>
  bool Get(TextView text, Answer answer) {
    const uint64_t ends = TextEnds(text);
    for (size_t k = 0; k < N; ++k)
      if (FEnds[k] == ends && FLengths[k] == text.size() && std::equal(text.begin(), text.end(), FUnits[k].begin()))
        return FAnswers[k];
    const bool found = answer(text);
    if (text.size() > MaxUnits) return found;
    FLengths[FNext] = text.size();
    FEnds[FNext] = ends;
    std::copy(text.begin(), text.end(), FUnits[FNext].begin());
    FAnswers[FNext] = found;
    FNext = (FNext + 1) % N;
    return found;
  }

  // Forgets every answer, for when what they were derived from changed.
  void Clear() { FLengths.fill(kUnused); }

 private:
  static constexpr size_t kUnused = SIZE_MAX;
  // Apart from the texts, so that a look-up reads one line to rule most of them out.
  std::array<size_t, N> FLengths = FilledWith(kUnused);
  std::array<uint64_t, N> FEnds{};  // TextEnds of each text
  std::array<bool, N> FAnswers{};
  std::array<std::array<char16_t, MaxUnits>, N> FUnits{};
  size_t FNext = 0;

  static constexpr std::array<size_t, N> FilledWith(size_t value) {
    std::array<size_t, N> filled{};
    filled.fill(value);
    return filled;
  }
};

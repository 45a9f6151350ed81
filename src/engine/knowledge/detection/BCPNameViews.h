#pragma once
// Parts of a name taken as views into it, for the rules that ask about every
// name of a program for every item: the same parts the copying text shapers
// give, without a copy.
#include "foundation/text/CharClass.h"
#include "foundation/text/Text.h"
#include "foundation/text/TextShaping.h"

// The first blank-separated word, trimmed.
inline TextView BCP_FirstWordView(TextView name) {
  const TextView word = TrimmedView(name);
  const size_t blank = word.find(u' ');
  return blank == TextView::npos ? word : TrimmedView(word.substr(0, blank));
}

// Without what is not of the class at its end and, unless `keepStart`, at its
// start; with `plusStops` a "+" ends the strip from the end as a member would.
template <typename InClass>
TextView BCP_TrimToClassView(TextView text, bool keepStart, bool plusStops, InClass inClass) {
  size_t first = 0;
  if (!keepStart) {
    while (first < text.size() && !inClass(text[first])) ++first;
  }
  size_t last = text.size();
  while (last > first && !inClass(text[last - 1]) && !(plusStops && text[last - 1] == u'+')) --last;
  return text.substr(first, last - first);
}

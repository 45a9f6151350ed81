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

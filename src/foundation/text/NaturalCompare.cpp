#include "foundation/text/NaturalCompare.h"

#include "foundation/containers/StringList.h"
#include "foundation/text/CharClass.h"

namespace {


// Compares the digit runs starting at a[i] and b[j] by value (any length, no
// overflow) and moves both indexes past their runs.
int CompareNumberRuns(TextView a, size_t& i, TextView b, size_t& j) {
  auto run = [](TextView t, size_t& at) {
    while (at < t.size() && t[at] == u'0') ++at;  // leading zeros carry no value
    const size_t start = at;
    while (at < t.size() && IsAsciiDigit(t[at])) ++at;
    return t.substr(start, at - start);
  };
  const TextView x = run(a, i), y = run(b, j);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  const int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CompareTextLogical(TextView a, TextView b) {
  size_t i = 0, j = 0;
  while (i < a.size()) {
    if (j == b.size()) return 1;
    const bool digitA = IsAsciiDigit(a[i]), digitB = IsAsciiDigit(b[j]);
    // Numbers come before every other character.
    if (digitA != digitB) return digitA ? -1 : 1;
    if (digitA) {
      if (int c = CompareNumberRuns(a, i, b, j)) return c;
      continue;
    }
    // One character at a time in the string list's word order: symbols before
    // letters, letters through the lower-case table.
    const int c = CompareListText(a.substr(i, 1), b.substr(j, 1), false);
    if (c != 0) return c < 0 ? -1 : 1;
    ++i;
    ++j;
  }
  return j < b.size() ? -1 : 0;
}

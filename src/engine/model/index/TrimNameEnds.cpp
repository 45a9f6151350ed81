/*
 * Strips both ends of a name: "- Foo (x64) -" gives "Foo (x64)", and text without letters or
 * digits gives an empty text.
 */
#include "engine/model/index/TrimNameEnds.h"

#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

Text TrimNameEnds(TextView text) {
  const Text t = Trim(text);
  size_t first = 0, last = t.size();
  while (first < last && !IsLetterOrDigit(t[first])) ++first;
  while (last > first && !IsLetterOrDigit(t[last - 1]) && t[last - 1] != u')' && t[last - 1] != u'+') --last;
  return t.substr(first, last - first);
}

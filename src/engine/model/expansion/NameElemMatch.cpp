/*
 * Compares two name elements in widening steps, first as they stand, then trimmed of marks and
 * "%20" tails, then reduced further by the listed suffixes, each step running only when the one
 * before has not settled the answer.
 */
#include "engine/model/expansion/NameElemMatch.h"

#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kElemSuffixes[] = {u"client", u"plugins", u"plugin", u"(x64", u"(remove only"};

Text CutAtEncodedBlank(Text elem) {
  const size_t blank = elem.find(u"%20");
  return blank == Text::npos ? elem : Trim(TextView(elem).substr(0, blank));
}

Text ReduceFurther(TextView elem) {
  const Text letters = TrimToLettersPlus(TrimToAlphaNumPlus(elem, false), true);
  return TrimToAlphaNumPlus(RemoveSuffixes(letters, kElemSuffixes), false);
}

bool EitherIsPrefixElem(TextView a, TextView b) { return IsSameOrPrefixElem(a, b) || IsSameOrPrefixElem(b, a); }

}  // namespace

bool IsSameOrPrefixElem(TextView x, TextView y) {
  if (x.size() <= 2 || y.size() < 3 || y.size() < x.size()) return false;
  if (FastSameText(x, y)) return true;
  // The two extra characters are a separator and at least one more: "tool" takes "tool-x" but
  // neither "tool-" nor "toolbox".
  return FastStartsText(x, y) && y.size() >= x.size() + 2 && !IsLetterOrDigit(y[x.size()]);
}

bool IsSameNameElem(TextView a, TextView b) {
  if (a.size() <= 2 || b.size() <= 2) return false;
  if (FastSameText(a, b)) return true;
  const Text a1 = CutAtEncodedBlank(TrimToAlphaNumPlus(a, false));
  const Text b1 = CutAtEncodedBlank(TrimToAlphaNumPlus(b, false));
  if (a1.size() <= 2 || b1.size() <= 2) return false;
  // Equality was settled above, so the term list limits only the looser comparisons.
  if (InvalidFuzzySoftwareSearchElems_Exists(a1) || InvalidFuzzySoftwareSearchElems_Exists(b1)) return false;
  if (EitherIsPrefixElem(a1, b1)) return true;
  const Text a2 = ReduceFurther(a1);
  const Text b2 = ReduceFurther(b1);
  if (InvalidFuzzySoftwareSearchElems_Exists(a2) || InvalidFuzzySoftwareSearchElems_Exists(b2)) return false;
  // Nothing was cut from either input, so the prefix test would only repeat itself.
  if (a2 == a && b2 == b) return false;
  return EitherIsPrefixElem(a2, b2);
}

/*
 * Cuts a trailing version off a program name. The word "version" is tried first, and when it
 * stands near enough to the end its outcome is final; otherwise the last " v" is tried.
 */
#include "engine/knowledge/names/VersionSuffix.h"

#include "engine/knowledge/names/NameTextTests.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/VersionText.h"

namespace {

bool IsShortVersion(TextView v) { return Length(v) >= 1 && Length(v) <= 19 && IsLikelyVersion(v); }

Text NameBefore(TextView name, int32_t pos) { return TrimToLettersPlus(Trim(Copy(name, 1, pos - 1)), true); }

}  // namespace

Text StripVersionSuffix(TextView name) {
  const int32_t L = Length(name);
  if (name.find(u'(') != TextView::npos) return Text(name);

  const int32_t p = FastPosText(u"version", name);
  if (p > 1 && L <= p + 15) {
    const Text v = Trim(Copy(name, p + 7, 32));
    return IsShortVersion(v) ? NameBefore(name, p) : Text(name);
  }

  const int32_t q = FastLastPosText(u" v", name);
  if (q > 1 && L <= q + 15) {
    Text v = Trim(Copy(name, q + 2, 32));
    // Letters left over from a longer word are skipped: "Tool ver 2.1" gives "er 2.1" here, then
    // "2.1". One unit stays even if all are letters.
    size_t skip = 0;
    while (skip + 1 < v.size() && IsLetter(v[skip])) ++skip;
    v = TrimToDigits(TextView(v).substr(skip), false);
    if (IsShortVersion(v)) return NameBefore(name, q);
  }
  return Text(name);
}

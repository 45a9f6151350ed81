#include "engine/knowledge/names/NameForms.h"

#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

Text ExtractFileNameNoExt(TextView path) {
  const size_t sep = path.find_last_of(u"\\/:");
  const TextView name = sep == TextView::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind(u'.');
  if (dot == TextView::npos || dot == 0) return Text(name);
  return Trim(name.substr(0, dot));
}

Text NormalizeProgID(TextView className) {
  const TLowerKey lower(className);
  Text r(AlphaNumSpan(lower.View()));
  const size_t n = r.size();
  if (n >= 3 && IsDigitNd(r[n - 1]) && r[n - 2] == u'.') r = TrimToAlphaNum(TextView(r).substr(0, n - 2), false);
  return r;
}

#include "engine/knowledge/names/NameForms.h"

#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

TextView ExtractFileNameNoExtView(TextView path) {
  const size_t sep = path.find_last_of(u"\\/:");
  const TextView name = sep == TextView::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind(u'.');
  if (dot == TextView::npos || dot == 0) return name;
  return TrimmedView(name.substr(0, dot));
}

Text ExtractFileNameNoExt(TextView path) { return Text(ExtractFileNameNoExtView(path)); }

TProgIDKey::TProgIDKey(TextView className) : FLower(className), FView(AlphaNumSpan(FLower.View())) {
  const size_t n = FView.size();
  if (n >= 3 && IsDigitNd(FView[n - 1]) && FView[n - 2] == u'.') {
    FCut = TrimToAlphaNum(FView.substr(0, n - 2), false);
    FView = FCut;
  }
}

Text NormalizeProgID(TextView className) { return Text(TProgIDKey(className).View()); }

#include "engine/knowledge/names/NameTextTests.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

bool TextAt(TextView text, int32_t pos, TextView sub) {
  if (pos < 1 || sub.empty()) return false;
  const size_t from = static_cast<size_t>(pos) - 1;
  if (from + sub.size() > text.size()) return false;
  return FastSameText(text.substr(from, sub.size()), sub);
}

bool AnyTextAt(TextView text, int32_t pos, TextList subs) {
  for (const Text& s : subs)
    if (TextAt(text, pos, s)) return true;
  return false;
}

bool ContainsBlank(TextView text) {
  for (char16_t c : text)
    if (IsBlank(c)) return true;
  return false;
}

int32_t CountBlanks(TextView text) {
  int32_t n = 0;
  for (char16_t c : text)
    if (IsBlank(c)) ++n;
  return n;
}

bool EndsWithDigitsInParentheses(TextView text) {
  const int32_t L = Length(text);
  if (CharAt(text, L) != u')') return false;
  if (CharAt(text, L - 2) == u'(' && IsNameDigit(CharAt(text, L - 1))) return true;
  return CharAt(text, L - 3) == u'(' && IsNameDigit(CharAt(text, L - 2)) && IsNameDigit(CharAt(text, L - 1));
}

bool StartsWithDigitSeparatorDigit(TextView text) {
  const int32_t L = Length(text);
  auto at = [&](int32_t p) {
    return IsNameDigit(CharAt(text, p)) && IsCharOf(CharAt(text, p + 1), u". -_") && IsNameDigit(CharAt(text, p + 2));
  };
  return at(1) || (L > 3 && at(2)) || (L > 4 && at(3));
}

bool IsVersionOrFileStub(TextView text) {
  const int32_t L = Length(text);
  if (L > 3 && IsNameDigit(CharAt(text, 4)) && FastStartsText(u"ver", text)) return true;
  return L >= 5 && L <= 8 && FastEndsText(u"file", text);
}

bool SystemWordFollows(TextView text, int32_t pos) {
  static const Text kWords[] = {u"user", u"win",    u"prog",    u"app",       u"sys",   u"admin",
                                u"uninst", u"reboot", u"restart", u"workgroup", u"domain"};
  return AnyTextAt(text, pos + 1, kWords);
}

bool IsDoubledText(TextView text, bool wholeRest) {
  const int32_t half = Length(text) / 2;
  const TextView first = CopyView(text, 1, half);
  const TextView second = wholeRest ? ViewFrom(text, half + 1) : CopyView(text, half + 1, half);
  return FastSameText(second, first) || FastSameText(ViewFrom(text, half + 2), first);
}

Text CutAt(TextView text, TextView marker) {
  const int32_t p = FastPosText(marker, text);
  if (p <= 0) return Text(text);
  return Trim(text.substr(0, static_cast<size_t>(p) - 1));
}

Text ReplaceFirstText(TextView text, TextView oldText, TextView newText) {
  const int32_t p = FastPosText(oldText, text);
  if (p <= 0) return Text(text);
  Text r(text.substr(0, static_cast<size_t>(p) - 1));
  r += newText;
  r += text.substr(static_cast<size_t>(p) - 1 + oldText.size());
  return r;
}

int32_t RoundHalfEven(int64_t num, int64_t den) {
  if (den < 0) num = -num, den = -den;
  int64_t q = num / den, r = num % den;
  if (r < 0) --q, r += den;  // floor division: 0 <= r < den
  if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
  return static_cast<int32_t>(q);
}

#include "foundation/paths/ItemPathForm.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/containers/RecentAnswers.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

// Does `word` occur in `r` at 0-based `at` (ignoring case)?
bool TextAt(TextView r, size_t at, TextView word) {
  return at <= r.size() && word.size() <= r.size() - at && FastSameText(TextView(r).substr(at, word.size()), word);
}

// FastStartsText with a literal prefix, its length known when compiling.
template <size_t N>
bool BeginsWithLiteral(TextView text, const char16_t (&prefix)[N]) {
  return FastStartsText(TextView(prefix, N - 1), text);
}

// A dot that may start a suffix such as ".manifest" or ".resources".
bool IsDotSuffixStart(TextView r, size_t dot) {
  if (dot + 2 >= r.size()) return false;
  const char16_t a = FoldLower(r[dot + 1]), b = FoldLower(r[dot + 2]);
  return (a == u'f' && b == u'r') || (a == u'm' && b == u'a') || (a == u'a' && b == u'p') || (a == u'r' && b == u'e');
}

bool IsMark(char16_t c) { return c == u'\u00AE' || c == u'\u00A9' || c == u'\u2122'; }

// A set of ASCII code units, tested in one step. Constant once built: safe
// across threads.
class TAsciiSet {
 public:
  constexpr TAsciiSet(TextView units, bool withSpaceAndControls) {
    for (char16_t c = 0; c < 0x80; ++c)
      if ((withSpaceAndControls && c <= u' ') || units.find(c) != TextView::npos)
        FBits[c >> 6] |= uint64_t{1} << (c & 63);
  }
  constexpr bool Has(char16_t c) const { return c < 0x80 && ((FBits[c >> 6] >> (c & 63)) & 1) != 0; }

 private:
  uint64_t FBits[2] = {0, 0};
};

// Where ScanMarks may act: ")" and "<" of tags and breaks, "\" of view
// elements, "." of suffixes; beyond ASCII, the marks.
constexpr TAsciiSet kMarkStops(u")<.\\", false);
bool IsPlainForMarks(char16_t c) { return c < 0x80 ? !kMarkStops.Has(c) : !IsMark(c); }

// Collapses runs of "\" and of white space from the third code unit on, so a
// leading "\\" survives.
void CollapseRuns(Text& r) {
  if (r.size() < 3) return;
  size_t w = 2;
  for (size_t i = 2; i < r.size(); ++i) {
    const char16_t c = r[i], before = r[w - 1];
    if ((c == u'\\' && before == u'\\') || (IsWhiteSpace(c) && IsWhiteSpace(before))) continue;
    r[w++] = c;
  }
  r.resize(w);
}

// Drops trademark marks, "(x)" and "(tm)" tags, "<br>" breaks, "\wow6432node"
// elements and the " (x86)" of "program files (x86)". Answers whether a dot
// suffix worth removing later (".manifest" and the like) was seen.
// The text is a gap buffer: r[0, w) lies before the current position, r[rd, n)
// from it on, so that erasing moves a boundary instead of the rest of the text.
// After erasing at or behind the position, the scan steps back one code unit.
bool ScanMarks(Text& r) {
  bool dotFlag = false;
  const size_t n = r.size();
  size_t w = 0, rd = 0;
  auto stepBack = [&] {
    if (w > 0) r[--rd] = r[--w];
  };
  // The last two code units are only looked ahead to.
  while (rd + 2 < n) {
    const char16_t c = r[rd];
    if (IsPlainForMarks(c)) {
      r[w++] = r[rd++];
    } else if (IsMark(c)) {
      ++rd;
      stepBack();
    } else if (w > 2 && r[w - 2] == u'(' && c == u')') {
      w -= 2;
      ++rd;
      stepBack();
    } else if (w > 3 && r[w - 3] == u'(' && SameFoldedUnit(r[w - 2], u't') && SameFoldedUnit(r[w - 1], u'm') &&
               c == u')') {
      w -= 3;
      ++rd;
      stepBack();
    } else if (c == u'<' && rd + 3 < n && r[rd + 3] == u'>' && SameFoldedUnit(r[rd + 1], u'b') &&
               SameFoldedUnit(r[rd + 2], u'r')) {
      rd += 3;
      r[rd] = u' ';
    } else {
      const size_t after = n - rd - 1;  // code units after the position
      if (!dotFlag && c == u'.' && after >= 7 && IsDotSuffixStart(r, rd)) dotFlag = true;
      const char16_t next = FoldLower(r[rd + 1]);
      if (c == u'\\' && next == u'w' && after >= 12 && TextAt(r, rd + 1, u"wow6432node")) {
        rd += 12;
      } else if (c == u'\\' && next == u'p' && after >= 20 && TextAt(r, rd + 1, u"program files (x86)")) {
        const auto from = r.begin() + static_cast<ptrdiff_t>(rd);
        std::copy_backward(from, from + 14, from + 20);  // drops " (x86)"
        rd += 6;
      } else {
        r[w++] = r[rd++];
      }
    }
  }
  r.erase(w, rd - w);
  return dotFlag;
}

void FoldRegistryItem(Text& r) {
  if (FastStartsText(u"hkey_users\\", r)) {
    const Text hive = GetSplitPart(u'\\', r, 1);
    const Text root = FastEndsText(u"_classes", hive) ? u"hkey_classes_root\\" : u"hkey_local_machine\\";
    r = root + GetTextAfterNth(u"\\", r, 2);
  }
  if (FastStartsText(u"hkey_local_machine\\SYSTEM\\ControlSet", r)) {
    const int32_t third = FastPosText(u"\\", r, 1, 2);
    r = Copy(r, 1, FastPosText(u"\\", r, 1, 0)) + u"System\\CurrentControlSet" +
        (third > 0 ? CopyFrom(r, third) : Text());
  }
  if (FastStartsText(u"hkey_local_machine\\software\\classes\\", r) ||
      FastStartsText(u"hkey_current_user\\software\\classes\\", r))
    r = u"hkey_classes_root\\" + GetTextAfterNth(u"\\", r, 3);
}

void FoldDrivePath(Text& r) {
  const Text d(1, r[0]);
  // The drive letter is r's own first unit: only the rest needs comparing, and
  // only where the first letter after ":\" matches.
  auto begins = [&]<size_t N>(const char16_t (&rest)[N]) {
    return SameFoldedUnit(r[3], rest[2]) && FastStartsText(TextView(rest, N - 1), TextView(r).substr(1));
  };
  auto after = [&](int32_t n) { return GetTextAfterNth(u"\\", r, n); };

  if (r.size() > 10 && r[9] == u'~') {
    if (begins(u":\\docume~")) r = d + u":\\documents and settings\\" + after(2);
    if (begins(u":\\window~")) r = d + u":\\windows\\" + after(2);
    if (begins(u":\\progra~")) r = d + u":\\program files\\" + after(2);
  }
  if (begins(u":\\users\\") || begins(u":\\documents and settings\\"))
    r = d + u":\\users\\x\\" + after(3);
  else if (begins(u":\\programdata\\"))
    r = d + u":\\users\\x\\" + after(2);
  else if (begins(u":\\program files "))
    r = d + u":\\program files\\" + after(2);

  if (begins(u":\\users\\x\\appdata\\locallow\\") || begins(u":\\users\\x\\appdata\\roaming\\"))
    r = d + u":\\users\\x\\appdata\\local\\" + after(5);

  if (begins(u":\\Windows\\SysWOW64\\") && SameFoldedUnit(r[0], u'C'))
    r = u"C:\\Windows\\system32\\" + CopyFrom(r, 21);
}

// Would FoldDrivePath leave the drive path `r` as it is?
bool IsFoldedDrivePath(TextView r) {
  if (r.size() > 10 && r[9] == u'~') return false;
  const TextView rest = r.substr(1);
  switch (FoldLower(r[3])) {
    case u'u':
      if (!BeginsWithLiteral(rest, u":\\users\\")) return true;
      return rest.starts_with(u":\\users\\x\\") && !BeginsWithLiteral(rest, u":\\users\\x\\appdata\\locallow\\") &&
             !BeginsWithLiteral(rest, u":\\users\\x\\appdata\\roaming\\");
    case u'd':
      return !BeginsWithLiteral(rest, u":\\documents and settings\\");
    case u'p':
      return !BeginsWithLiteral(rest, u":\\programdata\\") && !BeginsWithLiteral(rest, u":\\program files ");
    case u'w':
      return !BeginsWithLiteral(r, u"C:\\Windows\\SysWOW64\\");
    default:
      return true;
  }
}

// Where the form may change, beyond the marks: white space, ")" and "<" of
// tags and breaks, "\" of runs and view elements, "." of suffixes.
constexpr TAsciiSet kFormStops(u")<.\\", true);

// The first unit at or after 0-based `i` that is not a plain ASCII unit for
// kFormStops; r.size() when none. Eight units a step where the machine allows.
size_t NextFormStop(TextView r, size_t i) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i space = _mm_set1_epi16(0x20);
  const __m128i closing = _mm_set1_epi16(u')'), less = _mm_set1_epi16(u'<');
  const __m128i dot = _mm_set1_epi16(u'.'), backslash = _mm_set1_epi16(u'\\');
  for (; i + 8 <= r.size(); i += 8) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.data() + i));
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(b, nonAsciiBits), zero);
    const __m128i blankOrControl = _mm_cmpeq_epi16(_mm_subs_epu16(b, space), zero);
    const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(b, closing), _mm_cmpeq_epi16(b, less)),
                                       _mm_or_si128(_mm_cmpeq_epi16(b, dot), _mm_cmpeq_epi16(b, backslash)));
    const __m128i stops = _mm_or_si128(_mm_or_si128(marks, blankOrControl), _mm_cmpeq_epi16(ascii, zero));
    if (const int mask = _mm_movemask_epi8(stops); mask != 0)
      return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  while (i < r.size() && r[i] < 0x80 && !kFormStops.Has(r[i])) ++i;
  return i;
}

// True only when Normalized(path) is `path` itself: one walk that stops at the
// first thing the form would change, or might. Most texts handed on between
// the routines of one item are already in the form.
bool IsNormalForm(TextView r) {
  const size_t n = r.size();
  if (n < 3 || r.front() <= u' ' || r.back() <= u' ') return false;
  // The folded beginnings first: a raw item is mostly told by them.
  if (FoldLower(r[0]) == u'h' && BeginsWithLiteral(r, u"hkey_")) {
    if (BeginsWithLiteral(r, u"hkey_users\\") || BeginsWithLiteral(r, u"hkey_local_machine\\SYSTEM\\ControlSet") ||
        BeginsWithLiteral(r, u"hkey_local_machine\\software\\classes\\") ||
        BeginsWithLiteral(r, u"hkey_current_user\\software\\classes\\"))
      return false;
  } else if (n > 3 && IsLetter(r[0]) && r[1] == u':' && r[2] == u'\\' && !IsFoldedDrivePath(r)) {
    return false;
  }
  for (size_t i = NextFormStop(r, 0); i < n; i = NextFormStop(r, i + 1)) {
    const char16_t c = r[i];
    switch (c) {
      case u')':
      case u'<':
        return false;
      case u'\\':
        if (i >= 2 && r[i - 1] == u'\\') return false;
        if (i + 1 < n && FoldLower(r[i + 1]) == u'w' && TextAt(r, i + 1, u"wow6432node")) return false;
        break;
      case u'.':
        if (IsDotSuffixStart(r, i)) return false;
        break;
      default:
        if (IsMark(c) || (i >= 2 && IsWhiteSpace(c) && IsWhiteSpace(r[i - 1]))) return false;
    }
  }
  return true;
}

// Trim, in place: most forms have nothing to trim.
void TrimFormInPlace(Text& r) { KeepPart(r, TrimmedView(r)); }

Text Normalized(TextView path) {
  if (path.size() < 3) return Text();
  Text r(path);
  CollapseRuns(r);
  if (r.size() < 3) return Text();
  const bool dotFlag = ScanMarks(r);
  TrimFormInPlace(r);
  if (r.size() < 3) return Text();

  if (FastStartsText(u"hkey_", r))
    FoldRegistryItem(r);
  else if (r.size() > 3 && IsLetter(r[0]) && r[1] == u':' && r[2] == u'\\')
    FoldDrivePath(r);

  if (dotFlag) {
    static const Text kDotSuffixes[] = {u".friendlyappname", u".manifest", u".applicationcompany", u".resources"};
    r = ReplaceAnyText(r, kDotSuffixes, u"");
  }
  TrimFormInPlace(r);
  return r;
}

// Several routines of a scan normalise the same item in a row.
thread_local TRecentAnswers<8> t_recentForms;

}  // namespace

Text NormalizeItemPath(TextView path) {
  return t_recentForms.Get(path, [](TextView text) { return IsNormalForm(text) ? Text(text) : Normalized(text); });
}

Text RemoveShortParenthesizedTags(TextView path) {
  Text r(path);
  const bool endedWithBackslash = path.ends_with(u'\\');
  size_t from = 0;  // 0-based search start
  for (int round = 0; round < 32; ++round) {
    const size_t p = r.find(u'(', from);
    if (p == Text::npos) break;
    from = p + 1;
    for (size_t k = 1; k <= 5; ++k) {
      // 1-based p + k at or beyond the length of R
      if (p + 1 + k >= r.size()) {
        size_t cut = p;
        if (cut > 0 && r[cut - 1] == u' ') --cut;
        r.resize(cut);
        if (endedWithBackslash) r += u'\\';
        return r;
      }
      if (r[p + k] == u'\\') {
        r.erase(p, k);
        from = p;
        if (p > 0 && r[p - 1] == u' ') {
          r.erase(p - 1, 1);
          from = p - 1;
        }
        break;
      }
    }
  }
  return r;
}

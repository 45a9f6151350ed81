#include "foundation/paths/ItemPathForm.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/paths/PathHead.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SameRecentText.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

// The view element that ScanMarks drops; its length known when compiling.
constexpr TextView kWowNodeElement = u"wow6432node";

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

// Where ScanMarks may act: ")" and "<" of tags and breaks, "\" of view
// elements, "." of suffixes; beyond ASCII, where the marks lie.
constexpr TUnitSet<4> kMarkStops({u')', u'<', u'.', u'\\'}, 0, u'\x7F');
bool IsPlainForMarks(char16_t c) { return !kMarkStops.Has(c) || (c >= 0x80 && !IsMark(c)); }

// Does `c`, following `before`, continue a run that collapses?
bool ContinuesRun(char16_t c, char16_t before) {
  return (c == u'\\' && before == u'\\') || (IsWhiteSpace(c) && IsWhiteSpace(before));
}

// Collapses runs of "\" and of white space from the third code unit on, so a
// leading "\\" survives.
void CollapseRuns(Text& r) {
  if (r.size() < 3) return;
  // White space lies outside the plain range, so the units before the first
  // run to collapse are found in blocks and stay where they are.
  constexpr TUnitSet<1> kRunUnits({u'\\'}, u'!', u'\x7E');
  const size_t first = UnitScan::FirstWhere(kRunUnits, r, 2, [&](size_t i) { return ContinuesRun(r[i], r[i - 1]); });
  if (first == TextView::npos) return;
  size_t w = first;
  for (size_t i = first; i < r.size(); ++i) {
    if (ContinuesRun(r[i], r[w - 1])) continue;
    r[w++] = r[i];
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
  const size_t end = n < 2 ? 0 : n - 2;
  while (rd < end) {
    // A run of plain ASCII units moves as one block.
    size_t stop = UnitScan::FirstWhere(kMarkStops, TextView(r.data(), end), rd, [](size_t) { return true; });
    if (stop == TextView::npos) stop = end;
    if (stop > rd) {
      if (w != rd) std::memmove(r.data() + w, r.data() + rd, (stop - rd) * sizeof(char16_t));
      w += stop - rd;
      rd = stop;
      continue;
    }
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
      if (c == u'\\' && next == u'w' && after >= 12 && TextAt(r, rd + 1, kWowNodeElement)) {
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
    ReplacePathHead(r, 0, 2, FastEndsText(u"_classes", hive) ? u"hkey_classes_root\\" : u"hkey_local_machine\\");
  }
  if (FastStartsText(u"hkey_local_machine\\SYSTEM\\ControlSet", r)) {
    const size_t first = r.find(u'\\');
    const size_t third = StartAfterNthBackslash(r, 3);
    r.replace(first + 1, (third > r.size() ? r.size() + 1 : third) - 1 - (first + 1), u"System\\CurrentControlSet");
  }
  if (FastStartsText(u"hkey_local_machine\\software\\classes\\", r) ||
      FastStartsText(u"hkey_current_user\\software\\classes\\", r))
    ReplacePathHead(r, 0, 3, u"hkey_classes_root\\");
}

void FoldDrivePath(Text& r) {
  // The drive letter is r's own first unit: only the rest needs comparing, and
  // only where the first letter after ":\" matches.
  auto begins = [&]<size_t N>(const char16_t (&rest)[N]) {
    return SameFoldedUnit(r[3], rest[2]) && FastStartsText(TextView(rest, N - 1), TextView(r).substr(1));
  };

  if (r.size() > 10 && r[9] == u'~') {
    if (begins(u":\\docume~")) ReplacePathHead(r, 1, 2, u":\\documents and settings\\");
    if (begins(u":\\window~")) ReplacePathHead(r, 1, 2, u":\\windows\\");
    if (begins(u":\\progra~")) ReplacePathHead(r, 1, 2, u":\\program files\\");
  }
  if (begins(u":\\users\\") || begins(u":\\documents and settings\\"))
    ReplacePathHead(r, 1, 3, u":\\users\\x\\");
  else if (begins(u":\\programdata\\"))
    ReplacePathHead(r, 1, 2, u":\\users\\x\\");
  else if (begins(u":\\program files "))
    ReplacePathHead(r, 1, 2, u":\\program files\\");

  if (begins(u":\\users\\x\\appdata\\locallow\\") || begins(u":\\users\\x\\appdata\\roaming\\"))
    ReplacePathHead(r, 1, 5, u":\\users\\x\\appdata\\local\\");

  if (begins(u":\\Windows\\SysWOW64\\") && SameFoldedUnit(r[0], u'C')) r.replace(0, 20, u"C:\\Windows\\system32\\");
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

// Where the form may change: white space, ")" and "<" of tags and breaks, "\"
// of runs and view elements, "." of suffixes; the marks, beyond ASCII.
constexpr TUnitSet<4> kFormStops({u')', u'<', u'.', u'\\'}, u'!', u'\x7F');

// Does the unit at 0-based `i`, one of kFormStops, leave the
// text as ScanMarks and CollapseRuns would, with no dot suffix?
[[gnu::always_inline]] inline bool PassesFormStop(TextView r, size_t i) {
  const char16_t c = r[i];
  switch (c) {
    case u')':
    case u'<':
      return false;
    case u'\\':
      if (i >= 2 && r[i - 1] == u'\\') return false;
      return !(i + 1 < r.size() && FoldLower(r[i + 1]) == u'w' && TextAt(r, i + 1, kWowNodeElement));
    case u'.':
      return !IsDotSuffixStart(r, i);
    default:
      return !IsMark(c) && !(i >= 2 && IsWhiteSpace(c) && IsWhiteSpace(r[i - 1]));
  }
}

// Would ScanMarks and CollapseRuns leave `r` as it is, seeing no dot suffix?
// One walk over the units that may change it, eight units a step where the
// machine allows. Most texts handed on between the routines of one item pass,
// and most raw items differ from their form only in their beginning. Neither
// scan rewrites a dot, so a text that fails only at dots that may start a
// suffix is left as it is by both too, ScanMarks flagging the suffix where
// enough units follow the dot.
enum class TBody { InForm, SuffixDotsOnly, Rewritten };

// The stop at 0-based `i` that is no plain separator: false where it passes,
// noting a dot that may start a suffix.
[[gnu::noinline]] bool StopsAtOther(TextView r, size_t i, bool& suffixDot, bool& dotFlag) {
  if (r[i] != u'.' || !IsDotSuffixStart(r, i)) return !PassesFormStop(r, i);
  suffixDot = true;
  dotFlag |= r.size() - i - 1 >= 7;
  return false;
}

// A backslash that ends no run and begins no view element, or a blank after
// no white space: most stops in a path are these, told inline.
bool IsPlainSeparator(TextView r, size_t i) {
  const char16_t c = r[i];
  if (c == u'\\') return !(i >= 2 && r[i - 1] == u'\\') && !(i + 1 < r.size() && FoldLower(r[i + 1]) == u'w');
  return c == u' ' && !(i >= 2 && IsWhiteSpace(r[i - 1]));
}

TBody JudgeBody(TextView r, bool& dotFlag) {
  bool suffixDot = false;
  dotFlag = false;
  const size_t stop = UnitScan::FirstWhere(kFormStops, r, 0, [&](size_t i) {
    return !IsPlainSeparator(r, i) && StopsAtOther(r, i, suffixDot, dotFlag);
  });
  if (stop != TextView::npos) return TBody::Rewritten;
  return suffixDot ? TBody::SuffixDotsOnly : TBody::InForm;
}

// Would FoldBeginning leave `r` (trimmed, 3 code units or more) as it is?
bool IsFoldedBeginning(TextView r) {
  if (FoldLower(r[0]) == u'h' && BeginsWithLiteral(r, u"hkey_")) {
    // The unit after "hkey_" tells which folded beginnings can apply.
    switch (r.size() > 5 ? FoldLower(r[5]) : u'\0') {
      case u'u':
        return !BeginsWithLiteral(r, u"hkey_users\\");
      case u'l':
        return !BeginsWithLiteral(r, u"hkey_local_machine\\SYSTEM\\ControlSet") &&
               !BeginsWithLiteral(r, u"hkey_local_machine\\software\\classes\\");
      case u'c':
        return !BeginsWithLiteral(r, u"hkey_current_user\\software\\classes\\");
      default:
        return true;
    }
  }
  return !(r.size() > 3 && IsLetter(r[0]) && r[1] == u':' && r[2] == u'\\') || IsFoldedDrivePath(r);
}

void FoldBeginning(Text& r) {
  if (FastStartsText(u"hkey_", r))
    FoldRegistryItem(r);
  else if (r.size() > 3 && IsLetter(r[0]) && r[1] == u':' && r[2] == u'\\')
    FoldDrivePath(r);
}

const Text kDotSuffixes[] = {u".friendlyappname", u".manifest", u".applicationcompany", u".resources"};

// ReplaceTextIgnoreCase(r, suffix, u"") in place, for a `suffix` that begins
// with a dot: no other unit folds onto the dot, so only the dots are looked
// at, each hit searched for past the last one in the text as it was. The units
// kept move back over the erased ones, which the search has passed.
void EraseDotSuffix(Text& r, TextView suffix) {
  constexpr TUnitSet<1> kDot({u'.'});
  const TextView text = r;  // its units from `read` on are still the text's own
  size_t write = 0, read = 0;
  for (size_t at = 0;; at = read) {
    at = UnitScan::FirstWhere(kDot, text, at, [&](size_t k) { return FastStartsText(suffix, text.substr(k)); });
    if (at == TextView::npos) break;
    std::copy(r.begin() + static_cast<ptrdiff_t>(read), r.begin() + static_cast<ptrdiff_t>(at),
              r.begin() + static_cast<ptrdiff_t>(write));
    write += at - read;
    read = at + suffix.size();
  }
  if (read == 0) return;
  std::copy(r.begin() + static_cast<ptrdiff_t>(read), r.end(), r.begin() + static_cast<ptrdiff_t>(write));
  r.resize(write + (r.size() - read));
}

// ReplaceAnyText(r, kDotSuffixes, u"") in place, the suffixes in their order.
void DropDotSuffixes(Text& r) {
  for (const Text& suffix : kDotSuffixes) EraseDotSuffix(r, suffix);
}

// Trim, in place: most forms have nothing to trim.
void TrimFormInPlace(Text& r) { KeepPart(r, TrimmedView(r)); }

// Rewrites `r` into its form, in place.
void RewriteIntoForm(Text& r) {
  CollapseRuns(r);
  bool dotFlag = false;
  if (r.size() >= 3) {
    dotFlag = ScanMarks(r);
    TrimFormInPlace(r);
  }
  if (r.size() < 3) {
    r.clear();
    return;
  }
  FoldBeginning(r);
  if (dotFlag) DropDotSuffixes(r);
  TrimFormInPlace(r);
}

// A generic form often differs from the item form it was made from in its
// drive letter alone. JudgeBody judges a unit by the one before it only from
// 0-based 2 on, and by the units after it: no unit but the first looks at the
// first. So a text that differs from a form passing it in a first unit that is
// a letter passes too.
bool PassesBesideForm(TextView text, TextView form) {
  const char16_t first = text[0];
  return text.size() == form.size() && ((first | 0x20) >= u'a' && (first | 0x20) <= u'z') &&
         std::memcmp(text.data() + 1, form.data() + 1, (text.size() - 1) * sizeof(char16_t)) == 0;
}

// The forms of the last few texts asked about: several routines of a scan
// normalise the same item in a row. A text already in its form is kept once.
// One per thread: not safe across threads.
class TRecentForms {
 public:
  // Valid until the next call.
  TextView Get(TextView path) {
    // Entries of other lengths are ruled out together, not one branch each.
    unsigned sameLength = EntriesOfLength(path.size());
    for (; sameLength != 0; sameLength &= sameLength - 1) {
      const TEntry& e = FEntries[static_cast<size_t>(__builtin_ctz(sameLength))];
      if (SameRecentText(e.text.data(), path.data(), path.size())) return e.Form();
    }
    return Make(path);
  }

 private:
  // The form of a text no entry holds, kept in the next entry. Out of line, so
  // that a text found pays for none of the registers making a form takes.
  [[gnu::noinline]] TextView Make(TextView path) {
    const size_t slot = FNext;
    FNext = (FNext + 1) % kEntries;
    FLengths[slot] = 0;
    TEntry& e = FEntries[slot];
    // `path` may lie in an entry: only the copy is read from here on.
    e.text.assign(path);
    const TextView text = e.text;
    const bool trimmed = text.size() >= 3 && text.front() > u' ' && text.back() > u' ';
    bool dotFlag = false;
    const TBody body = !trimmed                               ? TBody::Rewritten
                       : PassesBesideLastForm(text, slot)     ? TBody::InForm
                                                              : JudgeBody(text, dotFlag);
    const bool bodyInForm = body == TBody::InForm;
    e.inForm = bodyInForm && IsFoldedBeginning(text);
    if (!e.inForm) {
      e.form.assign(text);
      if (body == TBody::Rewritten) {
        RewriteIntoForm(e.form);
      } else {
        // What RewriteIntoForm does to a trimmed text its two scans leave as it is.
        FoldBeginning(e.form);
        if (dotFlag) DropDotSuffixes(e.form);
        TrimFormInPlace(e.form);
      }
    }
    // Folding a beginning rewrites whole elements into plain words, each
    // followed by a "\" as before, and trimming cuts: neither makes a body
    // that passed fail.
    e.formBodyInForm = bodyInForm;
    FLengths[slot] = static_cast<uint32_t>(text.size()) + 1;
    return e.Form();
  }

  static constexpr size_t kEntries = 8;

  struct TEntry {
    Text text;
    Text form;  // unused while inForm
    bool inForm = false;
    bool formBodyInForm = false;  // JudgeBody(Form()) is known to find it in form
    TextView Form() const { return inForm ? TextView(text) : TextView(form); }
  };

  // One bit an entry that holds a text of `size` units: four lengths a compare
  // where the machine allows.
  unsigned EntriesOfLength(size_t size) const {
    const auto wanted = static_cast<uint32_t>(size + 1);
#if defined(__SSE2__)
    static_assert(kEntries == 8, "two blocks of four lengths");
    const __m128i key = _mm_set1_epi32(static_cast<int>(wanted));
    const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(FLengths.data())), key);
    const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(FLengths.data() + 4)), key);
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(low))) |
           static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(high))) << 4;
#else
    unsigned bits = 0;
    for (size_t k = 0; k < kEntries; ++k) bits |= unsigned{FLengths[k] == wanted} << k;
    return bits;
#endif
  }

  bool PassesBesideLastForm(TextView text, size_t slot) const {
    const size_t last = (slot + kEntries - 1) % kEntries;
    return FLengths[last] != 0 && FEntries[last].formBodyInForm && PassesBesideForm(text, FEntries[last].Form());
  }

  std::array<TEntry, kEntries> FEntries;
  // Each entry's text length + 1; 0 while the entry holds nothing.
  std::array<uint32_t, kEntries> FLengths{};
  size_t FNext = 0;
};

thread_local TRecentForms t_recentForms;

}  // namespace

TextView NormalizeItemPathView(TextView path) { return t_recentForms.Get(path); }

Text NormalizeItemPath(TextView path) { return Text(t_recentForms.Get(path)); }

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

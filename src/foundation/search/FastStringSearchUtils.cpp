#include "foundation/search/FastStringSearchUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/search/TrieTransitions.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedOctet.h"

namespace {


// Four units of `a` and `b` the same but for case: as one word when both are
// ASCII, which most compared units are.
[[gnu::always_inline]] inline bool SameQuad(const char16_t* a, const char16_t* b) {
  uint64_t x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  if (x == y) return true;
  if (FoldAsciiQuad(x) && FoldAsciiQuad(y)) return x == y;
  for (size_t k = 0; k < 4; ++k)
    if (!SameFoldedUnit(a[k], b[k])) return false;
  return true;
}

#if defined(__SSE2__)
// Eight units through the table, for a block beyond ASCII: out of line, so
// that the steps keep their registers.
[[gnu::noinline]] bool SameOctetByTable(const char16_t* a, const char16_t* b) {
  for (size_t k = 0; k < 8; ++k)
    if (!SameFoldedUnit(a[k], b[k])) return false;
  return true;
}

// SameUpToLast of eight units or more, eight a step, the last eight
// overlapping the step before them.
[[gnu::noinline]] bool SameOctetsUpToLast(const char16_t* a, const char16_t* b, size_t n) {
  const auto sameOctet = [&](size_t i) {
    const folded_octet::TVerdict verdict = folded_octet::CompareFolded(a + i, b + i);
    if (verdict != folded_octet::TVerdict::BeyondAscii) return verdict == folded_octet::TVerdict::Same;
    return SameOctetByTable(a + i, b + i);
  };
  for (size_t i = 0; i + 8 < n; i += 8)
    if (!sameOctet(i)) return false;
  return sameOctet(n - 8);
}
#endif

// SameStretch past its first test, out of line: a text turned down by its
// last unit takes none of the registers the steps hold. The last four overlap
// the step before them, so no unit is left over for a step of its own.
[[gnu::noinline]] bool SameUpToLast(const char16_t* a, const char16_t* b, size_t n) {
#if defined(__SSE2__)
  if (n >= 8) return SameOctetsUpToLast(a, b, n);
#endif
  if (n < 4) {
    for (size_t i = 0; i + 1 < n; ++i)
      if (!SameFoldedUnit(a[i], b[i])) return false;
    return true;
  }
  for (size_t i = 0; i + 4 < n; i += 4)
    if (!SameQuad(a + i, b + i)) return false;
  return SameQuad(a + n - 4, b + n - 4);
}

// Compares `n` code units of `a` and `b`, the last one first: the texts
// compared most often share long beginnings.
bool SameStretch(const char16_t* a, const char16_t* b, size_t n) {
  if (n == 0) return true;
  if (!SameFoldedUnit(a[n - 1], b[n - 1])) return false;
  return n == 1 || SameUpToLast(a, b, n);
}

bool StartsWith(TextView sub, TextView text) {
  return !sub.empty() && sub.size() <= text.size() && SameStretch(sub.data(), text.data(), sub.size());
}

bool EndsWith(TextView sub, TextView text) {
  return !sub.empty() && sub.size() <= text.size() &&
         SameStretch(sub.data(), text.data() + (text.size() - sub.size()), sub.size());
}

// Does `sub` occur in `text` starting at 0-based `at`?
bool OccursAt(TextView sub, TextView text, size_t at) {
  return at <= text.size() && sub.size() <= text.size() - at &&
         SameStretch(sub.data(), text.data() + at, sub.size());
}

// The shorter of two non-empty texts begins the longer.
bool ShorterBeginsLonger(TextView a, TextView b) {
  if (a.empty() || b.empty()) return false;
  return a.size() <= b.size() ? StartsWith(a, b) : StartsWith(b, a);
}

int32_t NormalisedStart(int32_t pos) { return pos < 1 ? 1 : pos; }

// The units that fold onto `f` when they are at most two, `f` itself and its
// capital; otherwise (or when `f` is not its own image) `exact` is false.
struct TFoldImages {
  char16_t lower = 0, upper = 0;
  bool exact = false;
};

// Which folded units have a third pre-image (the Kelvin sign onto "k"): built
// once from the constant tables; safe across threads.
inline const std::array<uint64_t, 1024>& FoldsWithThirdImage() {
  static const std::array<uint64_t, 1024> bits = [] {
    std::array<uint64_t, 1024> b{};
    for (uint32_t u = 0; u < 65536; ++u) {
      const char16_t f = GLOB_LowerCaseTable[u];
      if (u != f && u != GLOB_UpperCaseTable[f]) b[f >> 6] |= uint64_t{1} << (f & 63);
    }
    return b;
  }();
  return bits;
}

// `thirds` is FoldsWithThirdImage(), fetched once by the caller: this is on
// the path of every search.
inline TFoldImages FoldImages(char16_t f, const std::array<uint64_t, 1024>& thirds) {
  TFoldImages images;
  if (GLOB_LowerCaseTable[f] != f) return images;
  const char16_t up = GLOB_UpperCaseTable[f];
  images.lower = f;
  images.upper = GLOB_LowerCaseTable[up] == f ? up : f;
  images.exact = (thirds[f >> 6] >> (f & 63) & 1) == 0;
  return images;
}

// 0-based position of the first unit from `p` to `last` that folds onto the
// images' unit, or a position past `last`.
template <bool kWide>
size_t NextFirstUnit(const char16_t* units, size_t p, size_t last, char16_t folded, const TFoldImages& images) {
  if (!images.exact) {
    while (p <= last && GLOB_LowerCaseTable[units[p]] != folded) ++p;
    return p;
  }
#if defined(__SSE2__)
  if constexpr (kWide) {
  const __m128i lower = _mm_set1_epi16(static_cast<short>(images.lower));
  const __m128i upper = _mm_set1_epi16(static_cast<short>(images.upper));
  for (; p + 8 <= last + 1; p += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + p));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(block, lower), _mm_cmpeq_epi16(block, upper));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return p + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
  }
#endif
  while (p <= last && units[p] != images.lower && units[p] != images.upper) ++p;
  return p;
}

#if defined(__SSE2__)
// Units `from` to `to` - 1 of the window fold as the pattern's do.
bool SameFoldedFrom(const char16_t* pattern, const char16_t* window, size_t from, size_t to) {
  for (size_t j = from; j < to; ++j)
    if (GLOB_LowerCaseTable[window[j]] != GLOB_LowerCaseTable[pattern[j]]) return false;
  return true;
}

// The window starts that hold the head's images at their first unit and the
// tail's at their `m`-th, eight at a time: two bits a start in the mask.
struct TEndsFilter {
  __m128i headLower, headUpper, tailLower, tailUpper;

  TEndsFilter(const TFoldImages& head, const TFoldImages& tail)
      : headLower(_mm_set1_epi16(static_cast<short>(head.lower))),
        headUpper(_mm_set1_epi16(static_cast<short>(head.upper))),
        tailLower(_mm_set1_epi16(static_cast<short>(tail.lower))),
        tailUpper(_mm_set1_epi16(static_cast<short>(tail.upper))) {}

  unsigned Candidates(const char16_t* first, const char16_t* lastUnits) const {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lastUnits));
    const __m128i heads = _mm_or_si128(_mm_cmpeq_epi16(a, headLower), _mm_cmpeq_epi16(a, headUpper));
    const __m128i tails = _mm_or_si128(_mm_cmpeq_epi16(b, tailLower), _mm_cmpeq_epi16(b, tailUpper));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(heads, tails)));
  }
};

// The search when both end units of the pattern have exact images: a window
// is only compared when its first and last units already match, which few
// windows of a path do even for a common first unit such as a backslash.
int32_t PosByEnds(TextView sub, TextView text, size_t p, int32_t skip, const TFoldImages& head,
                  const TFoldImages& tail) {
  const size_t m = sub.size();
  const size_t starts = text.size() - m + 1;  // window starts 0 to starts - 1
  const char16_t* units = text.data();
  const char16_t* pattern = sub.data();
  const TEndsFilter filter(head, tail);
  // Eight starts a block; the last block overlaps the one before it, its
  // starts already tried masked off, rather than a slow tail.
  while (p < starts && starts >= 8) {
    // Long stretches without a candidate go sixteen starts at a time.
    while (p + 16 <= starts &&
           (filter.Candidates(units + p, units + p + m - 1) | filter.Candidates(units + p + 8, units + p + m + 7)) == 0)
      p += 16;
    const size_t q = std::min(p, starts - 8);
    const unsigned tried = 2 * static_cast<unsigned>(p - q);
    unsigned mask = filter.Candidates(units + q, units + q + m - 1) >> tried << tried;
    size_t resume = q + 8;
    while (mask != 0) {
      const size_t at = q + static_cast<size_t>(__builtin_ctz(mask)) / 2;
      mask &= mask - 1;
      mask &= mask - 1;
      if (!SameFoldedFrom(pattern, units + at, 1, m - 1)) continue;
      if (skip == 0) return static_cast<int32_t>(at + 1);
      --skip;
      resume = at + m;  // occurrences do not overlap
      break;
    }
    p = resume;
  }
  for (; p < starts; ++p) {  // fewer than eight starts in all
    const char16_t a = units[p], b = units[p + m - 1];
    if ((a != head.lower && a != head.upper) || (b != tail.lower && b != tail.upper)) continue;
    if (!SameFoldedFrom(pattern, units + p, 1, m - 1)) continue;
    if (skip == 0) return static_cast<int32_t>(p + 1);
    --skip;
    p += m - 1;
  }
  return 0;
}

// Whether a folded unit can be looked for in a text packed to bytes (units
// above a byte saturate to 0xFF, or to 0 from 0x8000 on): every unit folding
// onto it packs to a byte that, with 0x20 set, equals the unit with 0x20 set.
// Built once from the constant tables; safe across threads.
inline const std::array<bool, 256>& PackableFolds() {
  static const std::array<bool, 256> packable = [] {
    std::array<bool, 256> ok;
    ok.fill(true);
    for (uint32_t u = 0; u < 65536; ++u) {
      const char16_t f = GLOB_LowerCaseTable[u];
      if (f > 0xFF) continue;
      const uint32_t packed = u <= 0xFF ? u : (u < 0x8000 ? 0xFF : 0);
      if ((packed | 0x20) != (f | 0x20u)) ok[f] = false;
    }
    return ok;
  }();
  return packable;
}

// The window starts from `q` on whose units at offsets `i` and `j` pack to
// the probes' keys, one bit a start.
struct TPackedProbes {
  __m128i keyI, keyJ, caseBit;
  size_t i, j;

  TPackedProbes(char16_t unitI, char16_t unitJ, size_t offsetI, size_t offsetJ)
      : keyI(_mm_set1_epi8(static_cast<char>(unitI | 0x20))),
        keyJ(_mm_set1_epi8(static_cast<char>(unitJ | 0x20))),
        caseBit(_mm_set1_epi8(0x20)),
        i(offsetI),
        j(offsetJ) {}

  __m128i Packed(const char16_t* units) const {
    return _mm_or_si128(_mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8))),
                        caseBit);
  }
  // Sixteen starts.
  unsigned Sixteen(const char16_t* units, size_t q) const {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(Packed(units + q + i), keyI),
                                                                 _mm_cmpeq_epi8(Packed(units + q + j), keyJ))));
  }
  // Eight starts: the units at `i` in the low half of one register, those at
  // `j` in the high half.
  unsigned Eight(const char16_t* units, size_t q) const {
    const __m128i packed = _mm_or_si128(_mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + q + i)),
                                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + q + j))),
                                        caseBit);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_unpacklo_epi64(keyI, keyJ))));
    return mask & mask >> 8;
  }
};

// Windows from `p` on that pass the probes, `kWidth` starts a block (eight
// or sixteen, no more than the starts): the last block overlaps the one
// before it, its starts already tried masked off. Every candidate is
// compared whole, as the keys also let some other units by.
template <size_t kWidth>
int32_t PosByPackedProbes(TextView sub, TextView text, size_t p, int32_t skip, const TPackedProbes& probes) {
  const size_t m = sub.size();
  const size_t starts = text.size() - m + 1;
  const char16_t* units = text.data();
  const auto candidates = [&](size_t q) {
    return kWidth == 16 ? probes.Sixteen(units, q) : probes.Eight(units, q);
  };
  while (p < starts) {
    size_t q = p;
    unsigned mask;
    if (p + kWidth <= starts) {
      mask = candidates(q);
      if (mask == 0) {
        p += kWidth;
        continue;
      }
    } else {
      q = starts - kWidth;
      mask = candidates(q) >> (p - q) << (p - q);
    }
    size_t resume = q + kWidth;
    for (; mask != 0; mask &= mask - 1) {
      const size_t at = q + static_cast<size_t>(__builtin_ctz(mask));
      if (!SameStretch(sub.data(), units + at, m)) continue;
      if (skip == 0) return static_cast<int32_t>(at + 1);
      --skip;
      resume = at + m;  // occurrences do not overlap
      break;
    }
    p = resume;
  }
  return 0;
}

// The same for fewer than eight starts: folded compares of the two probes.
int32_t PosByFoldedProbes(TextView sub, TextView text, size_t p, int32_t skip, size_t i, size_t j) {
  const size_t m = sub.size();
  const size_t starts = text.size() - m + 1;
  const char16_t keyI = GLOB_LowerCaseTable[sub[i]], keyJ = GLOB_LowerCaseTable[sub[j]];
  for (; p < starts; ++p) {
    if (GLOB_LowerCaseTable[text[p + i]] != keyI || GLOB_LowerCaseTable[text[p + j]] != keyJ ||
        !SameStretch(sub.data(), text.data() + p, m))
      continue;
    if (skip == 0) return static_cast<int32_t>(p + 1);
    --skip;
    p += m - 1;
  }
  return 0;
}
#endif

// Occurrence search for a pattern of two or more code units, 1-based result or 0.
// Occurrences are counted without overlap: after a match that `skip` passes over,
// the next window starts behind it. That is the count the length bound of the
// caller assumes; with one code unit both counts agree.
template <bool kWide>
int32_t PosLongPattern(TextView sub, TextView text, int32_t startPos, int32_t skip) {
  // The pattern is folded unit by unit where it is compared: most searches
  // compare few windows past their first unit.
  const size_t m = sub.size();
  if (m == 0) return 0;  // never asked
  const char16_t* pattern = sub.data();

  // Jumps over a text unit that cannot be part of any window: only when the
  // pattern is long enough to gain from it and stays within one byte when
  // folded. Built at the first window that fails past its first unit, as most
  // searches end before one does.
  uint64_t present[4] = {0, 0, 0, 0};
  enum { kUnbuilt, kBuilt, kUnused } table = m >= 6 ? kUnbuilt : kUnused;

  const char16_t first = GLOB_LowerCaseTable[pattern[0]];
  const std::array<uint64_t, 1024>& thirds = FoldsWithThirdImage();
  const TFoldImages images = FoldImages(first, thirds);
  size_t p = static_cast<size_t>(startPos) - 1;
#if defined(__SSE2__)
  if (kWide && images.exact) {
    const TFoldImages tail = FoldImages(GLOB_LowerCaseTable[pattern[m - 1]], thirds);
    if (tail.exact) return PosByEnds(sub, text, p, skip, images, tail);
  }
#endif
  const size_t last = text.size() - m;  // 0-based last window start
  const char16_t* units = text.data();
  while (p <= last) {
    // Most windows fail at their first unit: a tight loop for those.
    p = NextFirstUnit<kWide>(units, p, last, first, images);
    if (p > last) break;
    size_t j = 1;
    while (j < m && GLOB_LowerCaseTable[units[p + j]] == GLOB_LowerCaseTable[pattern[j]]) ++j;
    if (j == m) {
      if (skip == 0) return static_cast<int32_t>(p + 1);
      --skip;
      p += m;
      continue;
    }
    if (table == kUnbuilt) {
      table = kBuilt;
      for (size_t i = 0; i < m; ++i) {
        const char16_t f = GLOB_LowerCaseTable2[GLOB_LowerCaseTable[pattern[i]]];
        if (f > 255) {
          table = kUnused;
          break;
        }
        present[f >> 6] |= uint64_t{1} << (f & 63);
      }
    }
    if (table == kBuilt) {  // j >= 1 here: the first unit matched
      const char16_t f = GLOB_LowerCaseTable2[units[p + j]];
      if (f <= 255 && (present[f >> 6] >> (f & 63) & 1) == 0) {
        p += j + 1;
        continue;
      }
    }
    ++p;
  }
  return 0;
}

// A unit whose upper- and lower-case images agree has no case, and since the
// tables pair units, no other unit folds onto it: it is compared code for code.
bool HasCase(char16_t c) { return GLOB_UpperCaseTable[c] != GLOB_LowerCaseTable[c]; }

// 0-based position of the (skip+1)-th unit from `from` on that is one of the
// images, or npos.
template <bool kWide>
size_t NextImage(TextView text, size_t from, int32_t skip, const TFoldImages& images) {
  const char16_t* units = text.data();
  const size_t n = text.size();
  size_t p = from;
#if defined(__SSE2__)
  if constexpr (kWide) {
  const __m128i lower = _mm_set1_epi16(static_cast<short>(images.lower));
  const __m128i upper = _mm_set1_epi16(static_cast<short>(images.upper));
  // As in PosByEnds: the last block overlaps, its units already seen masked off.
  for (; p < n && n >= 8; p += 8) {
    const size_t q = std::min(p, n - 8);
    const unsigned seen = 2 * static_cast<unsigned>(p - q);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + q));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
                        _mm_or_si128(_mm_cmpeq_epi16(block, lower), _mm_cmpeq_epi16(block, upper)))) >>
                    seen << seen;
    for (; mask != 0; mask &= mask - 1, mask &= mask - 1)
      if (skip-- == 0) return q + static_cast<size_t>(__builtin_ctz(mask)) / 2;
    p = q;
  }
  }
#endif
  for (; p < n; ++p)
    if ((units[p] == images.lower || units[p] == images.upper) && skip-- == 0) return p;
  return TextView::npos;
}

size_t NextFolded(char16_t c, TextView text, size_t from, int32_t skip) {
  const char16_t f = GLOB_LowerCaseTable[c];
  for (size_t p = from; p < text.size(); ++p)
    if (GLOB_LowerCaseTable[text[p]] == f && skip-- == 0) return p;
  return TextView::npos;
}

// A pattern of two or more units from 0-based `from`, its windows first
// told apart by their units at offsets `i` < `j`.
template <bool kWide>
int32_t PosLong(TextView sub, TextView text, size_t from, int32_t skip, size_t i, size_t j) {
#if defined(__SSE2__)
  if constexpr (kWide) {
    const size_t starts = text.size() - sub.size() + 1;
    if (starts < 8) return PosByFoldedProbes(sub, text, from, skip, i, j);
    const char16_t keyI = GLOB_LowerCaseTable[sub[i]], keyJ = GLOB_LowerCaseTable[sub[j]];
    if ((keyI | keyJ) <= 0xFF) {
      const std::array<bool, 256>& packable = PackableFolds();
      if (packable[keyI] && packable[keyJ]) {
        const TPackedProbes probes(keyI, keyJ, i, j);
        return starts >= 16 ? PosByPackedProbes<16>(sub, text, from, skip, probes)
                            : PosByPackedProbes<8>(sub, text, from, skip, probes);
      }
    }
  }
#endif
  (void)i;
  (void)j;
  return PosLongPattern<kWide>(sub, text, static_cast<int32_t>(from + 1), skip);
}

template <bool kWide>
__attribute__((always_inline)) inline int32_t PosText(TextView sub, TextView text, int32_t startPos, int32_t skip, size_t i, size_t j) {
  const size_t m = sub.size(), n = text.size();
  if (m == 0 || m > n) return 0;
  const size_t from = startPos > 1 ? static_cast<size_t>(startPos) - 1 : 0;
  if (from > n - m) return 0;
  if (skip < 0) skip = 0;
  if (skip > 0 && static_cast<uint64_t>(n - m - from) < static_cast<uint64_t>(skip) * m) return 0;
  if (m == 1) {
    const char16_t c = sub[0];
    const TFoldImages images = HasCase(c) ? FoldImages(GLOB_LowerCaseTable[c], FoldsWithThirdImage()) : TFoldImages{c, c, true};
    const size_t hit = images.exact ? NextImage<kWide>(text, from, skip, images) : NextFolded(c, text, from, skip);
    return hit == TextView::npos ? 0 : static_cast<int32_t>(hit + 1);
  }
  return PosLong<kWide>(sub, text, from, skip, i, j);
}

template <typename Subs, typename Test>
bool AnyOf(const Subs& subs, Test test) {
  for (const auto& s : subs)
    if (!s.empty() && test(TextView(s))) return true;
  return false;
}

template <typename Subs>
bool SameTextAnyOf(TextView text, const Subs& subs) {
  if (text.empty()) return false;
  return AnyOf(subs, [&](TextView s) { return s.size() == text.size() && FastSameText(s, text); });
}

template <typename Subs>
bool AnyStartsWithTextOf(TextView sub, const Subs& subs) {
  if (sub.empty()) return false;
  return AnyOf(subs, [&](TextView s) {
    return sub.size() <= s.size() && SameFoldedUnit(sub.front(), s.front()) && StartsWith(sub, s);
  });
}

}  // namespace

bool FastSameText(TextView a, TextView b) {
  return a.size() == b.size() && SameStretch(a.data(), b.data(), a.size());
}

bool FastSameTextFrom(TextView a, TextView b, int32_t pos) {
  if (a.size() != b.size() || pos < 1 || static_cast<size_t>(pos) > a.size()) return false;
  const size_t from = static_cast<size_t>(pos) - 1;
  return SameStretch(a.data() + from, b.data() + from, a.size() - from);
}

bool FastSameTextAny(TextView text, TextList subs) { return SameTextAnyOf(text, subs); }
bool FastSameTextAny(TextView text, std::span<const TextView> subs) { return SameTextAnyOf(text, subs); }

bool FastSameFoldedStretch(const char16_t* a, const char16_t* b, size_t n) { return SameStretch(a, b, n); }

bool FastStartsWithAnyText(TextList subs, TextView text) {
  return AnyOf(subs, [&](TextView s) {
    return s.size() <= text.size() && SameFoldedUnit(s.front(), text.front()) && StartsWith(s, text);
  });
}

bool FastEndsWithAnyText(TextList subs, TextView text) {
  return AnyOf(subs, [&](TextView s) {
    return s.size() <= text.size() && SameFoldedUnit(s.back(), text.back()) && EndsWith(s, text);
  });
}

bool FastAnyStartsWithText(TextView sub, TextList subs) { return AnyStartsWithTextOf(sub, subs); }
bool FastAnyStartsWithText(TextView sub, std::span<const TextView> subs) { return AnyStartsWithTextOf(sub, subs); }

bool FastAnyTextAt(TextView text, int32_t pos, TextList subs) {
  if (pos < 1 || static_cast<size_t>(pos) > text.size()) return false;
  const size_t at = static_cast<size_t>(pos) - 1;
  return AnyOf(subs, [&](TextView s) {
    return s.size() <= text.size() - at && SameFoldedUnit(s.front(), text[at]) && OccursAt(s, text, at);
  });
}

bool FastAnyTextEndsAt(TextView text, int32_t pos, TextList subs) {
  if (pos < 1 || static_cast<size_t>(pos) > text.size()) return false;
  const size_t end = static_cast<size_t>(pos);  // one past the last code unit
  return AnyOf(subs, [&](TextView s) {
    return s.size() <= end && SameFoldedUnit(s.back(), text[end - 1]) && OccursAt(s, text, end - s.size());
  });
}

bool FastSameOrPrefix(TextView a, TextView b) { return ShorterBeginsLonger(a, b); }

bool FastSameOrPrefixAny(TextView text, TextList subs) {
  return AnyOf(subs, [&](TextView s) { return ShorterBeginsLonger(text, s); });
}

bool FastStartsOrEndsWithOther(TextView a, TextView b) {
  if (a.empty() || b.empty()) return false;
  TextView shorter = a.size() <= b.size() ? a : b;
  TextView longer = a.size() <= b.size() ? b : a;
  return StartsWith(shorter, longer) || EndsWith(shorter, longer);
}

int32_t FastCountChar(char16_t ch, TextView text) {
  const char16_t f = GLOB_LowerCaseTable[ch];
  int32_t count = 0;
  for (char16_t c : text)
    if (GLOB_LowerCaseTable[c] == f) ++count;
  return count;
}

bool FastContainsText(TextView sub, TextView text, int32_t startPos) {
  // One unit: the last position first, a quick hit for separators and extensions.
  if (sub.size() == 1 && !text.empty() && static_cast<int64_t>(text.size()) >= NormalisedStart(startPos) &&
      SameFoldedUnit(text.back(), sub[0]))
    return true;
  return PosText<true>(sub, text, startPos, 0, 0, sub.empty() ? 0 : sub.size() - 1) > 0;
}

bool FastContainsAnyText(TextList subs, TextView text) {
  return AnyOf(subs, [&](TextView s) { return FastPosText(s, text, 1, 0) > 0; });
}

int32_t FastPosText(TextView sub, TextView text, int32_t startPos, int32_t skip) {
  return PosText<true>(sub, text, startPos, skip, 0, sub.empty() ? 0 : sub.size() - 1);
}

int32_t FastPosTextByUnits(TextView sub, TextView text, int32_t startPos, size_t first, size_t second) {
  if (first >= second || second >= sub.size()) return FastPosText(sub, text, startPos);
  return PosText<true>(sub, text, startPos, 0, first, second);
}

namespace narrow {

int32_t FastPosText(TextView sub, TextView text, int32_t startPos, int32_t skip) {
  return PosText<false>(sub, text, startPos, skip, 0, sub.empty() ? 0 : sub.size() - 1);
}

}  // namespace narrow

int32_t FastLastPosText(TextView sub, TextView text, int32_t minPos) {
  if (sub.empty() || text.empty()) return -1;
  minPos = NormalisedStart(minPos);
  const int64_t m = static_cast<int64_t>(sub.size());
  const int64_t n = static_cast<int64_t>(text.size());
  if (n < minPos || n - minPos + 1 < m) return -1;
  // The last start at or after minPos; overlapping occurrences count, so this is
  // the rightmost window that matches.
  for (int64_t p = n - m; p >= minPos - 1; --p)
    if (SameStretch(sub.data(), text.data() + p, static_cast<size_t>(m))) return static_cast<int32_t>(p + 1);
  return -1;
}

bool FastContainsWord(TextView word, TextView text) {
  if (word.empty() || word.size() > text.size()) return false;
  const int32_t n = Length(text);
  const int32_t m = Length(word);
  for (int32_t hit = FastPosText(word, text, 1, 0); hit > 0; hit = FastPosText(word, text, hit + 1, 0)) {
    const bool freeBefore = hit == 1 || !IsLetter(text[static_cast<size_t>(hit) - 2]);
    const int32_t after = hit + m;  // 1-based position after the occurrence
    const bool freeAfter = after > n || !IsLetter(text[static_cast<size_t>(after) - 1]);
    if (freeBefore && freeAfter) return true;
  }
  return false;
}

TStringList PatternListFromPipeText(TextView text) {
  TStringList list;
  size_t from = 0;
  while (from <= text.size()) {
    size_t bar = text.find(u'|', from);
    if (bar == TextView::npos) bar = text.size();
    Text part = FastTrimLowerCase(text.substr(from, bar - from));
    if (!part.empty()) list.Add(std::move(part));
    from = bar + 1;
  }
  if (list.Count() > 1) ReducePatternList(list);
  return list;
}

namespace {
void AddNonEmpty(TStringList& list, TextList a) {
  for (const Text& s : a)
    if (!s.empty()) list.Add(s);
}
}  // namespace

TStringList PatternListFromArray(TextList a) { return PatternListFromThreeArrays(a, {}, {}); }

TStringList PatternListFromTwoArrays(TextList a, TextList b) { return PatternListFromThreeArrays(a, b, {}); }

TStringList PatternListFromThreeArrays(TextList a, TextList b, TextList c) {
  TStringList list;
  AddNonEmpty(list, a);
  AddNonEmpty(list, b);
  AddNonEmpty(list, c);
  ReducePatternList(list);
  return list;
}

namespace {

// Up to this many entries the pairs are tried one by one: cheaper than building a trie.
constexpr size_t kMostPairwiseEntries = 16;

// The numbers of `texts` in the order a sorted list would hold them; texts
// equal folded are compared the same, so the stable sort keeps the first.
void SortAsList(std::span<const TextView> texts, std::vector<uint32_t>& order) {
  const auto less = [&texts](uint32_t a, uint32_t b) { return CompareListText(texts[a], texts[b], false) < 0; };
  // Many lists come from a sorted list without duplicates: one look at each
  // neighbour tells, and strictly rising texts are sorted and distinct already.
  if (std::adjacent_find(order.begin(), order.end(), [&less](uint32_t a, uint32_t b) { return !less(a, b); }) !=
      order.end())
    std::stable_sort(order.begin(), order.end(), less);
}

// A few folded texts: the first of equal ones kept, then each tried against
// each by a plain search, which finds what a folding one would. Only the few
// kept are sorted.
std::vector<uint32_t> ReducedFew(std::span<const TextView> texts, const std::vector<uint32_t>& order) {
  std::vector<uint32_t> distinct;
  distinct.reserve(order.size());
  for (const uint32_t i : order) {
    const TextView entry = texts[i];
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](uint32_t j) {
      return texts[j].size() == entry.size() && CompareListText(texts[j], entry, false) == 0;
    });
    if (!seen) distinct.push_back(i);
  }
  std::vector<uint32_t> kept;
  for (const uint32_t i : distinct) {
    const TextView entry = texts[i];
    const bool holds = std::any_of(distinct.begin(), distinct.end(), [&](uint32_t j) {
      return j != i && texts[j].size() <= entry.size() && entry.find(texts[j]) != TextView::npos;
    });
    if (!holds) kept.push_back(i);
  }
  SortAsList(texts, kept);
  return kept;
}

// Many folded texts, shortest first, each walked from each of its starts
// through a trie of the texts kept so far, so the cost follows their lengths
// rather than the square of their number. A text that holds another holds a
// kept one, which is no longer: only the kept enter the trie, and a walk that
// reaches the end of one drops the text, an equal kept before it included. A
// stable order keeps the first of equal texts; as no text is compared with
// another before, only the few kept are sorted. Two texts compare equal as a
// list sorts them only when they fold alike.
std::vector<uint32_t> ReducedMany(std::span<const TextView> texts, std::vector<uint32_t> order) {
  constexpr int32_t kRoot = 1;
  std::stable_sort(order.begin(), order.end(), [&texts](uint32_t a, uint32_t b) { return texts[a].size() < texts[b].size(); });
  // A state per unit at the most: room for them all at once rather than one by one.
  size_t mostStates = 2;
  for (const uint32_t k : order) mostStates += texts[k].size();
  TrieTransitions trie;
  trie.Resize(mostStates);
  std::vector<bool> ends(mostStates, false);  // a kept text ends at the state
  std::vector<uint32_t> kept;
  int32_t states = 2;
  for (const uint32_t k : order) {
    const TextView entry = texts[k];
    bool holds = false;
    for (size_t from = 0; from < entry.size() && !holds; ++from) {
      int32_t state = kRoot;
      for (size_t at = from; at < entry.size(); ++at) {
        state = trie.Find(state, FoldLower(entry[at]));
        if (state == 0) break;
        if (ends[static_cast<size_t>(state)]) {
          holds = true;
          break;
        }
      }
    }
    if (holds) continue;
    int32_t state = kRoot;
    for (char16_t unit : entry) {
      const char16_t folded = FoldLower(unit);
      int32_t next = trie.Find(state, folded);
      if (next == 0) {
        next = states++;
        trie.Add(state, folded, next);
      }
      state = next;
    }
    ends[static_cast<size_t>(state)] = true;
    kept.push_back(k);
  }
  SortAsList(texts, kept);
  return kept;
}

}  // namespace

std::vector<uint32_t> ReducedPatternPlaces(std::span<const TextView> folded) {
  std::vector<uint32_t> order;
  order.reserve(folded.size());
  for (uint32_t k = 0; k < folded.size(); ++k)
    if (!folded[k].empty()) order.push_back(k);
  // Containment is transitive, so one pass removes every entry that holds another.
  return order.size() <= kMostPairwiseEntries ? ReducedFew(folded, order) : ReducedMany(folded, std::move(order));
}

void ReducePatternList(TStringList& list) {
  if (list.Count() < 2) return;
  // The list's own texts, folded where they lie.
  std::vector<Text> taken = list.TakeStrings();
  for (Text& s : taken) FastLowerCaseInPlace(s);
  const std::vector<TextView> views(taken.begin(), taken.end());
  const std::vector<uint32_t> kept = ReducedPatternPlaces(views);
  list.Reserve(kept.size());
  for (const uint32_t k : kept) list.Add(std::move(taken[k]));
}

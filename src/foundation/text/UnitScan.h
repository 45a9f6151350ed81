#pragma once
// Where the units of a small set stand in a text, eight units a step where the
// build has SSE2. The path routines walk their texts at a few separators only;
// one walk shared by all of them keeps one copy of the block and tail handling
// and lets one test cover it. Pure functions over constant sets: safe across
// threads.
#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text/Text.h"

// A few code units, compared exactly, and optionally every unit outside one
// range of plain units (so "every control, blank and non-ASCII unit" is one
// test, not ninety). Constant once built: safe across threads.
template <size_t N>
struct TUnitSet {
  static_assert(N >= 1 && N <= 16, "a small set, one result bit per unit");

  std::array<char16_t, N> units;
  char16_t plainFirst = 0;  // units outside [plainFirst, plainLast] belong to the set
  char16_t plainLast = 0xFFFF;

  constexpr TUnitSet(const std::array<char16_t, N>& named, char16_t first = 0, char16_t last = 0xFFFF)
      : units(named), plainFirst(first), plainLast(last) {}

  constexpr bool HasRange() const { return plainFirst != 0 || plainLast != 0xFFFF; }
  constexpr bool Names(char16_t c) const {
    bool named = false;  // no early exit: one compare per unit, no branch per unit
    for (char16_t u : units) named |= c == u;
    return named;
  }
  constexpr bool Has(char16_t c) const {
    return (HasRange() && static_cast<char16_t>(c - plainFirst) > static_cast<char16_t>(plainLast - plainFirst)) ||
           Names(c);
  }
  // A unit that is none of `units`, to pad short texts with.
  constexpr char16_t Absent() const {
    char16_t c = 0;
    while (Names(c)) ++c;
    return c;
  }
};

namespace unit_scan {
#if defined(__SSE2__)
// Two mask bits a unit (the bytes of a 16-bit lane), set where the unit is in `set`.
template <size_t N>
[[gnu::always_inline]] inline unsigned BlockHits(const TUnitSet<N>& set, const char16_t* at) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i hits = _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(set.units[0])));
  for (size_t k = 1; k < N; ++k)
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(set.units[k]))));
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
  if (set.HasRange()) {
    // Shifted so that the plain range starts at 0: a saturating subtraction of
    // its width leaves 0 exactly for the plain units.
    const __m128i shifted = _mm_sub_epi16(block, _mm_set1_epi16(static_cast<short>(set.plainFirst)));
    const __m128i beyond = _mm_subs_epu16(shifted, _mm_set1_epi16(static_cast<short>(set.plainLast - set.plainFirst)));
    mask |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128()))) ^ 0xFFFFu;
  }
  return mask;
}
#endif
}  // namespace unit_scan

// The scans; `Wide` takes eight units a step where the build has SSE2. Always
// inlined, so that a constant set's units become constants; a caller with many
// call sites keeps one copy out of line itself.
template <bool Wide>
struct TUnitScan {
  // The first 0-based position at or after `from` whose unit is in `set` and
  // for which `stop(position)` holds, npos when none; `stop` sees every unit of
  // the set in order until then.
  template <size_t N, typename Stop>
  [[gnu::always_inline]] static size_t FirstWhere(const TUnitSet<N>& set, TextView text, size_t from, Stop stop) {
    const char16_t* units = text.data();
    const size_t n = text.size();
    size_t i = from;
#if defined(__SSE2__)
    if constexpr (Wide) {
      if (n >= 8 && i < n) {
        for (; i + 8 <= n; i += 8)
          for (unsigned mask = unit_scan::BlockHits(set, units + i) & 0x5555u; mask != 0; mask &= mask - 1)
            if (const size_t at = i + static_cast<size_t>(__builtin_ctz(mask)) / 2; stop(at)) return at;
        if (i == n) return TextView::npos;
        // The tail is the end of a block that overlaps the last one: its units
        // seen already are masked off.
        const size_t last = n - 8;
        for (unsigned mask = unit_scan::BlockHits(set, units + last) & ((0x5555u << (2 * (i - last))) & 0x5555u);
             mask != 0; mask &= mask - 1)
          if (const size_t at = last + static_cast<size_t>(__builtin_ctz(mask)) / 2; stop(at)) return at;
        return TextView::npos;
      }
    }
#endif
    for (; i < n; ++i)
      if (set.Has(units[i]) && stop(i)) return i;
    return TextView::npos;
  }

  // The last 0-based position before `end` whose unit is in `set` and for
  // which `stop(position)` holds, npos when none; `stop` sees every unit of the
  // set from the end down until then.
  template <size_t N, typename Stop>
  [[gnu::always_inline]] static size_t LastWhere(const TUnitSet<N>& set, TextView text, size_t end, Stop stop) {
    const char16_t* units = text.data();
    size_t i = end < text.size() ? end : text.size();
#if defined(__SSE2__)
    if constexpr (Wide) {
      if (i >= 8) {
        const auto visitDown = [&](unsigned mask, size_t base) {
          while (mask != 0) {
            const unsigned bit = 31u - static_cast<unsigned>(__builtin_clz(mask));
            mask &= ~(1u << bit);
            if (const size_t at = base + bit / 2; stop(at)) return at;
          }
          return TextView::npos;
        };
        for (; i >= 8; i -= 8)
          if (const size_t at = visitDown(unit_scan::BlockHits(set, units + i - 8) & 0x5555u, i - 8);
              at != TextView::npos)
            return at;
        if (i == 0) return TextView::npos;
        // The head is the start of a block that overlaps the one after it: its
        // units seen already are masked off.
        return visitDown(unit_scan::BlockHits(set, units) & ((1u << (2 * i)) - 1) & 0x5555u, 0);
      }
    }
#endif
    while (i-- > 0)
      if (set.Has(units[i]) && stop(i)) return i;
    return TextView::npos;
  }

  // 0-based position of the first unit of `set` at or after `from`, npos when none.
  template <size_t N>
  [[gnu::always_inline]] static size_t Next(const TUnitSet<N>& set, TextView text, size_t from = 0) {
    return FirstWhere(set, text, from, [](size_t) { return true; });
  }

  // 0-based position of the last unit of `set` before `end`, npos when none.
  template <size_t N>
  [[gnu::always_inline]] static size_t Last(const TUnitSet<N>& set, TextView text, size_t end = TextView::npos) {
    return LastWhere(set, text, end, [](size_t) { return true; });
  }

  // The 0-based first position of each of `set.units` in `text`, npos for one
  // absent (the range plays no part): one walk for all, ending once each is found.
  template <size_t N>
  [[gnu::always_inline]] static std::array<size_t, N> FirstOfEach(const TUnitSet<N>& set, TextView text) {
    std::array<size_t, N> first;
    first.fill(TextView::npos);
    size_t missing = N;
    FirstWhere(set, text, 0, [&](size_t at) {
      for (size_t k = 0; k < N; ++k) {
        if (text[at] != set.units[k] || first[k] != TextView::npos) continue;
        first[k] = at;
        --missing;
      }
      return missing == 0;
    });
    return first;
  }

  // Which units of `set` occur in `text`: bit k for `set.units[k]` (the range
  // plays no part).
  template <size_t N>
  [[gnu::always_inline]] static uint32_t Seen(const TUnitSet<N>& set, TextView text) {
    uint32_t present = 0;
#if defined(__SSE2__)
    if constexpr (Wide) {
      constexpr size_t kBlock = 8;
      if (text.empty()) return 0;
      // A short text is padded with a unit not in the set; the last block of a
      // longer one overlaps the block before it.
      char16_t padded[kBlock];
      const char16_t* data = text.data();
      size_t size = text.size();
      if (size < kBlock) {
        const char16_t pad = set.Absent();
        for (size_t k = 0; k < kBlock; ++k) padded[k] = k < size ? text[k] : pad;
        data = padded;
        size = kBlock;
      }
      __m128i wanted[N];
      __m128i seen[N];
      for (size_t k = 0; k < N; ++k) {
        wanted[k] = _mm_set1_epi16(static_cast<short>(set.units[k]));
        seen[k] = _mm_setzero_si128();
      }
      for (size_t i = 0;; i += kBlock) {
        const size_t at = i < size - kBlock ? i : size - kBlock;
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        for (size_t k = 0; k < N; ++k) seen[k] = _mm_or_si128(seen[k], _mm_cmpeq_epi16(block, wanted[k]));
        if (at == size - kBlock) break;
      }
      if constexpr (N <= 8) {
        // Each pack halves the lanes a unit holds and keeps a nonzero lane
        // nonzero, until every unit is one 16-bit lane: no branch per unit.
        __m128i lanes[8];
        for (size_t k = 0; k < 8; ++k) lanes[k] = k < N ? seen[k] : _mm_setzero_si128();
        const __m128i bytes01 = _mm_packs_epi16(lanes[0], lanes[1]), bytes23 = _mm_packs_epi16(lanes[2], lanes[3]);
        const __m128i bytes45 = _mm_packs_epi16(lanes[4], lanes[5]), bytes67 = _mm_packs_epi16(lanes[6], lanes[7]);
        const __m128i units = _mm_packs_epi16(_mm_packs_epi16(bytes01, bytes23), _mm_packs_epi16(bytes45, bytes67));
        const __m128i absent = _mm_cmpeq_epi16(units, _mm_setzero_si128());
        const unsigned absentBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(absent, absent))) & 0xFFu;
        return ~absentBits & ((uint32_t{1} << N) - 1);
      } else {
        for (size_t k = 0; k < N; ++k)
          if (_mm_movemask_epi8(seen[k]) != 0) present |= uint32_t{1} << k;
        return present;
      }
    }
#endif
    for (char16_t c : text)
      for (size_t k = 0; k < N; ++k) present |= static_cast<uint32_t>(c == set.units[k]) << k;
    return present;
  }
};

using UnitScan = TUnitScan<true>;

// The scans without the wide steps, the only ones of builds without SSE2: here
// so that the tests of every build cover them too.
namespace narrow {
using UnitScan = TUnitScan<false>;
}  // namespace narrow

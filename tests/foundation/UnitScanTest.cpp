// The scans for a small set of units, eight units a step and unit by unit,
// against a plain reference, around the block boundaries: a fault in the block
// or tail handling shows as a missed, repeated or invented position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/text/UnitScan.h"

namespace {

using search_test::Rng;

constexpr TUnitSet<1> kBackslash({u'\\'});
constexpr TUnitSet<2> kSlashOrBlank({u'\\', u' '});
constexpr TUnitSet<2> kLetterX({u'x', u'X'});
constexpr TUnitSet<7> kSeparators({u':', u'(', u')', u'{', u'}', u'.', u','});
// Named units plus everything but printable ASCII.
constexpr TUnitSet<4> kStops({u')', u'<', u'.', u'\\'}, 0x21, 0x7F);
constexpr TUnitSet<1> kNul({u'\0'});  // the unit a short text could be padded with
constexpr TUnitSet<1> kBeyondAscii({u'\u015C'});

// Hits and near misses: units whose low or high byte is that of a set unit
// (U+015C and U+5C00 against "\", U+0120 against the blank, U+0178 and U+0158
// against "x" and "X"), and both ends of the plain range.
const Text kProbes = Text(u"\\ xX:(){}.,)<a\u015C\u5C00\u0120\u0178\u0158\u0020\u0021\u007E\u007F\u0080\uFFFF") + u'\0';

template <size_t N>
bool RefHas(const TUnitSet<N>& set, char16_t c) {
  if (c < set.plainFirst || c > set.plainLast) return true;
  for (char16_t u : set.units)
    if (c == u) return true;
  return false;
}

template <size_t N>
std::vector<size_t> RefPositions(const TUnitSet<N>& set, TextView text, size_t from) {
  std::vector<size_t> at;
  for (size_t i = from; i < text.size(); ++i)
    if (RefHas(set, text[i])) at.push_back(i);
  return at;
}

template <size_t N>
std::array<size_t, N> RefFirstOfEach(const TUnitSet<N>& set, TextView text) {
  std::array<size_t, N> first;
  for (size_t k = 0; k < N; ++k) first[k] = text.find(set.units[k]);
  return first;
}

template <size_t N>
uint32_t RefSeen(const TUnitSet<N>& set, TextView text) {
  uint32_t seen = 0;
  for (size_t k = 0; k < N; ++k)
    if (text.find(set.units[k]) != TextView::npos) seen |= uint32_t{1} << k;
  return seen;
}

std::string Where(TextView text, size_t from) {
  return ::testing::PrintToString(Text(text)) + " from " + std::to_string(from);
}

// Every form, both ways, from every start.
template <size_t N>
void ExpectScansAgree(const TUnitSet<N>& set, TextView text) {
  for (size_t from = 0; from <= text.size() + 1; ++from) {
    const std::vector<size_t> expected = RefPositions(set, text, from);
    const size_t first = expected.empty() ? TextView::npos : expected.front();
    ASSERT_EQ(UnitScan::Next(set, text, from), first) << Where(text, from);
    ASSERT_EQ(narrow::UnitScan::Next(set, text, from), first) << Where(text, from);
    std::vector<size_t> wide, unitByUnit;
    const auto collect = [](std::vector<size_t>& into) {
      return [&into](size_t at) {
        into.push_back(at);
        return false;
      };
    };
    ASSERT_EQ(UnitScan::FirstWhere(set, text, from, collect(wide)), TextView::npos) << Where(text, from);
    narrow::UnitScan::FirstWhere(set, text, from, collect(unitByUnit));
    ASSERT_EQ(wide, expected) << Where(text, from);
    ASSERT_EQ(unitByUnit, expected) << Where(text, from);
    // Backwards from the same place: every position below it, last first.
    const std::vector<size_t> below = RefPositions(set, text.substr(0, std::min(from, text.size())), 0);
    std::vector<size_t> wideDown, unitByUnitDown;
    ASSERT_EQ(UnitScan::LastWhere(set, text, from, collect(wideDown)), TextView::npos) << Where(text, from);
    narrow::UnitScan::LastWhere(set, text, from, collect(unitByUnitDown));
    const std::vector<size_t> expectedDown(below.rbegin(), below.rend());
    ASSERT_EQ(wideDown, expectedDown) << Where(text, from);
    ASSERT_EQ(unitByUnitDown, expectedDown) << Where(text, from);
    if (below.size() >= 2) {  // stops at the second hit from the end
      const auto beforeLast = [&](size_t at) { return at < below.back(); };
      ASSERT_EQ(UnitScan::LastWhere(set, text, from, beforeLast), below[below.size() - 2]) << Where(text, from);
      ASSERT_EQ(narrow::UnitScan::LastWhere(set, text, from, beforeLast), below[below.size() - 2])
          << Where(text, from);
    }
    if (expected.size() >= 2) {  // stops at the second hit, not at the first block's end
      const auto afterFirst = [&](size_t at) { return at > expected[0]; };
      ASSERT_EQ(UnitScan::FirstWhere(set, text, from, afterFirst), expected[1]) << Where(text, from);
      ASSERT_EQ(narrow::UnitScan::FirstWhere(set, text, from, afterFirst), expected[1]) << Where(text, from);
    }
  }
  ASSERT_EQ(UnitScan::FirstOfEach(set, text), RefFirstOfEach(set, text)) << Where(text, 0);
  ASSERT_EQ(narrow::UnitScan::FirstOfEach(set, text), RefFirstOfEach(set, text)) << Where(text, 0);
  ASSERT_EQ(UnitScan::Seen(set, text), RefSeen(set, text)) << Where(text, 0);
  ASSERT_EQ(narrow::UnitScan::Seen(set, text), RefSeen(set, text)) << Where(text, 0);
}

template <size_t N>
void ExpectSetScansAgree(const TUnitSet<N>& set) {
  // One probe at each position of texts of 0 to 17 units, the rest plain;
  // then the probe at every position but one.
  for (size_t length = 0; length <= 17; ++length)
    for (size_t at = 0; at < length; ++at)
      for (char16_t probe : kProbes) {
        Text lone(length, u'a');
        lone[at] = probe;
        ExpectScansAgree(set, lone);
        Text crowd(length, probe);
        crowd[at] = u'a';
        ExpectScansAgree(set, crowd);
      }
  ExpectScansAgree(set, TextView());
  Rng rng(17);
  for (int round = 0; round < 300; ++round) {
    Text text(rng.Below(40), u'a');
    for (char16_t& c : text) c = kProbes[rng.Below(kProbes.size())];
    ExpectScansAgree(set, text);
  }
}

TEST(UnitScan, EveryFormFindsWhatUnitByUnitFinds) {
  ExpectSetScansAgree(kBackslash);
  ExpectSetScansAgree(kSlashOrBlank);
  ExpectSetScansAgree(kLetterX);
  ExpectSetScansAgree(kSeparators);
  ExpectSetScansAgree(kStops);
  ExpectSetScansAgree(kNul);
  ExpectSetScansAgree(kBeyondAscii);
}

// The range's edges and the padding, named: what a mix-up of signed and
// unsigned or of the two bytes of a unit would get wrong.
TEST(UnitScan, EdgesOfTheRangeAndOfTheText) {
  struct TCase {
    Text text;
    size_t first;  // with kStops
  };
  const TCase cases[] = {
      {u"abc", TextView::npos},
      {u"abc~\u007Fdefghijk", TextView::npos},
      {u"abcdefgh ijk", 8},
      {u"abcdefghijklmnop\u0080", 16},
      {u"abcdefghijklmnop\uFFFF", 16},
      {Text(u"abcdefghi") + u'\0', 9},
      {u"\u015C\u5C00\u0129\u0100abcdefgh\\", 0},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(UnitScan::Next(kStops, c.text), c.first) << ::testing::PrintToString(c.text);
    EXPECT_EQ(narrow::UnitScan::Next(kStops, c.text), c.first) << ::testing::PrintToString(c.text);
  }
  EXPECT_EQ(UnitScan::Seen(kNul, u"abc"), 0u);
  EXPECT_EQ(UnitScan::Seen(kNul, Text(u"ab") + u'\0'), 1u);
  EXPECT_EQ(UnitScan::Seen(kSeparators, u"a.b"), 1u << 5);
  EXPECT_EQ(UnitScan::Seen(kSeparators, u"c:\\x(y).z,w{v}"), 0x7Fu);
  constexpr size_t npos = TextView::npos;
  EXPECT_EQ(UnitScan::FirstOfEach(kSeparators, u"a.b.c:d,,"), (std::array<size_t, 7>{5, npos, npos, npos, npos, 1, 7}));
  EXPECT_EQ(UnitScan::FirstOfEach(kStops, u"\u0080~abcdefgh)"), (std::array<size_t, 4>{10, npos, npos, npos}));
}

}  // namespace

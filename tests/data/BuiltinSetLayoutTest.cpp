// Every generated set against the layout rules and against its own list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "DataFiles.h"
#include "SetFigures.h"
#include "data/CommonAppPublishers.h"
#include "data/CommonApps.h"
#include "data/FixedArrayStringStorage.h"
#include "data/GenericPathElements.h"
#include "data/GenericWords.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// One generated set with its source list. The members are functions, so a test fetches the data
// when it runs; all five of a row must belong to the same set.
struct SetUnderTest {
  const char* name;
  const TFixedSetLayout& (*layout)();
  const TFixedTable& (*table)();
  bool (*exists)(TextView);
  std::string_view (*list)();
};

const SetUnderTest kSets[] = {
    {"GenericWords", GenericWords_Layout, GenericWords_Table, GenericWords_Exists, DataFile_generic_words},
    {"TechnicalTerms", InvalidFuzzySoftwareSearchElems_Layout, InvalidFuzzySoftwareSearchElems_Table,
     InvalidFuzzySoftwareSearchElems_Exists, DataFile_technical_terms},
    {"CommonAppPublishers", CommonAppPublishers_Layout, CommonAppPublishers_Table,
     CommonAppPublishers_Exists, DataFile_common_publishers},
    {"GenericPathElements", GenericPathElements_Layout, GenericPathElements_Table,
     GenericPathElements_Exists, DataFile_generic_path_elements},
    {"CommonApps", CommonApps_Layout, CommonApps_Table, CommonApps_Exists, DataFile_common_apps},
};

bool ByteLess(const std::string& a, const std::string& b) {
  // Compared as unsigned bytes, since char may be signed: 0xE9 would then count as -23 and sort
  // before 'a' (97) instead of after it.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

class BuiltinSetTest : public testing::TestWithParam<SetUnderTest> {
 protected:
  void SetUp() override {
    FLines = DataFileLines(GetParam().list());
    // Stored forms make the comparison independent of how a line is written in the list. Lines
    // with the same stored form collapse into one here but stay separate in FLines.
    for (const Text& line : FLines) FStored.insert(StoredForm(line));
  }
  bool Listed(TextView text) const { return FStored.count(StoredForm(text)) != 0; }

  std::vector<Text> FLines;
  std::set<std::string> FStored;
};

TEST_P(BuiltinSetTest, FixedDataKeepsTheLayoutRules) {
  const TFixedSetLayout& layout = GetParam().layout();
  // Both collect what the entries really use, for the comparison with the layout's flags below.
  // Lengths are indexed directly, hence 129 places for 1 to 128.
  std::vector<bool> hashes(65536), lengths(129);
  for (int b = 0; b < 256; ++b) {
    std::string previous;
    for (const TBytes& e : layout.Bucket(static_cast<uint8_t>(b))) {
      // An entry is its check byte followed by the text, so two bytes are the least for a text
      // that is not empty.
      ASSERT_GE(e.size(), 2u);
      // The hash covers the text without the check byte and must lead back to the bucket and check
      // byte the entry was filed under.
      const TAdsHash h = ArrayDataStorageHash(e.data() + 1, e.size() - 1);
      EXPECT_EQ(h.bucket, b);
      EXPECT_EQ(h.checkByte, e[0]);
      const std::string whole(e.begin(), e.end());
      // The order is strict: an entry equal to the one before fails as well. The check byte takes
      // part, so it sorts before the text does.
      EXPECT_TRUE(previous.empty() || ByteLess(previous, whole)) << "bucket " << b << " out of order";
      previous = whole;
      hashes[h.wordHash] = true;
      lengths[e.size() - 1] = true;
    }
  }
  // Compared both ways: a flag without an entry fails just like an entry without a flag. Places
  // from 65536 on, if the array has them, must be clear.
  for (size_t w = 0; w < THashArr::kSize; ++w)
    ASSERT_EQ((*layout.hashArr)[w], w < 65536 && hashes[w]) << "word hash " << w;
  // The layout's length flags start at length 1, so length 5 is place 4.
  for (size_t len = 1; len <= 128; ++len) EXPECT_EQ((*layout.lenArr)[len - 1], lengths[len]) << "length " << len;
}

TEST_P(BuiltinSetTest, HoldsExactlyTheListedTexts) {
  const SetFigures figures = FiguresOf(GetParam().layout());
  // Sets drop repeats, so comparing them alone would miss a text held twice; the count shows it.
  EXPECT_EQ(figures.entries, FLines.size());
  EXPECT_EQ(std::set<std::string>(figures.texts.begin(), figures.texts.end()), FStored);
}

// Places are taken from the first on, a marked bucket is full, and each
// entry sits in the first bucket with its place from its home on, past buckets
// bearing its pass mark only; a text the pool is read for has its filter flag.
TEST_P(BuiltinSetTest, TablesPlaceEveryEntryInTheBucketsFromItsHome) {
  const TFixedSetLayout& layout = GetParam().layout();
  const TFixedTable& table = GetParam().table();
  ASSERT_GE(table.bucketCount, 1u);
  ASSERT_GE(table.wideCount, 1u);
  // Whether place i of a bucket is taken, and whether it holds these words.
  const auto taken = [](const TFixedSlot& s) { return s.k1 != 0; };
  const auto wideTaken = [](const TFixedWideSlot& s) { return s.k[3] != 0; };
  size_t places = 0;
  for (uint32_t b = 0; b < table.bucketCount; ++b) {
    const TFixedSlot* s = table.buckets[b].slots;
    for (size_t i = 0; i < kFixedBucketSlots; ++i) {
      places += taken(s[i]);
      // Places fill without gaps: taken, free, taken fails at the third place.
      ASSERT_TRUE(i == 0 || taken(s[i - 1]) || !taken(s[i])) << "bucket " << b;
    }
    // The first place's k0 carries the pass marks for the whole bucket. As places have no gaps, a
    // taken last place proves the bucket full.
    ASSERT_TRUE((s[0].k0 & kFixedPassMarks) == 0 || taken(s[kFixedBucketSlots - 1])) << "bucket " << b;
  }
  for (uint32_t b = 0; b < table.wideCount; ++b) {
    const TFixedWideSlot* s = table.wideBuckets[b].slots;
    places += wideTaken(s[0]) + wideTaken(s[1]);
    ASSERT_TRUE(wideTaken(s[0]) || !wideTaken(s[1])) << "wide bucket " << b;
    ASSERT_TRUE((s[0].k[0] & kFixedPassMarks) == 0 || wideTaken(s[1])) << "wide bucket " << b;
  }
  // An entry lives in one of the two tables, so their taken places together must match the
  // layout's count; a stray or doubled place would raise it.
  EXPECT_EQ(places, layout.entries.size());

  for (const TBytes& e : layout.entries) {
    const size_t n = e.size() - 1;
    // The key functions get the text without its check byte and with 24 zero bytes behind it: a
    // text of 5 bytes becomes a buffer of 29.
    std::vector<uint8_t> padded(e.begin() + 1, e.end());
    padded.resize(n + 24);
    if (FixedWideFits(padded.data(), n)) {
      const TFixedWideKey key = FixedWideKey(padded.data(), n);
      uint32_t b = FixedTableBucketOf(FixedWideKeyHash(key), table.wideCount);
      // Walks from the home bucket and wraps at the end: with 5 buckets and home 4 it visits 4, 0,
      // 1 and so on. The assertion on passed stops it after one full round.
      for (size_t passed = 0;; b = b + 1 == table.wideCount ? 0 : b + 1, ++passed) {
        ASSERT_LT(passed, table.wideCount) << std::string(e.begin() + 1, e.end());
        const TFixedWideSlot* s = table.wideBuckets[b].slots;
        const auto holds = [&](const TFixedWideSlot& slot) {
          // The marks belong to the bucket and not to the key, so they are masked out before
          // comparing.
          return (slot.k[0] & ~kFixedPassMarks) == key.k[0] && slot.k[1] == key.k[1] && slot.k[2] == key.k[2] &&
                 slot.k[3] == key.k[3];
        };
        if (holds(s[0]) || holds(s[1])) break;
        // Reached only when the entry is not in this bucket, which must then bear the mark of the
        // entry's hash.
        ASSERT_NE(s[0].k[0] & FixedTablePassMark(FixedWideKeyHash(key)), 0u)
            << "unmarked bucket before " << std::string(e.begin() + 1, e.end());
      }
      continue;
    }
    // Taken from the entry itself, which points into the pool, and not from the padded copy; the 1
    // skips the check byte.
    const uint64_t offset = static_cast<uint64_t>(e.data() + 1 - table.pool);
    const TFixedEntryPlace place = FixedTableEntryPlace(padded.data(), n, offset);
    if ((place.k1 & kFixedLong) != 0) {
      EXPECT_TRUE((*table.filter)[FixedTableFilterBit(place.hash)]);
    } else {
      EXPECT_TRUE(n <= kFixedShortMax);
      // The key shares k0 with the pass marks, so a key bit there would pass for a mark.
      EXPECT_EQ(place.k0 & kFixedPassMarks, 0u);
      EXPECT_EQ(place.k1 & kFixedLong, 0u);
    }
    uint32_t b = FixedTableBucketOf(place.hash, table.bucketCount);
    // The same wrapping walk as for the wide table, here over the narrower places and with the
    // hash the entry's place was made from.
    for (size_t passed = 0;; b = b + 1 == table.bucketCount ? 0 : b + 1, ++passed) {
      ASSERT_LT(passed, table.bucketCount) << std::string(e.begin() + 1, e.end());
      const TFixedSlot* s = table.buckets[b].slots;
      const auto holds = [&](const TFixedSlot& slot) {
        return (slot.k0 & ~kFixedPassMarks) == place.k0 && slot.k1 == place.k1;
      };
      if (std::any_of(s, s + kFixedBucketSlots, holds)) break;
      ASSERT_NE(s[0].k0 & FixedTablePassMark(place.hash), 0u)
          << "unmarked bucket before " << std::string(e.begin() + 1, e.end());
    }
  }
}

TEST_P(BuiltinSetTest, FindsEveryListedTextInAnyOrderAndCase) {
  const auto exists = GetParam().exists;
  for (const Text& line : FLines) ASSERT_TRUE(exists(line)) << TextToUtf8(line);
  // The second pass runs backwards, so an answer that depended on the look-up before it would
  // show.
  for (auto it = FLines.rbegin(); it != FLines.rend(); ++it) ASSERT_TRUE(exists(*it)) << TextToUtf8(*it);
  for (const Text& line : FLines) {
    // Upper case may leave Latin-1 (the micro sign becomes a Greek capital),
    // so the expectation is the listed state of what the upper case folds to.
    const Text upper = FastUpperCase(line);
    ASSERT_EQ(exists(upper), Listed(upper)) << TextToUtf8(line);
  }
}

TEST_P(BuiltinSetTest, NearMissesAreNotFound) {
  const auto exists = GetParam().exists;
  for (const Text& line : FLines) {
    Text changed = line;
    // The middle unit becomes q, or x where it is q already, so the text really changes: "abc"
    // gives "aqc" and "aqc" gives "axc". Lines must not be empty here or in the steps below.
    changed[changed.size() / 2] = changed[changed.size() / 2] == u'q' ? u'x' : u'q';
    Text longer = line + u"s";
    Text shorter = line.substr(0, line.size() - 1);
    Text padded = line + u" ";
    // A variant may itself be listed, a plural for instance, so the list decides what is expected.
    for (const Text& miss : {changed, longer, shorter, padded})
      ASSERT_EQ(exists(miss), Listed(miss)) << TextToUtf8(miss);
    // Repeats the line until it passes 128 units, the longest length the layout has a flag for: 50
    // units grow to 100, then 150. No set may hold such a text.
    Text tooLong = line;
    while (tooLong.size() <= 128) tooLong += line;
    ASSERT_FALSE(exists(tooLong));
  }
}

// The table's look-up against the bucketed storage over the same entries and
// against the list, over every listed text and, for each, texts in random
// case, with a unit swapped for one that folds specially or keeps only its low
// byte (so may alias a listed byte), one dropped or added, cut at each length
// the fast paths split on, and plain random texts. Fixed seed.
TEST_P(BuiltinSetTest, AnswersAsTheBucketedStorageAndTheListOnVariedTexts) {
  const TFixedSetLayout& layout = GetParam().layout();
  const auto exists = GetParam().exists;
  TArrayDataStorage buckets(layout.hashArr, layout.lenArr);
  // Built from the layout's own flags and buckets, so a different answer points to the table's
  // look-up or to the storage, not to other data.
  for (int b = 0; b < 256; ++b) buckets.AddData(layout.Bucket(static_cast<uint8_t>(b)), static_cast<uint8_t>(b));
  // Holds the neighbours of the ASCII letters, Latin-1 letters and units beyond a byte. 0x161, for
  // example, has the low byte 0x61, which is 'a', and must not be taken for it.
  const char16_t kUnits[] = {u'a', u'Z', u'@', u'[', u'`', u'{', u' ', u'0', 0x7F, 0x80, 0xB5, 0xC0, 0xC9, 0xDE,
                             0xDF, 0xE9, 0xFF, 0x130, 0x131, 0x161, 0x178, 0x212A, 0x2019, 0xFF21, 0xD800, 0xFFFF,
                             0x0000, 0x0300, 0x0142};
  std::mt19937 rng(28);
  // A failed assertion leaves only this lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to end the test.
  const auto check = [&](const Text& q) {
    ASSERT_EQ(exists(q), buckets.Exists(q)) << TextToUtf8(q);
    ASSERT_EQ(exists(q), Listed(q)) << TextToUtf8(q);
  };
  for (const Text& line : FLines) {
    ASSERT_NO_FATAL_FAILURE(check(line));
    Text mixed = line;
    for (char16_t& c : mixed)
      if (rng() % 2) c = FastUpperCase(Text(1, c))[0];
    ASSERT_NO_FATAL_FAILURE(check(mixed));
    Text swapped = mixed;
    swapped[rng() % swapped.size()] = kUnits[rng() % std::size(kUnits)];
    ASSERT_NO_FATAL_FAILURE(check(swapped));
    ASSERT_NO_FATAL_FAILURE(check(mixed.substr(1)));
    ASSERT_NO_FATAL_FAILURE(check(mixed + kUnits[rng() % std::size(kUnits)]));
    // A text shorter than the cut is checked whole, as min keeps the length in range.
    for (size_t cut : {3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 31u, 32u, 33u})
      ASSERT_NO_FATAL_FAILURE(check(mixed.substr(0, std::min(cut, mixed.size()))));
    // Units whose folded byte is zero, as the padding of a key is.
    ASSERT_NO_FATAL_FAILURE(check(mixed + char16_t{0}));
    ASSERT_NO_FATAL_FAILURE(check(mixed.substr(0, mixed.size() - 1) + char16_t{0x300}));
  }
  // Texts of nothing but zero units differ from padding by their length alone.
  for (size_t n = 1; n <= 40; ++n) ASSERT_NO_FATAL_FAILURE(check(Text(n, char16_t{0})));
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 1 to 40. About three units in four are small letters, the rest come from
    // the special ones.
    Text q(1 + rng() % 40, u'a');
    for (char16_t& c : q) c = rng() % 4 ? static_cast<char16_t>(u'a' + rng() % 26) : kUnits[rng() % std::size(kUnits)];
    ASSERT_NO_FATAL_FAILURE(check(q));
  }
}

// The set's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sets, BuiltinSetTest, testing::ValuesIn(kSets),
                         [](const testing::TestParamInfo<SetUnderTest>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks the multi-key text search by adding keys with values and comparing what a look-up in a
 * text returns. Small hand-made cases come first, covering word borders, trimming, merged values
 * and keys that overlap inside one another. The last test feeds the same generated keys to the
 * search and to a slow model defined here, comparing counts and answers after each key. Keys are
 * added one by one between look-ups, so answers must be right at each stage and not just after the
 * last key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SearchTestSupport.h"
#include "foundation/search/FastMultiStringSearch.h"

namespace {

// The plain model: every key tried at every end position of the text without its
// blanks; the earliest end wins, and there the longest key.
class PlainMultiSearch {
 public:
  // A key in which an earlier key is already found as a whole word gets no entry of its own: its
  // value joins the one Find picks. With "foo" held, adding "foo bar" only extends the value of
  // "foo", so the order of adding decides which keys exist.
  void Add(TextView key, TextView value) {
    const Text trimmed = TrimMultiSearchSeparators(key);
    if (trimmed.empty()) return;
    const int32_t found = Find(trimmed);
    if (found >= 0) {
      Text& held = FValues[static_cast<size_t>(found)];
      const Text marked = Text(value) + u"|";
      // A lone first value carries no bar, so it needs the direct comparison; later ones are found
      // by their closing bar. "A" plus "B" gives "A|B|", then "C" gives "A|B||C|", and adding "B"
      // again changes nothing.
      if (held != value && held.find(marked) == Text::npos) held += u"|" + marked;
      return;
    }
    Text folded;
    for (char16_t c : trimmed)
      if (c != u' ') folded += GLOB_LowerCaseTable[c];
    FKeys.push_back(folded);
    FValues.emplace_back(value);
  }

  Text Exists(TextView str) const {
    const int32_t found = Find(str);
    return found < 0 ? Text() : FValues[static_cast<size_t>(found)];
  }

  int32_t Count() const { return static_cast<int32_t>(FKeys.size()); }

 private:
  // Matching runs on the folded text without blanks, while word borders are judged on the original
  // text. That is why `at` maps each folded unit back to its index in `str`. Returns the key's
  // index, or -1 when no key fits.
  int32_t Find(TextView str) const {
    std::vector<size_t> at;  // positions of the non-blank code units
    Text folded;
    for (size_t i = 0; i < str.size(); ++i)
      if (str[i] != u' ') {
        at.push_back(i);
        folded += GLOB_LowerCaseTable[str[i]];
      }
    for (size_t j = 0; j < at.size(); ++j) {
      const size_t end = at[j];
      // No key can end here when the next original unit, blanks included, continues the word.
      if (end + 1 < str.size() && !IsMultiSearchSeparator(str[end + 1])) continue;
      int32_t best = -1;
      for (size_t k = 0; k < FKeys.size(); ++k) {
        const Text& key = FKeys[k];
        // A key longer than the j + 1 units read so far cannot end here; testing that first also
        // keeps the unsigned subtraction from wrapping.
        if (key.size() > j + 1 || folded.compare(j + 1 - key.size(), key.size(), key) != 0) continue;
        const size_t start = at[j + 1 - key.size()];
        if (start > 0 && !IsMultiSearchSeparator(str[start - 1])) continue;
        if (best < 0 || key.size() > FKeys[static_cast<size_t>(best)].size()) best = static_cast<int32_t>(k);
      }
      // Stopping at the first end with a match means a shorter key can beat a longer one that ends
      // later: with "k-m" and "k" both held, the text "k-m" gives "k".
      if (best >= 0) return best;
    }
    return -1;
  }

  std::vector<Text> FKeys;
  std::vector<Text> FValues;
};

}  // namespace

TEST(FastMultiStringSearch, FindsKeysAsWholeWordsIgnoringCaseAndBlanks) {
  TFastMultiStringSearch search;
  search.Add(u"Program Files\\Vendor App\\", u"A");
  search.Add(u"foo", u"F");
  // "vendor apps" fails because the "s" carries the word on, and "foo1" because a digit does too.
  // In "a f o o b" the blanks are skipped while matching, yet they still border the word.
  const std::vector<std::pair<Text, Text>> cases = {
      {u"c:\\program files\\vendor app\\bin\\x.exe", u"A"},
      {u"c:\\program files\\vendor apps\\", u""},
      {u"programfiles\\vendorapp", u"A"},
      {u"PROGRAM FILES\\VENDOR APP", u"A"},
      {u"xfoo", u""},
      {u"x.foo!", u"F"},
      {u"foo1", u""},
      {u"a f o o b", u"F"},
      {u"", u""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(search.Exists(text), expected) << ::testing::PrintToString(text);
}

TEST(FastMultiStringSearch, KeysAreTrimmedOfSeparators) {
  TFastMultiStringSearch search;
  search.Add(u"-foo-", u"A");
  search.Add(u"---", u"B");
  search.Add(u"  ", u"C");
  // "---" and the two blanks trim to nothing, so neither they nor their values are stored.
  EXPECT_EQ(search.Count(), 1);
  EXPECT_EQ(search.Machine().Key(1), u"foo");
  EXPECT_EQ(search.Exists(u"foo"), u"A");
}

TEST(FastMultiStringSearch, FurtherValuesOfAKeyAreAppendedBetweenBars) {
  TFastMultiStringSearch search;
  search.Add(u"foo", u"A");
  search.Add(u"FOO", u"B");
  search.Add(u"foo bar", u"C");
  // "FOO" is the same key as "foo", and "foo bar" holds it as a whole word, so one key collects
  // the three values.
  EXPECT_EQ(search.Count(), 1);
  EXPECT_EQ(search.Exists(u"foo"), u"A|B||C|");
  search.Add(u"foo", u"B");
  search.Add(u"foo", u"A");
  EXPECT_EQ(search.Exists(u"foo"), u"A|B||C|");
  EXPECT_EQ(search.Exists(u"bar"), u"");
}

TEST(FastMultiStringSearch, NewStateBecomesTheSuffixOfExistingStates) {
  TFastMultiStringSearch search;
  search.Add(u"a-bx", u"A");
  search.Add(u"bc", u"B");
  // After "a-b" the text leaves the path of "a-bx"; the search must go on from the "b" that starts
  // "bc", although that key was added later.
  EXPECT_EQ(search.Exists(u"a-bc"), u"B");
  EXPECT_EQ(search.Exists(u"a-bx"), u"A");
}

// A key that ends where a longer key's state is reached, or that is a whole word
// where the longer key ending at the same place is not.
TEST(FastMultiStringSearch, FindsAKeyThatEndsInsideALongerKey) {
  TFastMultiStringSearch search;
  search.Add(u"x-abc", u"A");
  search.Add(u"ab", u"B");
  search.Add(u"k-m", u"C");
  search.Add(u"m", u"D");
  // "ab" is not a whole word in "x-abc", and "m" was added after "k-m", so nothing merged yet.
  EXPECT_EQ(search.Count(), 4);
  EXPECT_EQ(search.Exists(u"x-ab"), u"B");
  EXPECT_EQ(search.Exists(u"x-abc"), u"A");
  // The "z" spoils the left border of "k-m", so the shorter "m" ending at the same place has to
  // answer.
  EXPECT_EQ(search.Exists(u"zk-m"), u"D");
  EXPECT_EQ(search.Exists(u"k-m"), u"C");
  // ... so a new key that holds it as a whole word merges into it.
  search.Add(u"x-ab\\y", u"E");
  EXPECT_EQ(search.Count(), 4);
  EXPECT_EQ(search.Exists(u"ab"), u"B|E|");
}

// A key whose state already exists is found from the longer states built before it.
TEST(FastMultiStringSearch, AKeyOnAnExistingStateIsFoundFromLongerStates) {
  TFastMultiStringSearch search;
  search.Add(u"abc", u"A");
  search.Add(u"x-abz", u"B");
  EXPECT_EQ(search.Exists(u"x-ab"), u"");
  // "ab" is already the beginning of "abc" and the tail of "x-ab", so this key's end must also
  // become known on the longer path.
  search.Add(u"ab", u"C");
  EXPECT_EQ(search.Exists(u"x-ab"), u"C");
  EXPECT_EQ(search.Exists(u"x-abz"), u"B");
  EXPECT_EQ(search.Exists(u"abc"), u"A");
}

TEST(FastMultiStringSearch, KeysThatShareLowBytesStayApart) {
  TFastMultiStringSearch search;
  // U+0161 has the low byte 0x61, which is "a"; comparing low bytes alone would take this key for
  // "qaz".
  search.Add(u"q\u0161z", u"A");
  search.Add(u"qaz", u"B");
  search.Add(u"\u0414\u043E\u043C", u"C");
  EXPECT_EQ(search.Count(), 3);
  EXPECT_EQ(search.Exists(u"x\\qaz"), u"B");
  EXPECT_EQ(search.Exists(u"x\\Q\u0160Z"), u"A");
  EXPECT_EQ(search.Exists(u"\u0434\u041E\u041C.txt"), u"C");
  EXPECT_EQ(search.Exists(u"\u0434\u043E\u0461"), u"");
}

// Keys added while look-ups run, against the plain model, in several orders.
TEST(FastMultiStringSearch, AgreesWithThePlainSearchWhileKeysAreAdded) {
  for (uint64_t seed : {1111u, 2222u, 3333u}) {
    search_test::Rng rng(seed);
    std::vector<Text> texts;
    for (int i = 0; i < 400; ++i) texts.push_back(search_test::RandomText(rng, 0, 50));
    const std::vector<Text> keys = search_test::RandomTerms(rng, texts, 400);
    TFastMultiStringSearch search;
    PlainMultiSearch plain;
    for (size_t k = 0; k < keys.size(); ++k) {
      // Nine values shared by up to 400 keys make merged keys meet both new values and ones they
      // already hold.
      const Text value = IntToStr(static_cast<int64_t>(k % 9));
      search.Add(keys[k], value);
      plain.Add(keys[k], value);
      // Equal counts show that both sides took the same choice between merging a key and storing
      // it.
      ASSERT_EQ(search.Count(), plain.Count()) << ::testing::PrintToString(keys[k]);
      for (int probe = 0; probe < 20; ++probe) {
        const Text& text = texts[rng.Below(texts.size())];
        ASSERT_EQ(search.Exists(text), plain.Exists(text)) << ::testing::PrintToString(text) << " after key " << k;
      }
    }
    for (const Text& text : texts) ASSERT_EQ(search.Exists(text), plain.Exists(text)) << ::testing::PrintToString(text);
  }
}

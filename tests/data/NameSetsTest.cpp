// The built-in sets of common program names, common publishers and generic
// path elements, and the three-character prefix filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "DataFiles.h"
#include "SetFigures.h"
#include "data/CommonAppPublishers.h"
#include "data/CommonApps.h"
#include "data/FixedArrayStringStorage.h"
#include "data/GenericPathElements.h"

namespace {

struct NameCase {
  const char16_t* text;
  bool expected;
};

TEST(GenericPathElements, FiguresOfTheWholeList) {
  const SetFigures f = FiguresOf(GenericPathElements_Layout());
  EXPECT_EQ(f.entries, 446u);
  EXPECT_EQ(256 - f.emptyBuckets, 218);
  EXPECT_EQ(f.maxBucketSize, 5);
  int smallest = 99;
  for (int b = 0; b < 256; ++b) {
    const size_t size = GenericPathElements_Layout().Bucket(static_cast<uint8_t>(b)).size();
    if (size > 0) smallest = std::min(smallest, static_cast<int>(size));
  }
  EXPECT_EQ(smallest, 1);
  EXPECT_EQ(f.lengthCounts.begin()->first, 3);
  EXPECT_EQ(f.lengthCounts.rbegin()->first, 38);
}

TEST(GenericPathElements, AnswersForWholeTextsIgnoringCase) {
  const NameCase cases[] = {
      {u"system32", true},           {u"SYSTEM32", true},
      {u"program files (x86)", true}, {u"Program Files (x86)", true},
      {u"program files (x", true},   {u"x86)", true},
      {u"files (x86)\\windows", true}, {u"s-1-5-18", true},
      {u"\u0162ache", true},         // U+0162 counts as its low byte, 'c'
      {u"cache ", false},            {u"", false},
      {u"system64", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(GenericPathElements_Exists(c.text), c.expected) << TextToUtf8(c.text);
  EXPECT_FALSE(GenericPathElements_Exists(Text(129, u'a')));
}

TEST(CommonAppPublishers, AnswersForWholeTextsIgnoringCase) {
  const NameCase cases[] = {
      {u"microsoft", true},           {u"MICROSOFT", true},
      {u"microsoft corporation", false},
      {u"holvenard", true},
      {u"forte internet", true},      {u"fort\u00e9 internet", true}, {u"FORT\u00c9 INTERNET", true},
      {u"win rar", true},             {u"win.rar", true},             {u"winrar", true},
      {u"br\u00f8derbund", true},     {u"broderbund", true},
      {u"", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(CommonAppPublishers_Exists(c.text), c.expected) << TextToUtf8(c.text);
  EXPECT_TRUE(CommonAppPublishers_PrefixExists(u'1', u'6', u' '));
  EXPECT_TRUE(CommonAppPublishers_PrefixExists(u'M', u'I', u'c'));
}

// The filter must agree with the list on every triple of the characters the
// lists are made of, in either case, and on the first three characters of
// every text.
void ExpectPrefixFilterAgrees(std::string_view list, bool (*prefixExists)(char16_t, char16_t, char16_t)) {
  std::set<std::tuple<char16_t, char16_t, char16_t>> triples;
  for (const Text& line : DataFileLines(list)) {
    ASSERT_GE(line.size(), 3u);
    triples.emplace(line[0], line[1], line[2]);
    ASSERT_TRUE(prefixExists(line[0], line[1], line[2])) << TextToUtf8(line);
  }
  const Text alphabet = u"abcdefghijklmnopqrstuvwxyz0123456789 .-&?";
  for (char16_t a : alphabet)
    for (char16_t b : alphabet)
      for (char16_t c : alphabet) {
        const bool listed = triples.count({a, b, c}) != 0;
        ASSERT_EQ(prefixExists(a, b, c), listed) << char(a) << char(b) << char(c);
        if (a >= u'a' && a <= u'z') {
          ASSERT_EQ(prefixExists(static_cast<char16_t>(a - 32), b, c), listed);
        }
      }
}

// Tables from one triple to one that fills every place it may: triples that
// share a home place run on past it, wrapping at the table's end, and a
// triple absent must stop at the first free place, not before.
TEST(PrefixTripleFilter, FindsEveryTripleKeptAndNoOther) {
  std::vector<uint64_t> kept;
  for (uint64_t c = 0; c < 40; ++c) {
    kept.push_back(uint64_t{'a'} << 32 | uint64_t{'b' + c % 5} << 16 | ('c' + c));
    std::sort(kept.begin(), kept.end());
    const TPrefixTripleFilter filter(kept);
    for (char16_t a = u'`'; a <= u'b'; ++a)
      for (char16_t b = u'a'; b <= u'h'; ++b)
        for (char16_t c3 = u'a'; c3 <= u'z' + 20; ++c3) {
          const uint64_t key = uint64_t{a} << 32 | uint64_t{b} << 16 | c3;
          ASSERT_EQ(filter.Contains(a, b, c3), std::binary_search(kept.begin(), kept.end(), key))
              << kept.size() << " kept, asked " << char(a) << char(b) << char(c3);
        }
  }
}

TEST(CommonAppPublishers, PrefixFilterAgreesWithTheList) {
  ExpectPrefixFilterAgrees(DataFile_common_publishers(), CommonAppPublishers_PrefixExists);
}

TEST(CommonApps, AnswersForWholeTextsIgnoringCase) {
  const NameCase cases[] = {
      {u"winrar", true},
      {u"WinRAR", true},
      {u"winrar ", false},
      {u"7-zip", true},
      {u"7 zip", false},
      {u"microsoft .net host", true},
      {u"microsoft net host", true},
      {u"microsoft  net host", true},
      {u"calibre", true},
      {u"\u0162alibre", true},           // U+0162 counts as its low byte, 'c'
      {u"\u039ctorrent", true},          // Greek capital mu lowers to U+03BC, byte 0xBC
      {u"\u00b5torrent", true},          // the micro sign, byte 0xB5
      {u"\ufeffgoogle earth", true},
      {u"?google earth", true},
      {u"google earth", true},
      {u"audacity", true},
      {u"vlc media player", true},
      {u"code::blocks", true},
      {u"notepad++", true},
      {u"the bat!", true},
      {u"should i remove it?", true},
      {u"dell supportassist os recovery plugin for dell update", true},
      {u"", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(CommonApps_Exists(c.text), c.expected) << TextToUtf8(c.text);
  EXPECT_FALSE(CommonApps_Exists(Text(129, u'w')));
}

TEST(CommonApps, PrefixFilterComparesWholeCharacters) {
  EXPECT_TRUE(CommonApps_PrefixExists(u'w', u'i', u'n'));
  EXPECT_TRUE(CommonApps_PrefixExists(u'W', u'I', u'N'));
  EXPECT_TRUE(CommonApps_PrefixExists(u'W', u'i', u'N'));
  EXPECT_FALSE(CommonApps_PrefixExists(u'x', u'q', u'z'));
  EXPECT_FALSE(CommonApps_PrefixExists(u'\u0162', u'a', u'l'));
  EXPECT_TRUE(CommonApps_PrefixExists(u'\ufeff', u'g', u'o'));
  EXPECT_TRUE(CommonApps_PrefixExists(u'?', u'g', u'o'));
}

TEST(CommonApps, PrefixFilterAgreesWithTheList) {
  ExpectPrefixFilterAgrees(DataFile_common_apps(), CommonApps_PrefixExists);
}

}  // namespace

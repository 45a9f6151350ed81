/*
 * Checks the set of technical terms in two ways: by figures over the whole layout, such as bucket
 * sizes, lengths and permitted bytes, and by asking InvalidFuzzySoftwareSearchElems_Exists about
 * chosen texts. The two meet in the lengths: those the figures show to be absent must answer false
 * in the look-up. A text matches only as a whole, whatever its case, and an equal hash does not
 * make it a term.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SetFigures.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"

namespace {

TEST(TechnicalTermsFigures, MatchTheList) {
  const SetFigures f = FiguresOf(InvalidFuzzySoftwareSearchElems_Layout());
  EXPECT_EQ(f.entries, 6957u);
  EXPECT_EQ(f.emptyBuckets, 0);
  EXPECT_EQ(f.minBucketSize, 13);
  EXPECT_EQ(f.minBucket, 165);
  EXPECT_EQ(f.maxBucketSize, 43);
  EXPECT_EQ(f.maxBucket, 69);
  EXPECT_EQ(f.textsOfWordHash.size(), 6586u);
  EXPECT_EQ(f.textsOfWordHash.begin()->first, 10);
  EXPECT_EQ(f.textsOfWordHash.begin()->second.count("tplugins"), 1u);
  EXPECT_EQ(f.textsOfWordHash.rbegin()->first, 65493);
  EXPECT_EQ(f.textsOfWordHash.rbegin()->second.count("audio__mp3 moniker"), 1u);

  std::set<int> lengths;
  for (const auto& [len, count] : f.lengthCounts) lengths.insert(len);
  std::set<int> expectedLengths = {53, 54, 55, 56, 57, 58, 63};
  // Every length from 5 to 51 occurs; above that only the seven listed ones do, which leaves gaps
  // at 52 and at 59 to 62.
  for (int len = 5; len <= 51; ++len) expectedLengths.insert(len);
  EXPECT_EQ(lengths, expectedLengths);
  EXPECT_EQ(f.lengthCounts.at(5), 130);
  EXPECT_EQ(f.lengthCounts.at(16), 687);
  EXPECT_EQ(f.lengthCounts.at(63), 1);

  // The quotes U+2018 and U+2019 are stored as their low bytes, 0x18 and 0x19, which is why two
  // control bytes are counted here.
  const std::pair<char, int> holding[] = {{' ', 920}, {'.', 553}, {'_', 227}, {'-', 196}, {'/', 79}, {':', 51},
                                          {'<', 27},  {'\\', 13}, {'(', 6},   {'+', 5},   {'!', 4},  {'#', 3},
                                          {';', 2},   {',', 2},   {'&', 1},   {'=', 1},   {')', 1},  {'>', 0},
                                          {'\x18', 3}, {'\x19', 3}};
  for (const auto& [byte, count] : holding) EXPECT_EQ(f.CountHolding(byte), count) << "byte " << int(byte);

  int withDigits = 0, digitFirst = 0, doubleBlank = 0;
  for (const std::string& t : f.texts) {
    withDigits += t.find_first_of("0123456789") != std::string::npos;
    digitFirst += t[0] >= '0' && t[0] <= '9';
    doubleBlank += t.find("  ") != std::string::npos;
    // back() needs a text that is not empty; the shortest terms have 5 characters.
    EXPECT_TRUE(t.back() >= 'a' && t.back() <= 'z') << t;
    for (char c : t) {
      const auto b = static_cast<uint8_t>(c);
      EXPECT_TRUE(b < 0x80 && !(b >= 'A' && b <= 'Z') && (b >= 0x20 || b == 0x18 || b == 0x19)) << t;
    }
  }
  EXPECT_EQ(withDigits, 226);
  EXPECT_EQ(digitFirst, 3);
  EXPECT_EQ(doubleBlank, 1);

  EXPECT_EQ(f.bucketsWithSharedFirstCheckByte,
            (std::vector<int>{24, 48, 77, 83, 126, 151, 171, 186, 215, 238, 246, 250, 255}));
  // The largest bucket, 43 entries, shrinks to at most 21, 10, 5, 2, 1 and then none: six steps.
  EXPECT_EQ(f.maxProbes, 6);
  EXPECT_EQ(f.firstText, "1394driver");
  EXPECT_EQ(f.lastText, "zoneinfo");
}

TEST(TechnicalTerms, EmptyTextIsNoTerm) {
  EXPECT_FALSE(InvalidFuzzySoftwareSearchElems_Exists(u""));
  EXPECT_TRUE(InvalidFuzzySoftwareSearchElems_Exists(u"fonts"));
}

TEST(TechnicalTerms, LengthsWithoutTermsAnswerFalseWhateverTheText) {
  // These are the lengths below 5, the gaps at 52 and 59 to 62, and some beyond the longest term,
  // 63.
  for (size_t len : {1, 2, 3, 4, 52, 59, 60, 61, 62, 64, 128, 129}) {
    Text stretched = u"wscript.network";
    while (stretched.size() < len) stretched += u"wscript.network";
    // The term has 15 characters, so 52 takes four copies, 60 characters, cut back to 52; from 52
    // on the text begins with a listed term and still must not match.
    EXPECT_FALSE(InvalidFuzzySoftwareSearchElems_Exists(stretched.substr(0, len))) << len;
  }
}

struct TermCase {
  const char16_t* text;
  bool expected;
};

TEST(TechnicalTerms, AnswersForWholeTextsIgnoringCase) {
  // Some terms are themselves cut short: "c:\program files (x" is listed and the same path with
  // "(x86)" is not, so a text that merely continues a term must fail.
  const TermCase cases[] = {
      {u"fonts", true},
      {u"FONTS", true},
      {u"wscript.network", true},
      {u"WScript.Network", true},
      {u"wscript.network ", false},
      {u"api-ms-win-crt-heap-l", true},
      {u"api-ms-win-crt-heap-l1", false},
      {u"iiterable<float", true},
      {u"iiterable<float>", false},
      {u"c:\\progr", true},
      {u"c:\\program files (x", true},
      {u"c:\\program files (x86)", false},
      {u"umrdpprotocolmanager  class", true},
      {u"umrdpprotocolmanager class", false},
      {u"file explorer \u2018zip\u2019 button", true},
      {u"FILE EXPLORER \u2018ZIP\u2019 BUTTON", true},
      {u"file explorer 'zip' button", false},
      {u"itargetframepriv", true},  // first entries of buckets whose first two share a check byte
      {u"exception", true},
      {u"ienumerable", true},
      {u"incoming", true},
      {u"software\\wow6432node\\microsoft\\windows\\currentversion\\uninstall", true},
  };
  for (const TermCase& c : cases)
    EXPECT_EQ(InvalidFuzzySoftwareSearchElems_Exists(c.text), c.expected) << TextToUtf8(c.text);
}

TEST(TechnicalTerms, TextsThatCollideWithATermAnswerForThemselvesInEitherOrder) {
  // "vefvc" has the bucket, check byte, word hash and length of "fonts".
  ASSERT_EQ(ArrayDataStorageHash(reinterpret_cast<const uint8_t*>("fonts"), 5),
            ArrayDataStorageHash(reinterpret_cast<const uint8_t*>("vefvc"), 5));
  // The term is asked both before and after the text that collides with it, so an answer carried
  // over from one to the other would show.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(InvalidFuzzySoftwareSearchElems_Exists(u"fonts"));
    EXPECT_FALSE(InvalidFuzzySoftwareSearchElems_Exists(u"vefvc"));
    EXPECT_TRUE(InvalidFuzzySoftwareSearchElems_Exists(u"Fonts"));
    EXPECT_FALSE(InvalidFuzzySoftwareSearchElems_Exists(u"VEFVC"));
  }
}

}  // namespace

/*
 * Holds the generic word set to known figures and checks its look-up by example. The figures tests
 * read the fixed layout directly, where each entry is a check byte followed by the word's stored
 * bytes. The look-up tests ask GenericWords_Exists about listed words and texts close to them:
 * other case, added blanks, lengths no word has, and equal hashes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SetFigures.h"
#include "data/GenericWords.h"

namespace {


TEST(GenericWordsFigures, MatchTheList) {
  const SetFigures f = FiguresOf(GenericWords_Layout());
  EXPECT_EQ(f.entries, 10970u);
  EXPECT_EQ(f.emptyBuckets, 0);
  EXPECT_EQ(f.minBucketSize, 26);
  EXPECT_EQ(f.minBucket, 161);
  EXPECT_EQ(f.maxBucketSize, 60);
  EXPECT_EQ(f.maxBucket, 68);
  // The 10970 entries give fewer word hashes, so some hashes belong to several words; that is why
  // each hash maps to a set.
  EXPECT_EQ(f.textsOfWordHash.size(), 10095u);
  EXPECT_EQ(f.textsOfWordHash.begin()->first, 0);
  EXPECT_EQ(f.textsOfWordHash.begin()->second.count("frontmic"), 1u);
  EXPECT_EQ(f.textsOfWordHash.rbegin()->first, 65530);
  EXPECT_EQ(f.textsOfWordHash.rbegin()->second.count("wzdncrdtbjj"), 1u);

  const std::map<int, int> lengths = {
      {3, 249},  {4, 733},  {5, 1262}, {6, 1342}, {7, 1387}, {8, 1197}, {9, 998}, {10, 860}, {11, 680}, {12, 468},
      {13, 377}, {14, 258}, {15, 207}, {16, 188}, {17, 116}, {18, 100}, {19, 103}, {20, 80}, {21, 64}, {22, 60},
      {23, 48},  {24, 42},  {25, 28},  {26, 23},  {27, 17},  {28, 16},  {29, 13},  {30, 11}, {31, 14}, {32, 5},
      {33, 6},   {34, 4},   {35, 3},   {36, 2},   {37, 7},   {39, 1},   {40, 1}};
  // The whole map is compared, so a length without words, such as 38, must have no key at all.
  EXPECT_EQ(f.lengthCounts, lengths);

  int withDigits = 0, withBlank = 0, withLatin1 = 0;
  std::set<uint8_t> latin1Bytes;
  for (const std::string& t : f.texts) {
    withDigits += t.find_first_of("0123456789") != std::string::npos;
    withBlank += t.find(' ') != std::string::npos;
    bool latin1 = false;
    for (char c : t) {
      // char may be signed; without the cast 0xE4 could be negative and miss the test for 0x80 and
      // above.
      const auto b = static_cast<uint8_t>(c);
      EXPECT_FALSE(b < 0x20 || (b >= 'A' && b <= 'Z')) << t;
      if (b >= 0x80) latin1 = true, latin1Bytes.insert(b);
    }
    withLatin1 += latin1;
  }
  EXPECT_EQ(withDigits, 60);
  EXPECT_EQ(withBlank, 51);
  EXPECT_EQ(withLatin1, 9);
  EXPECT_EQ(latin1Bytes, (std::set<uint8_t>{0xE1, 0xE4, 0xE7, 0xE9, 0xFC}));

  EXPECT_EQ(f.bucketsWithSharedFirstCheckByte, (std::vector<int>{3, 44, 63, 68, 80, 86, 110, 117, 124, 133, 180, 184,
                                                                 194, 200, 201, 226, 228, 250, 251}));
  // The largest bucket, 60 entries, shrinks to at most 30, 15, 7, 3, 1 and then none: six steps.
  EXPECT_EQ(f.maxProbes, 6);
  EXPECT_EQ(f.firstText, "a80aa35ac5b8 display");
  EXPECT_EQ(f.lastText, "zwischenspeicherungssubsystem");
}

TEST(GenericWordsFigures, PrinterAndPrinterdataShareBucketAndCheckByteInOrder) {
  const auto bucket = GenericWords_Layout().Bucket(166);
  int printer = -1, printerdata = -1;
  for (size_t i = 0; i < bucket.size(); ++i) {
    const std::string text(bucket[i].begin() + 1, bucket[i].end());
    if (text == "printer") printer = static_cast<int>(i);
    if (text == "printerdata") printerdata = static_cast<int>(i);
  }
  // A word not found leaves -1, which the casts below would turn into a huge index, so the test
  // must stop here.
  ASSERT_GE(printer, 0);
  ASSERT_GE(printerdata, 0);
  EXPECT_LT(printer, printerdata);
  EXPECT_EQ(bucket[static_cast<size_t>(printer)][0], 121);
  EXPECT_EQ(bucket[static_cast<size_t>(printerdata)][0], 121);
}

TEST(GenericWords, EmptyTextIsNoWord) {
  EXPECT_FALSE(GenericWords_Exists(u""));
  EXPECT_TRUE(GenericWords_Exists(u"descarga"));
}

TEST(GenericWords, LengthsWithoutWordsAnswerFalseWhateverTheText) {
  // Listed words have 3 to 37, 39 or 40 characters, so 38 is a gap inside the range and 41 the
  // first length beyond it.
  for (size_t len : {1, 2, 38, 41, 64, 128, 129, 500}) {
    EXPECT_FALSE(GenericWords_Exists(Text(len, u'a'))) << len;
    // A listed word stretched to the length with its own letters.
    Text stretched = u"descarga";
    while (stretched.size() < len) stretched += u"descarga";
    // For 38, five copies make 40 characters and the cut drops two; for 1 only the "d" is left.
    EXPECT_FALSE(GenericWords_Exists(stretched.substr(0, len))) << len;
  }
}

struct Case {
  const char16_t* text;
  bool expected;
};

TEST(GenericWords, AnswersForWholeTextsIgnoringCase) {
  const Case cases[] = {
      {u"descarga", true},
      {u"Descarga", true},
      {u"DESCARGA", true},
      {u"HJ\u00c4LP", true},        // Ä lowers to ä, the byte 0xE4
      {u"hj\u00e4lp", true},
      {u"hjalp", true},
      {u"descarga ", false},        // nothing is trimmed
      {u" descarga", false},
      {u"printer", true},
      {u"printerdata", true},
      {u"printerd", false},         // shares its word hash with "greek"
      {u"greek", true},
      {u"costa rica", true},
      {u"costarica", false},
      {u"r\u0165st", true},         // U+0165 keeps only its low byte, 'e'
      {u"abc", false},              // no word has its word hash
      {u"configuracion", true},     // first entries of buckets whose first two share a check byte
      {u"certification", true},
      {u"diamond", true},
      {u"beg", true},
      {u"gambia, the", true},
      {u"desc\u0410rga", false},    // Cyrillic А lowers to U+0430, byte 0x30
  };
  for (const Case& c : cases) EXPECT_EQ(GenericWords_Exists(c.text), c.expected) << TextToUtf8(c.text);
  // Holds the premise of the "printerd" row: it and "greek" have the same word hash, so that hash
  // alone cannot give them different answers.
  EXPECT_EQ(ArrayDataStorageHash(reinterpret_cast<const uint8_t*>("printerd"), 8).wordHash, 60518);
  EXPECT_EQ(ArrayDataStorageHash(reinterpret_cast<const uint8_t*>("greek"), 5).wordHash, 60518);
}

TEST(GenericWords, TextsThatCollideWithAWordAnswerForThemselvesInEitherOrder) {
  // "eypzfpao" has the bucket, check byte, word hash and length of "descarga".
  const auto a = ArrayDataStorageHash(reinterpret_cast<const uint8_t*>("descarga"), 8);
  const auto b = ArrayDataStorageHash(reinterpret_cast<const uint8_t*>("eypzfpao"), 8);
  // Without this equality the pair would not collide and the rounds below would prove nothing, so
  // the test stops.
  ASSERT_EQ(a, b);
  // The second round asks again after both texts have been answered, so an answer carried over
  // from one to the other would show.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(GenericWords_Exists(u"eypzfpao"));
    EXPECT_TRUE(GenericWords_Exists(u"descarga"));
    EXPECT_FALSE(GenericWords_Exists(u"EYPZFPAO"));
    EXPECT_TRUE(GenericWords_Exists(u"Descarga"));
  }
}

}  // namespace

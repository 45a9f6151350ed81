/*
 * Checks a lookup table that tells whether a text belongs to a stored set, ignoring case. HashOf
 * gives a text's bucket, check byte and word hash; SmallSet uses them to mark the flag arrays and
 * to load 256 sorted buckets into a TArrayDataStorage. The tests then ask Exists about stored,
 * similar and colliding texts. Flags and buckets must come from the same hash, or a stored text
 * would not be found.
 */
#include "foundation/containers/ArrayDataStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

TAdsHash HashOf(const std::string& bytes) {
  return ArrayDataStorageHash(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// "printer" and "printerdata" agree in bucket 166 and check byte 121; only the word hash, 14758
// against 5798, tells them apart.
TEST(ArrayDataStorageHash, PlacesKnownTexts) {
  EXPECT_EQ(HashOf("abc"), (TAdsHash{134, 217, 39558}));
  EXPECT_EQ(HashOf("printer"), (TAdsHash{166, 121, 14758}));
  EXPECT_EQ(HashOf("printerdata"), (TAdsHash{166, 121, 5798}));
  struct {
    const char* text;
    uint8_t bucket, check;
  } const placed[] = {{"bzflag", 0, 8}, {"itools", 0, 8}, {"banished", 0, 0x36}, {"zammad", 0, 54},
                      {"neoaxis engine", 1, 8}};
  for (const auto& p : placed) {
    EXPECT_EQ(HashOf(p.text).bucket, p.bucket) << p.text;
    EXPECT_EQ(HashOf(p.text).checkByte, p.check) << p.text;
  }
}

TEST(ArrayDataStorageUtils, LowerCaseBytesKeepTheLowByteOfTheLowerCaseForm) {
  // U+00C4 lowers to U+00E4 and gives 0xE4, U+2019 has no lower case and gives 0x19, and U+0410
  // lowers to U+0430 and gives 0x30.
  const Text text = u"A\u00c4\u2019\u0410z";
  EXPECT_EQ(TArrayDataStorageUtils::StringToLowerCaseBytes(text, 5),
            (std::vector<uint8_t>{0x61, 0xE4, 0x19, 0x30, 0x7A}));
}

// A small set built the way the generator builds one.
class SmallSet {
 public:
  // Texts are stored and hashed as given, so callers pass them non-empty, already in lower case
  // and with one byte per character.
  explicit SmallSet(std::vector<std::string> texts) : FHashFlags(), FLenFlags() {
    for (const std::string& t : texts) {
      const TAdsHash h = HashOf(t);
      // An entry is the check byte followed by the text: "bzflag" becomes the byte 8 and then its
      // six letters.
      std::string entry(1, static_cast<char>(h.checkByte));
      entry += t;
      FEntries[h.bucket].push_back(entry);
      FHashFlags.Set(h.wordHash);
      // A length is marked one lower than it is, so the six letters of "bzflag" mark position 5.
      FLenFlags.Set(t.size() - 1);
    }
    FStorage = std::make_unique<TArrayDataStorage>(&FHashFlags, &FLenFlags);
    for (int b = 0; b < 256; ++b) {
      auto& bucket = FEntries[b];
      // Orders entries by check byte first and then by text. Bytes compare as unsigned, so 0xE4 in
      // "r\xE4tt" sorts after the ASCII letters even where char is signed.
      std::sort(bucket.begin(), bucket.end(), [](const std::string& x, const std::string& y) {
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [](char p, char q) { return uint8_t(p) < uint8_t(q); });
      });
      std::vector<TBytes> list;
      for (const std::string& e : bucket) list.emplace_back(reinterpret_cast<const uint8_t*>(e.data()), e.size());
      FStorage->AddData(list, static_cast<uint8_t>(b));
    }
  }
  TArrayDataStorage& storage() { return *FStorage; }

 private:
  std::array<std::vector<std::string>, 256> FEntries;
  // The storage is given the addresses of both flag arrays, so they are declared before it and
  // destroyed after it.
  THashArr FHashFlags;
  TLenArr FLenFlags;
  std::unique_ptr<TArrayDataStorage> FStorage;
};

TEST(ArrayDataStorage, FindsStoredTextsIgnoringCaseAndNothingElse) {
  SmallSet set({"bzflag", "itools", "banished", "zammad", "neoaxis engine", "r\xE4tt", "rest"});
  const struct {
    const char16_t* text;
    bool expected;
  } cases[] = {
      {u"bzflag", true},        {u"BzFlag", true},     {u"bzflags", false}, {u"bzfla", false},
      {u"itools", true},        // shares bucket and check byte with "bzflag"
      {u"banished", true},      {u"ZAMMAD", true},     {u"neoaxis engine", true}, {u"neoaxisengine", false},
      {u"R\u00c4TT", true},     // Latin-1 capital lowers to its small letter
      {u"r\u0104tt", false},    // U+0104 lowers to U+0105: byte 0x05
      {u"r\u0165st", true},     // U+0165 keeps only its low byte, 'e'
      {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(set.storage().Exists(c.text), c.expected) << TextToUtf8(c.text);
}

TEST(ArrayDataStorage, RejectsLengthsAndHashesTheFlagsDoNotMark) {
  SmallSet set({"bzflag", "printer"});
  // The set marks only the lengths 6 and 7, so 129 units must be refused.
  EXPECT_FALSE(set.storage().Exists(Text(129, u'a')));
  EXPECT_FALSE(set.storage().Exists(u"abcdefgh"));  // length 8 unmarked
  EXPECT_FALSE(set.storage().Exists(u"abcdef"));    // length marked, word hash not
}

TEST(ArrayDataStorage, TextsSharingEveryHashAnswerForThemselves) {
  // "tjnjou" has the bucket, check byte, word hash and length of "bzflag".
  ASSERT_EQ(HashOf("bzflag"), HashOf("tjnjou"));
  {
    // The stored text is asked first. An answer remembered by hash alone would then wrongly say
    // yes to "tjnjou".
    SmallSet set({"bzflag"});
    EXPECT_TRUE(set.storage().Exists(u"bzflag"));
    EXPECT_TRUE(set.storage().Exists(u"bzflag"));
    EXPECT_FALSE(set.storage().Exists(u"tjnjou"));
    EXPECT_TRUE(set.storage().Exists(u"BZFLAG"));
  }
  {
    // The reverse order: a remembered no for "tjnjou" must not hide the stored "bzflag".
    SmallSet set({"bzflag"});
    EXPECT_FALSE(set.storage().Exists(u"tjnjou"));
    EXPECT_TRUE(set.storage().Exists(u"bzflag"));
    EXPECT_FALSE(set.storage().Exists(u"tjnjou"));
  }
  {
    // Both stored: each answers for itself, whichever was asked first.
    SmallSet set({"bzflag", "tjnjou"});
    EXPECT_TRUE(set.storage().Exists(u"tjnjou"));
    EXPECT_TRUE(set.storage().Exists(u"bzflag"));
    EXPECT_FALSE(set.storage().Exists(u"yreedu"));  // a third text with the same three values
    EXPECT_TRUE(set.storage().Exists(u"tjnjou"));
  }
}

TEST(ArrayDataStorage, AddDataReplacesABucketAndRefusesMalformedEntries) {
  SmallSet set({"bzflag", "zammad"});
  TArrayDataStorage& s = set.storage();
  // Asking before the bucket is replaced makes sure that an earlier yes does not outlive the old
  // entries.
  EXPECT_TRUE(s.Exists(u"bzflag"));
  const std::string zammad = std::string(1, char(54)) + "zammad";
  const TBytes only[] = {TBytes(reinterpret_cast<const uint8_t*>(zammad.data()), zammad.size())};
  s.AddData(only, 0);
  EXPECT_EQ(s.BucketSize(0), 1);
  EXPECT_FALSE(s.Exists(u"bzflag"));  // it went with the old bucket
  EXPECT_TRUE(s.Exists(u"zammad"));
  // An entry without any bytes lacks even its check byte, so the call has to throw.
  const TBytes empty[] = {TBytes()};
  EXPECT_THROW(s.AddData(empty, 0), std::invalid_argument);
}

}  // namespace

// Keys as long as registry data and paths can be, around and beyond the
// character store's chunk, in every container that keeps texts in it.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/FoldedTextMap.h"

namespace {

constexpr size_t kChunk = TChunkedTextStore::ChunkUnits;

const std::vector<size_t>& KeyLengths() {
  static const std::vector<size_t> lengths = {kChunk - 1, kChunk, kChunk + 1, 5000, 2 * kChunk + 3, 32767};
  return lengths;
}

// A key of `length` units whose last unit tells keys of one length apart.
Text LongKey(size_t length, char16_t last) {
  Text key(length - 1, u'K');
  return key + last;
}

}  // namespace

// Every key is stored twice with its value (the second store compares the
// stored value), then replaced by a longer and a shorter value, among short
// keys that share the store's chunks.
TEST(LongKeys, FoldedTextMapStoresComparesAndReplacesLongKeys) {
  for (size_t length : KeyLengths()) {
    FoldedTextMap map;
    const Text key = LongKey(length, u'A');
    EXPECT_TRUE(map.Set(u"short", u"s")) << length;
    EXPECT_TRUE(map.Set(key, u"first")) << length;
    EXPECT_FALSE(map.Set(key, u"first")) << length;
    EXPECT_TRUE(map.Set(LongKey(length, u'B'), Text(length, u'v'))) << length;
    EXPECT_FALSE(map.Set(LongKey(length, u'b'), Text(length, u'v'))) << length;
    EXPECT_TRUE(map.Set(key, u"a longer value")) << length;
    EXPECT_TRUE(map.Set(key, u"x")) << length;
    for (int i = 0; i < 40; ++i) map.Set(u"filler" + IntToStr(i), Text(static_cast<size_t>(i) * 50, u'f'));
    Text value;
    ASSERT_TRUE(map.Find(LongKey(length, u'a'), value)) << length;
    EXPECT_EQ(value, u"x") << length;
    ASSERT_TRUE(map.Find(LongKey(length, u'b'), value)) << length;
    EXPECT_EQ(value, Text(length, u'v')) << length;
    EXPECT_FALSE(map.Contains(LongKey(length, u'C'))) << length;
  }
}

TEST(LongKeys, DictionaryAndCacheTakeKeysOfAnyLength) {
  for (size_t length : KeyLengths()) {
    TFastStringStringDictionary dictionary(u"Names", 100);
    TFastStringCache cache(u"Seen", 100);
    for (char16_t last : {u'A', u'B', u'a'}) {
      dictionary.AddValue(LongKey(length, last), u"name");
      dictionary.AddValue(LongKey(length, last), u"name");
      cache.TryAdd(LongKey(length, last));
    }
    EXPECT_EQ(dictionary.Count(), 2) << length;
    Text value;
    EXPECT_TRUE(dictionary.TryGetValue(LongKey(length, u'b'), value)) << length;
    EXPECT_EQ(value, u"name") << length;
    EXPECT_EQ(cache.Count(), 2) << length;
    EXPECT_TRUE(cache.Exists(LongKey(length, u'b'))) << length;
    EXPECT_FALSE(cache.Exists(LongKey(length, u'C'))) << length;
  }
}

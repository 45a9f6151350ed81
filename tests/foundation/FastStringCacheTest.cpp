/*
 * Checks a case-insensitive string set that spreads its keys over buckets, each a hash table with
 * its own size. Some tests drive the whole cache and others a single bucket, fixing hash values,
 * table sizes, growth, clearing and release. One test forces so many collisions that a bucket
 * gives up its table for a dictionary. The closing tests compare the cache with a standard set
 * over generated keys and make sure a new cache shows nothing of a freed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

Text Repeat(char16_t c, size_t n) { return Text(n, c); }

// Keys of eight caseless CJK code units that land in one bucket and share the
// low 16 bits of their slot hash, so they probe the same slots at every table size.
std::vector<Text> KeysWithOneHomeSlot(size_t count) {
  auto unit = [](uint32_t byte) { return static_cast<char16_t>(0x4E00 + byte); };
  const uint32_t target = 0x1234;
  std::vector<Text> keys;
  for (uint32_t b3 = 0; b3 < 256 && keys.size() < count; ++b3)
    for (uint32_t b4 = 0; b4 < 256 && keys.size() < count; ++b4)
      for (uint32_t b7 = 0; b7 < 256 && keys.size() < count; ++b7) {
        const uint32_t bytes[7] = {1, 2, b3, b4, 5, 6, b7};
        uint32_t h = 0;
        // The same step the slot hash takes per unit: multiply by 45, then XOR the low byte in.
        for (uint32_t b : bytes) h = (h * 45u) ^ b;
        h *= 45u;
        // The eighth unit is XORed in last and can change only the low 8 bits, so bits 8 to 15
        // must match the target already.
        if (((h >> 8) & 0xFF) != (target >> 8)) continue;
        Text key;
        for (uint32_t b : bytes) key += unit(b);
        // Picks the last unit so that the low byte comes out as 0x34: if h ends in 0x50, the
        // unit's byte is 0x50 ^ 0x34 = 0x64, and 0x50 ^ 0x64 is 0x34 again.
        key += unit((h & 0xFF) ^ (target & 0xFF));
        keys.push_back(key);
      }
  return keys;
}

}  // namespace

TEST(FastStringCache, AddsOnceIgnoringCaseAndKeepsTheLowerCaseKey) {
  TFastStringCache cache(u"Test", 100);
  EXPECT_TRUE(cache.IsEmpty());
  EXPECT_TRUE(cache.TryAdd(u"Setup"));
  EXPECT_FALSE(cache.IsEmpty());
  EXPECT_FALSE(cache.TryAdd(u"SETUP"));
  EXPECT_TRUE(cache.Exists(u"setup"));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.GetKeys().Strings(), std::vector<Text>{u"setup"});

  EXPECT_FALSE(cache.TryAdd(u""));
  EXPECT_FALSE(cache.Exists(u""));
  EXPECT_EQ(cache.Count(), 1);

  // A bucket used on its own must refuse the empty key as well, without the cache in front of it.
  TFastStringCacheSub bucket(1);
  EXPECT_FALSE(bucket.TryAdd(u""));
  EXPECT_FALSE(bucket.Exists(u""));
  EXPECT_EQ(bucket.Count(), 0);
}

TEST(FastStringCache, FoldsNonLatinTextThroughTheLowerCaseTable) {
  TFastStringCache cache(u"Test", 10);
  const std::vector<std::pair<Text, Text>> pairs = {
      {u"\u0414\u041E\u041C", u"\u0434\u043E\u043C"},              // Cyrillic
      {u"\u03A3\u039F\u03A6\u0399\u0391", u"\u03C3\u03BF\u03C6\u03B9\u03B1"},  // Greek
      {u"C:\\PROGRAMME\\\u00C4RGER", u"c:\\programme\\\u00E4rger"},
  };
  for (const auto& [upper, lower] : pairs) {
    EXPECT_TRUE(cache.TryAdd(upper));
    EXPECT_TRUE(cache.Exists(lower)) << ::testing::PrintToString(lower);
    EXPECT_FALSE(cache.TryAdd(lower));
  }
  // Letters outside Latin-1 that share a low byte with a stored key's letters are other keys.
  EXPECT_FALSE(cache.Exists(u"\u0434\u043E\u0461"));
  EXPECT_TRUE(cache.TryAdd(u"\u0434\u043E\u0461"));
  // Three upper-case keys and the last one; their lower-case spellings added nothing.
  EXPECT_EQ(cache.Count(), 4);
}

TEST(FastStringCache, PlacesKeysByBucketAndSlotHash) {
  struct Case {
    Text key;
    int32_t bucket;
    uint32_t slotHash;
  };
  // For "abcd" the slot hash starts at 97; 97 * 45 ^ 98 = 4463, 4463 * 45 ^ 99 = 200928, and
  // 200928 * 45 ^ 100 = 9041668. A changed hash moves keys to other slots and fails here.
  const std::vector<Case> cases = {
      {u"setup", 7, 473877383u},
      {u"abcd", 6, 9041668u},
      {u"C:\\Program Files\\Vendor App\\", 206, 2756985073u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TFastStringCache::BucketIndex(c.key), c.bucket) << ::testing::PrintToString(c.key);
    EXPECT_EQ(TFastStringCacheSub::SlotHash(c.key), c.slotHash) << ::testing::PrintToString(c.key);
  }
  // In a table of 32 slots the mask is 31, so "setup" has slot 7 as its home.
  EXPECT_EQ(TFastStringCacheSub::SlotHash(u"setup") & 31u, 7u);
}

TEST(FastStringCache, TableSizeFollowsTheInitialSize) {
  // Sizes 1 and 2 give two slots, 3 to 32 give 32, and larger ones go up to the next power of two,
  // as 33 to 64 and 5000 to 8192.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 2}, {2, 2}, {3, 32}, {32, 32}, {33, 64}, {1000, 1024}, {5000, 8192}};
  for (const auto& [initial, size] : cases) {
    EXPECT_EQ(TFastStringCacheSub::TableSizeFor(initial), size) << initial;
    TFastStringCacheSub bucket(initial);
    EXPECT_EQ(bucket.TableSize(), size) << initial;
  }
}

TEST(FastStringCache, BucketStoresTheLowerCaseImage) {
  TFastStringCacheSub bucket(32);
  EXPECT_TRUE(bucket.TryAdd(u"Setup.EXE"));
  EXPECT_FALSE(bucket.TryAdd(u"setup.exe"));
  EXPECT_TRUE(bucket.Exists(u"SETUP.exe"));
  TStringList keys;
  bucket.GetKeys(keys);
  EXPECT_EQ(keys.Strings(), std::vector<Text>{u"setup.exe"});
}

TEST(FastStringCache, BucketGrowsFourfoldAtAThirdAndShrinksBackOnClear) {
  TFastStringCacheSub bucket(1);
  // The table grows once three times the key count reaches its size. One key in 2 slots gives 3,
  // so it becomes 8; two keys give 6 and it stays; three give 9 and it becomes 32.
  EXPECT_TRUE(bucket.TryAdd(u"a"));
  EXPECT_EQ(bucket.TableSize(), 8);
  EXPECT_TRUE(bucket.TryAdd(u"b"));
  EXPECT_EQ(bucket.TableSize(), 8);
  EXPECT_TRUE(bucket.TryAdd(u"c"));
  EXPECT_EQ(bucket.TableSize(), 32);
  bucket.Clear();
  EXPECT_EQ(bucket.TableSize(), 2);
  EXPECT_EQ(bucket.Count(), 0);
  EXPECT_FALSE(bucket.Exists(u"a"));
}

TEST(FastStringCache, StoresKeysOfEveryLengthClass) {
  TFastStringCache cache(u"Test", 32);
  std::vector<Text> keys;
  // The lengths sit on both sides of 4, 16, 20 and 256, so a comparison that treats short, long or
  // leftover units differently is met at its borders.
  for (size_t length : {1, 2, 3, 4, 15, 16, 19, 20, 40, 255, 256, 300}) {
    keys.push_back(Repeat(u'x', length));
    keys.back()[0] = u'K';
  }
  for (const Text& key : keys) EXPECT_TRUE(cache.TryAdd(key)) << key.size();
  for (const Text& key : keys) EXPECT_TRUE(cache.Exists(FastUpperCase(key))) << key.size();
  Text other = Repeat(u'x', 300);
  other[0] = u'k';
  // This text differs from the stored 300-unit key in its last unit alone, so a comparison that
  // stops early would wrongly find it.
  other[299] = u'y';
  EXPECT_FALSE(cache.Exists(other));
  EXPECT_EQ(cache.Count(), static_cast<int32_t>(keys.size()));
}

TEST(FastStringCache, ClearForgetsEveryKeyAndShrinksGrownBuckets) {
  TFastStringCache cache(u"Test", 3);
  auto keyOf = [](int i) { return u"Key" + IntToStr(i); };
  for (int i = 0; i < 2000; ++i) cache.Add(keyOf(i));
  ASSERT_EQ(cache.Count(), 2000);
  auto largestTable = [&] {
    int32_t largest = 0;
    for (int32_t b = 0; b < TFastStringCache::BucketCount; ++b)
      if (const TFastStringCacheSub* bucket = cache.Bucket(b)) largest = std::max(largest, bucket->TableSize());
    return largest;
  };
  // Makes sure some bucket really grew; otherwise the shrink check after Clear would prove
  // nothing.
  EXPECT_GT(largestTable(), 32);
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_TRUE(cache.IsEmpty());  // its buckets are kept
  EXPECT_EQ(cache.GetKeys().Count(), 0);
  for (int i = 0; i < 2000; ++i) EXPECT_FALSE(cache.Exists(keyOf(i)));
  // 32 is the table size that the initial size of 3 leads to.
  EXPECT_EQ(largestTable(), 32);
  EXPECT_TRUE(cache.TryAdd(u"KEY1"));
  EXPECT_TRUE(cache.Exists(u"key1"));
}

// A released set holds no bucket, changes its generation and takes keys again.
TEST(FastStringCache, ReleaseForgetsEveryKeyAndItsBuckets) {
  TFastStringCache cache(u"Test", 3);
  // Releasing a cache that never held a key leaves its generation at 0.
  cache.Release();
  EXPECT_EQ(cache.Generation(), 0u);
  for (int i = 0; i < 2000; ++i) cache.Add(u"Key" + IntToStr(i));
  const uint64_t filled = cache.Generation();
  cache.Release();
  EXPECT_NE(cache.Generation(), filled);
  EXPECT_TRUE(cache.IsEmpty());
  EXPECT_FALSE(cache.Exists(u"key1"));
  for (int32_t b = 0; b < TFastStringCache::BucketCount; ++b) EXPECT_EQ(cache.Bucket(b), nullptr);
  EXPECT_TRUE(cache.TryAdd(u"KEY1"));
  EXPECT_TRUE(cache.Exists(u"key1"));
  EXPECT_EQ(cache.Count(), 1);
}

TEST(FastStringCache, BucketWhoseProbesOverflowSwitchesToItsDictionaryForGood) {
  const std::vector<Text> keys = KeysWithOneHomeSlot(40);
  ASSERT_EQ(keys.size(), 40u);
  TFastStringCache cache(u"Test", 1);
  const int32_t index = TFastStringCache::BucketIndex(keys[0]);
  // The rest of the test relies on the keys sharing one bucket, so this is checked first.
  for (const Text& key : keys) ASSERT_EQ(TFastStringCache::BucketIndex(key), index);

  // Growing the table does not part these keys, since their slot hashes agree in the low 16 bits.
  // 32 of them still find a place; the 33rd, keys[32], runs out of probes and brings the switch.
  for (size_t k = 0; k < 32; ++k) EXPECT_TRUE(cache.TryAdd(keys[k]));
  EXPECT_FALSE(cache.Bucket(index)->InFailSafeMode());
  EXPECT_TRUE(cache.TryAdd(keys[32]));
  EXPECT_TRUE(cache.Bucket(index)->InFailSafeMode());
  for (size_t k = 33; k < keys.size(); ++k) EXPECT_TRUE(cache.TryAdd(keys[k]));
  // keys[5] went in before the switch, so its refusal shows that the older keys were carried over.
  EXPECT_FALSE(cache.TryAdd(keys[5]));
  for (const Text& key : keys) EXPECT_TRUE(cache.Exists(key));
  EXPECT_EQ(cache.Count(), 40);
  EXPECT_EQ(cache.GetKeys().Count(), 40);

  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_FALSE(cache.Exists(keys[0]));
  EXPECT_TRUE(cache.TryAdd(keys[0]));
  // Clear empties the bucket but does not take it back to its table; later keys go on using the
  // dictionary.
  EXPECT_TRUE(cache.Bucket(index)->InFailSafeMode());
  EXPECT_TRUE(cache.Exists(keys[0]));
  EXPECT_EQ(cache.Count(), 1);
}

// Against a plain set of lower-case texts, over many keys of mixed case.
TEST(FastStringCache, AgreesWithAPlainSetOverGeneratedKeys) {
  search_test::Rng rng(20240611);
  TFastStringCache cache(u"Test", 32);
  std::unordered_set<Text> plain;
  for (int i = 0; i < 20000; ++i) {
    const Text key = search_test::RandomText(rng, 1, 40);
    // The set stores lower-case texts, so its insert reports a new key exactly when the cache
    // should.
    const bool isNew = plain.insert(FastLowerCase(key)).second;
    ASSERT_EQ(cache.TryAdd(key), isNew) << ::testing::PrintToString(key);
  }
  EXPECT_EQ(cache.Count(), static_cast<int32_t>(plain.size()));
  for (int i = 0; i < 20000; ++i) {
    const Text probe = search_test::RandomText(rng, 1, 40);
    ASSERT_EQ(cache.Exists(probe), plain.count(FastLowerCase(probe)) > 0) << ::testing::PrintToString(probe);
  }
  const TStringList keys = cache.GetKeys();
  // Compared as sets, so the order in which GetKeys lists the keys does not matter.
  EXPECT_EQ(std::unordered_set<Text>(keys.begin(), keys.end()), plain);
}

// A cache made after another was freed fills the tables and stores that one
// gave back: it holds its own keys only.
TEST(FastStringCache, ANewCacheInRecycledMemoryHoldsOnlyItsOwnKeys) {
  auto fill = [](int32_t first) {
    auto cache = std::make_unique<TFastStringCache>(u"Test", 2000);
    for (int32_t i = first; i < first + 30000; ++i) cache->Add(u"C:\\Folder\\Item " + IntToStr(i) + u".dat");
    return cache;
  };
  // The first cache must be freed before the second is built, or there would be no returned memory
  // to reuse.
  fill(0).reset();
  const auto cache = fill(100000);
  EXPECT_EQ(cache->Count(), 30000);
  // The first and last keys of the freed cache, the likeliest to show leftovers at either end.
  EXPECT_FALSE(cache->Exists(u"C:\\Folder\\Item 0.dat"));
  EXPECT_FALSE(cache->Exists(u"C:\\Folder\\Item 29999.dat"));
  EXPECT_TRUE(cache->Exists(u"c:\\folder\\item 129999.dat"));
  const TStringList keys = cache->GetKeys();
  ASSERT_EQ(keys.Count(), 30000);
  // A six-digit number makes a key 10 + 5 + 6 + 4 = 25 units long. The freed cache's numbers had
  // at most five digits, so a key left over from it would be shorter.
  for (const Text& key : keys) ASSERT_EQ(key.size(), 25u) << ::testing::PrintToString(key);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

Text KeyOf(int i) { return u"C:\\Path\\Item" + IntToStr(i); }

}  // namespace

TEST(FastRingBuffer, KeepsTheLastAnswersUpToItsCapacity) {
  // 10 walks the slots; 20 and 2000 follow the hash chains.
  for (int32_t capacity : {10, 20, 2000}) {
    TFastRingBuffer ring(capacity);
    EXPECT_EQ(ring.UsesHash(), capacity + 1 > 16);
    for (int i = 0; i < capacity; ++i) ring.Add(KeyOf(i), i % 2 == 0);
    bool value = false;
    EXPECT_TRUE(ring.Exists(KeyOf(0), value)) << capacity;
    EXPECT_TRUE(value);
    ring.Add(KeyOf(capacity), true);
    EXPECT_FALSE(ring.Exists(KeyOf(0), value)) << capacity;
    for (int i = 1; i <= capacity; ++i) {
      ASSERT_TRUE(ring.Exists(KeyOf(i), value)) << capacity << " " << i;
      EXPECT_EQ(value, i == capacity || i % 2 == 0);
    }
  }
}

TEST(FastRingBuffer, ComparesKeysIgnoringCase) {
  TFastRingBuffer ring(40);
  ring.Add(u"C:\\Windows", true);
  ring.Add(u"\u0414\u041E\u041C", false);
  bool value = false;
  EXPECT_TRUE(ring.Exists(u"c:\\windows", value));
  EXPECT_TRUE(value);
  value = true;
  EXPECT_TRUE(ring.Exists(u"\u0434\u043E\u043C", value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(ring.Exists(u"\u0434\u043E\u0461", value));
}

// Keys outside ASCII, in whole words of four units beside ASCII ones, in
// steps of sixteen and in the units after the last whole word, are found by
// any spelling, whole or in two pieces.
TEST(FastRingBuffer, FindsKeysOutsideAsciiInWholeWordsByAnySpelling) {
  const std::pair<Text, Text> spellings[] = {
      {u"\u0434\u043e\u043c-files", u"\u0414\u041E\u041C-FILES"},
      {u"ab\u0434cdefg", u"AB\u0414CDEFG"},
      {u"abcdefgh\u0434\u043e", u"ABCDEFGH\u0414\u041E"},
      {u"c:\\\u0101\u0434\u043e files\\program\\setup.exe", u"C:\\\u0100\u0414\u041E Files\\Program\\Setup.exe"}};
  for (const auto& [stored, asked] : spellings) {
    TFastRingBuffer ring(40);
    ring.Add(asked, true);
    ring.AddFolded(u"x", stored, false);
    bool value = false;
    EXPECT_TRUE(ring.Exists(stored, value)) << Length(stored);
    EXPECT_TRUE(value);
    EXPECT_TRUE(ring.Exists(u"X", asked, value)) << Length(stored);
    EXPECT_FALSE(value);
  }
}

// A folded key is found by any spelling of it and leaves the ring as Add's keys do.
TEST(FastRingBuffer, FoldedKeysAnswerLikeAddedOnes) {
  for (const int32_t capacity : {4, 40}) {
    TFastRingBuffer ring(capacity);
    bool value = false;
    EXPECT_TRUE(ring.AddFolded(u"", true));
    EXPECT_FALSE(ring.Exists(u"", value));
    ring.AddFolded(u"c:\\windows:\u0434\u043e\u043c:", true);
    EXPECT_TRUE(ring.Exists(u"C:\\Windows:\u0414\u041E\u041C:", value));
    EXPECT_TRUE(value);
    for (int32_t i = 0; i < capacity; ++i) ring.AddFolded(Text(u"k") + static_cast<char16_t>(u'a' + i % 26), false);
    EXPECT_FALSE(ring.Exists(u"c:\\windows:\u0434\u043e\u043c:", value));
  }
}

TEST(FastRingBuffer, EmptyKeysClearAndVeryLongKeys) {
  TFastRingBuffer ring(20);
  bool value = false;
  EXPECT_TRUE(ring.Add(u"", true));
  EXPECT_FALSE(ring.Exists(u"", value));
  const Text longKey(3000, u'x');
  ring.Add(longKey, true);
  EXPECT_TRUE(ring.Exists(Text(3000, u'X'), value));
  ring.Add(u"former", true);
  ring.Clear();
  EXPECT_FALSE(ring.Exists(u"former", value));
  EXPECT_FALSE(ring.Exists(longKey, value));
  ring.Add(u"after", false);
  EXPECT_TRUE(ring.Exists(u"AFTER", value));
  EXPECT_FALSE(value);
}

// A released ring forgets every answer, with or without hash chains, and
// grows its room again from the first answer after.
TEST(FastRingBuffer, ReleasedRingForgetsAndFillsAgain) {
  for (const int32_t capacity : {10, 40}) {
    TFastRingBuffer ring(capacity);
    for (int i = 0; i < capacity * 2; ++i) ring.Add(KeyOf(i), true);
    ring.Release();
    ring.Release();
    EXPECT_TRUE(ring.Empty());
    bool value = false;
    EXPECT_FALSE(ring.Exists(KeyOf(capacity * 2 - 1), value)) << capacity;
    for (int i = 0; i <= capacity; ++i) ring.Add(KeyOf(i), i % 2 == 0);
    EXPECT_FALSE(ring.Exists(KeyOf(0), value)) << capacity;
    for (int i = 1; i <= capacity; ++i) {
      ASSERT_TRUE(ring.Exists(KeyOf(i), value)) << capacity << " " << i;
      EXPECT_EQ(value, i % 2 == 0);
    }
  }
}

// A reader that keeps an answer derived from the ring trusts it while the
// count stays: every way of changing the held answers moves it, looking up none.
TEST(FastRingBuffer, ChangesMoveWithEveryChangeOfTheHeldAnswers) {
  struct Step {
    const char* name;
    void (*apply)(TFastRingBuffer&);
    bool changes;
  };
  const Step steps[] = {
      {"add", [](TFastRingBuffer& r) { r.Add(u"Alpha", true); }, true},
      {"look up", [](TFastRingBuffer& r) { bool v = false; (void)r.Exists(u"alpha", v); }, false},
      {"add empty", [](TFastRingBuffer& r) { r.Add(u"", true); }, false},
      {"add folded", [](TFastRingBuffer& r) { r.AddFolded(u"be", u"ta", false); }, true},
      {"add the same again", [](TFastRingBuffer& r) { r.Add(u"alpha", true); }, true},
      {"overwrite the oldest", [](TFastRingBuffer& r) { r.Add(u"gamma", true); }, true},
      {"clear", [](TFastRingBuffer& r) { r.Clear(); }, true},
      {"release", [](TFastRingBuffer& r) { r.Release(); }, true},
  };
  for (const int32_t capacity : {3, 40}) {
    TFastRingBuffer ring(capacity);
    for (const Step& step : steps) {
      const uint64_t before = ring.Changes();
      step.apply(ring);
      EXPECT_EQ(ring.Changes() != before, step.changes) << step.name << " " << capacity;
    }
  }
}

TEST(FastRingBuffer, HashGivesTheKnownValues) {
  EXPECT_EQ(FastRingBufferHash(u""), 0u);
  EXPECT_EQ(FastRingBufferHash(u"ab"), 26u);
  EXPECT_EQ(FastRingBufferHash(u"AB"), 26u);
  // A key in two pieces hashes as the joined key, wherever it is cut.
  const Text key = u"C:\\Program Files\\Contoso:contoso writer:";
  for (size_t cut = 0; cut <= key.size(); ++cut)
    EXPECT_EQ(FastRingBufferHash(TextView(key).substr(0, cut), TextView(key).substr(cut)), FastRingBufferHash(key)) << cut;
}

// Against a plain queue of the last answers, through many evictions and clears;
// keys up to 70 units long meet a length table that grows with them, and the
// 600-answer ring a hash table of its own size.
TEST(FastRingBuffer, AgreesWithAPlainQueueOverGeneratedKeys) {
  for (const auto& [capacity, maxLength] : std::vector<std::pair<int32_t, size_t>>{{5, 3}, {40, 3}, {40, 70}, {600, 70}}) {
    search_test::Rng rng(static_cast<uint64_t>(capacity) + maxLength);
    TFastRingBuffer ring(capacity);
    std::deque<std::pair<Text, bool>> plain;
    for (int i = 0; i < 20000; ++i) {
      const Text key = search_test::RandomText(rng, 1, maxLength);
      bool value = false;
      const auto held = std::find_if(plain.begin(), plain.end(), [&](const auto& e) { return e.first == FastLowerCase(key); });
      const bool expected = held != plain.end();
      // Every other step asks and adds the key in two pieces, cut anywhere;
      // every fourth adds it with what its look-up learnt: in pieces, as it
      // came or folded.
      const bool joined = i % 2 == 1;
      const bool probed = i % 4 == 2 || i % 4 == 3;
      const size_t cut = static_cast<size_t>(i) % (key.size() + 1);
      const TextView head = TextView(key).substr(0, cut), tail = TextView(key).substr(cut);
      TFastRingBuffer::TProbe probe;
      const bool found = joined && probed ? ring.Exists(head, tail, value, probe)
                         : joined           ? ring.Exists(head, tail, value)
                         : probed           ? ring.Exists(key, value, probe)
                                            : ring.Exists(key, value);
      ASSERT_EQ(found, expected) << capacity << " " << i;
      if (expected) {
        ASSERT_EQ(value, held->second);
      }
      if (i % 5000 == 4999) {
        ring.Clear();
        plain.clear();
      } else if (!expected) {
        if (joined && probed) {
          ring.AddFolded(FastLowerCase(head), FastLowerCase(tail), i % 3 == 0, probe);
        } else if (joined) {
          ring.AddFolded(FastLowerCase(head), FastLowerCase(tail), i % 3 == 0);
        } else if (probed && i % 8 == 2) {
          ring.Add(key, i % 3 == 0, probe);
        } else if (probed) {
          ring.AddFolded(FastLowerCase(key), i % 3 == 0, probe);
        } else {
          ring.Add(key, i % 3 == 0);
        }
        plain.emplace_back(FastLowerCase(key), i % 3 == 0);
        if (static_cast<int32_t>(plain.size()) > capacity) plain.pop_front();
      }
    }
  }
}

namespace {

// A found answer's place holds while the ring keeps the answer: until as many
// more as the ring has room for are stored, or the ring is emptied; a place
// found in one ring is never held by another.
TEST(FastRingBuffer, AFoundPlaceHoldsWhileTheAnswerIsKept) {
  for (int32_t capacity : {3, 40}) {
    TFastRingBuffer ring(capacity);
    bool value = false;
    TFastRingBuffer::TProbe probe;
    uint64_t place = 0;
    ring.Add(u"Kept", true);
    ASSERT_TRUE(ring.Exists(u"KEPT", value, probe, place)) << capacity;
    EXPECT_TRUE(value);
    for (int32_t stored = 1; stored < capacity; ++stored) {
      ring.Add(Text(u"other") + Text(static_cast<size_t>(stored), u'x'), false);
      EXPECT_TRUE(ring.Holds(place)) << capacity << " " << stored;
    }
    ring.Add(u"last", false);
    EXPECT_FALSE(ring.Holds(place)) << capacity;
    EXPECT_FALSE(ring.Exists(u"kept", value)) << capacity;

    ASSERT_TRUE(ring.Exists(u"LAST", value, probe, place)) << capacity;
    EXPECT_TRUE(ring.Holds(place));
    TFastRingBuffer later(capacity);
    later.Add(u"last", true);
    EXPECT_FALSE(later.Holds(place)) << capacity;
    ring.Clear();
    EXPECT_FALSE(ring.Holds(place)) << capacity;
  }
}

// A ring made where an emptied one stood counts its changes apart from it:
// stamps taken of the first never stand for the second.
TEST(FastRingBuffer, ARingMadeInTheSamePlaceCountsChangesApart) {
  std::optional<TFastRingBuffer> ring(std::in_place, 40);
  const TFastRingBuffer* first = &*ring;
  std::vector<uint64_t> seen{ring->Changes()};
  for (const TextView key : {u"one", u"two", u"three"}) {
    ring->Add(key, true);
    seen.push_back(ring->Changes());
  }
  ring.emplace(40);
  ASSERT_EQ(&*ring, first);
  for (const TextView key : {u"one", u"two", u"three"}) {
    EXPECT_EQ(std::ranges::count(seen, ring->Changes()), 0);
    ring->Add(key, false);
  }
  EXPECT_EQ(std::ranges::count(seen, ring->Changes()), 0);
}

}  // namespace

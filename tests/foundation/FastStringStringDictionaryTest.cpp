#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/containers/FastStringStringDictionary.h"

TEST(FastStringStringDictionary, ReplacesTheValueOfAKeyInAnyCase) {
  TFastStringStringDictionary map(u"FData_HKEY", 2000);
  map.AddValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\", u"x");
  Text value;
  EXPECT_TRUE(map.TryGetValue(u"hkey_local_machine\\software\\a\\", value));
  EXPECT_EQ(value, u"x");
  map.AddValue(u"hkey_local_machine\\Software\\A\\", u"y");
  EXPECT_EQ(map.Count(), 1);
  EXPECT_TRUE(map.TryGetValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\", value));
  EXPECT_EQ(value, u"y");
  TextView view;
  EXPECT_TRUE(map.TryGetView(u"Hkey_Local_Machine\\SOFTWARE\\a\\", view));
  EXPECT_EQ(view, u"y");
  EXPECT_EQ(map.GetKeys().Strings(), std::vector<Text>{u"hkey_local_machine\\software\\a\\"});
}

// Packed keys are put together in one buffer: each view holds for its own visit.
TEST(FastStringStringDictionary, ForEachKeyVisitsEveryKeyWholeShortestFirst) {
  TFastStringStringDictionary map(u"Test", 10);
  const std::vector<Text> keys = {u"shared-prefix-two", u"a", u"shared-prefix-one", u"ccc", u"bb"};
  for (const Text& key : keys) map.AddValue(key, u"v");
  map.ShrinkToFit();
  std::vector<Text> visited;
  map.ForEachKey([&](TextView key) { visited.emplace_back(key); });
  EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end(),
                             [](const Text& x, const Text& y) { return x.size() < y.size(); }));
  std::vector<Text> expected = keys;
  std::sort(expected.begin(), expected.end());
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(visited, expected);
}

TEST(FastStringStringDictionary, EmptyKeysAreIgnoredAndMissesLeaveTheValue) {
  TFastStringStringDictionary map(u"Test", 10);
  map.AddValue(u"", u"x");
  EXPECT_EQ(map.Count(), 0);
  Text value = u"unchanged";
  EXPECT_FALSE(map.TryGetValue(u"", value));
  EXPECT_FALSE(map.Exists(u""));
  map.AddValue(u"abc", u"1");
  EXPECT_FALSE(map.TryGetValue(u"abd", value));
  EXPECT_FALSE(map.TryGetValue(u"abcd", value));
  EXPECT_EQ(value, u"unchanged");
  TextView view = value;
  EXPECT_FALSE(map.TryGetView(u"", view));
  EXPECT_FALSE(map.TryGetView(u"abd", view));
  EXPECT_EQ(view.data(), value.data());

  TFastStringStringDictionarySub slot(u"Test", 1, 10);
  slot.AddValue(u"", u"x");
  EXPECT_EQ(slot.Count(), 0);
  EXPECT_FALSE(slot.Exists(u""));
  EXPECT_FALSE(slot.TryGetValue(u"", value));
}

TEST(FastStringStringDictionary, SlotsAreNamedAndFilteredByLength) {
  TFastStringStringDictionary map(u"FData_HKEY", 10);
  const std::vector<std::pair<size_t, int32_t>> cases = {{1, 1}, {2, 1}, {3, 1}, {37, 18}, {40, 20}, {255, 127}, {600, 127}};
  for (const auto& [length, filterPosition] : cases) {
    map.AddValue(Text(length, u'k'), u"v");
    const int32_t slot = TFastStringStringDictionary::SlotFor(length);
    ASSERT_NE(map.Slot(slot), nullptr) << length;
    EXPECT_EQ(map.Slot(slot)->FilterPosition(), filterPosition) << length;
  }
  EXPECT_EQ(map.Slot(37)->CallerID(), u"FData_HKEY:37");
  // Keys of 255 and of 600 code units share the last slot.
  EXPECT_EQ(map.Slot(255)->Count(), 2);
  EXPECT_TRUE(map.Exists(Text(600, u'K')));
  EXPECT_TRUE(map.Exists(Text(255, u'K')));
  EXPECT_FALSE(map.Exists(Text(256, u'k')));
  const TStringList keys = map.GetKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Text(600, u'k')), 1);
}

TEST(FastStringStringDictionary, FilterCharacterAboveLatin1StillReachesTheDictionary) {
  TFastStringStringDictionary map(u"Test", 10);
  // Filter position 2: a Cyrillic letter, which folds above 255.
  map.AddValue(u"\u0414\u0416\u041C\u0410", u"cyr");
  Text value;
  EXPECT_TRUE(map.TryGetValue(u"\u0434\u0436\u043C\u0430", value));
  EXPECT_EQ(value, u"cyr");
  // A Latin filter character that no key of this length has: answered by the filter.
  EXPECT_FALSE(map.Exists(u"\u0434z\u043C\u0430"));
  // Same low byte as the stored letter, but another letter.
  EXPECT_FALSE(map.Exists(u"\u0434\u0436\u043C\u0461"));
}

// The filter reads the folded first, middle and last units: a key is found
// again in any case, also with the case changed at exactly those units and a
// Kelvin sign asked as "K", at every length (255 units and more share a slot);
// a key differing there in the letter only is not.
TEST(FastStringStringDictionary, KeysAreFoundInAnyCaseAtTheFilteredUnits) {
  TFastStringStringDictionary map(u"Test", 100);
  for (const size_t length : {1, 2, 3, 4, 7, 8, 40, 254, 255, 256, 600}) {
    Text key(length, u'q');
    key[static_cast<size_t>(std::max<size_t>(1, std::min<size_t>(length, 255) / 2)) - 1] = u'\u212A';
    key.front() = u'A';
    key.back() = u'\u00C9';
    map.AddValue(key, IntToStr(static_cast<int32_t>(length)));
    for (const Text& probe : {key, FastLowerCase(key), FastUpperCase(key), FastUpperCase(FastLowerCase(key))}) {
      Text value;
      EXPECT_TRUE(map.TryGetValue(probe, value)) << length;
      EXPECT_EQ(value, IntToStr(static_cast<int32_t>(length)));
    }
    Text other = key;
    other.back() = u'z';
    EXPECT_FALSE(map.Exists(other)) << length;
  }
}

// Release empties as Clear does, and gives the slots back as well.
TEST(FastStringStringDictionary, ClearAndReleaseEmptyEverySlotAndItsFilter) {
  for (void (TFastStringStringDictionary::*empty)() :
       {&TFastStringStringDictionary::Clear, &TFastStringStringDictionary::Release}) {
    TFastStringStringDictionary map(u"Test", 10);
    for (int i = 0; i < 500; ++i) map.AddValue(u"Key" + IntToStr(i), IntToStr(i));
    EXPECT_EQ(map.Count(), 500);
    const uint64_t generation = map.Generation();
    (map.*empty)();
    EXPECT_NE(map.Generation(), generation);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.Exists(u"key7"));
    EXPECT_EQ(map.GetKeys().Count(), 0);
    map.AddValue(u"key7", u"again");
    Text value;
    EXPECT_TRUE(map.TryGetValue(u"KEY7", value));
    EXPECT_EQ(value, u"again");
    EXPECT_FALSE(map.Exists(u"key17"));
  }
}

// Memos of answers read from a dictionary trust them while its generation stays.
TEST(FastStringStringDictionary, GenerationChangesWithTheContentOnly) {
  TFastStringStringDictionary d(u"test", 16);
  TFastStringStringDictionary other(u"other", 16);
  EXPECT_NE(d.Generation(), other.Generation());
  uint64_t seen = d.Generation();
  auto changed = [&] {
    const bool moved = d.Generation() != seen;
    seen = d.Generation();
    return moved;
  };
  d.AddValue(u"Contoso", u"1");
  EXPECT_TRUE(changed());
  d.AddValue(u"CONTOSO", u"1");  // the same key and value in another case
  EXPECT_FALSE(changed());
  d.AddValue(u"contoso", u"2");
  EXPECT_TRUE(changed());
  d.AddValue(u"", u"3");
  EXPECT_FALSE(changed());
  Text value;
  EXPECT_TRUE(d.TryGetValue(u"Contoso", value));
  EXPECT_FALSE(changed());
  d.Clear();
  EXPECT_TRUE(changed());
  EXPECT_NE(d.Generation(), other.Generation());
}

// Memos of pairs known to be held trust them while the held-pairs generation
// stays: adding keys keeps it, anything that may drop or alter a pair moves it.
TEST(FastStringStringDictionary, HeldPairsGenerationMovesOnlyWhenAPairMayBeGone) {
  TFastStringStringDictionary d(u"test", 16);
  TFastStringStringDictionary other(u"other", 16);
  EXPECT_NE(d.HeldPairsGeneration(), other.HeldPairsGeneration());
  struct Step {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  const std::vector<Step> steps = {
      {"a first key", [&] { d.AddValue(u"Contoso", u"1"); }, false},
      {"a key of another length", [&] { d.AddValue(u"Fabrikam Paint", u"2"); }, false},
      {"a key of the same length", [&] { d.AddValue(u"Northwd", u"1"); }, false},
      {"the same pair in another case", [&] { d.AddValue(u"CONTOSO", u"1"); }, false},
      {"a key added where none was found",
       [&] {
         TextView held;
         d.TryGetViewElseAdd(u"Tailspin", u"1", held);
       },
       false},
      {"a held key's value replaced", [&] { d.AddValue(u"contoso", u"2"); }, true},
      {"Clear", [&] { d.Clear(); }, true},
      {"a key after Clear", [&] { d.AddValue(u"Contoso", u"1"); }, false},
      {"Release", [&] { d.Release(); }, true},
  };
  for (const Step& step : steps) {
    const uint64_t before = d.HeldPairsGeneration();
    const uint64_t contentBefore = d.Generation();
    step.change();
    EXPECT_EQ(d.HeldPairsGeneration() != before, step.moves) << step.what;
    // What moves it always moves the content's generation too.
    if (step.moves) {
      EXPECT_NE(d.Generation(), contentBefore) << step.what;
    }
  }
  EXPECT_NE(d.HeldPairsGeneration(), other.HeldPairsGeneration());
}

TEST(FastStringStringDictionary, AgreesWithAPlainMapOverGeneratedKeys) {
  search_test::Rng rng(77);
  TFastStringStringDictionary map(u"Test", 100);
  std::unordered_map<Text, Text> plain;
  for (int i = 0; i < 20000; ++i) {
    const Text key = search_test::RandomText(rng, 1, 30);
    const Text value = IntToStr(i);
    map.AddValue(key, value);
    plain[FastLowerCase(key)] = value;
  }
  EXPECT_EQ(map.Count(), static_cast<int32_t>(plain.size()));
  for (int i = 0; i < 20000; ++i) {
    const Text probe = search_test::RandomText(rng, 1, 30);
    Text value;
    const auto it = plain.find(FastLowerCase(probe));
    ASSERT_EQ(map.TryGetValue(probe, value), it != plain.end()) << ::testing::PrintToString(probe);
    if (it != plain.end()) {
      EXPECT_EQ(value, it->second);
    }
  }
}

// A key is stored as its lower-case image whatever its spelling: ASCII runs,
// other units and keys longer than the short-key room alike. Setting a held
// key to its own value changes nothing; any spelling may replace it.
TEST(FastStringStringDictionary, EverySpellingOfAKeyIsOneEntry) {
  const Text longTail = Text(300, u'P') + u"\\\u00c9DITEUR";
  struct Case {
    Text first, again, image;
  };
  const Case cases[] = {
      {u"C:\\Program Files\\Zorbit", u"c:\\PROGRAM FILES\\zorbit", u"c:\\program files\\zorbit"},
      {u"\u00c9diteur\\\u0416X", u"\u00e9DITEUR\\\u0436x", u"\u00e9diteur\\\u0436x"},
      {u"ab\u00c9", u"AB\u00e9", u"ab\u00e9"},
      {longTail, FastLowerCase(longTail), FastLowerCase(longTail)},
  };
  for (const Case& c : cases) {
    TFastStringStringDictionary map(u"Test", 4);
    map.AddValue(c.first, u"one");
    const uint64_t held = map.Generation();
    map.AddValue(c.again, u"one");
    EXPECT_EQ(map.Generation(), held) << ::testing::PrintToString(c.first);
    map.AddValue(c.again, u"a longer value than before");
    EXPECT_NE(map.Generation(), held);
    EXPECT_EQ(map.GetKeys().Strings(), std::vector<Text>{c.image});
    Text value;
    ASSERT_TRUE(map.TryGetValue(c.first, value));
    EXPECT_EQ(value, u"a longer value than before");
  }
}

// The keys are listed in the same order whichever spelling put them in.
TEST(FastStringStringDictionary, SpellingDoesNotChangeTheListingOrder) {
  search_test::Rng rng(31);
  TFastStringStringDictionary lower(u"Test", 4), mixed(u"Test", 4);
  for (int i = 0; i < 3000; ++i) {
    const Text key = search_test::RandomText(rng, 1, 40);
    lower.AddValue(FastLowerCase(key), IntToStr(i % 7));
    mixed.AddValue(key, IntToStr(i % 7));
  }
  EXPECT_EQ(lower.GetKeys().Strings(), mixed.GetKeys().Strings());
}

TEST(FastStringStringDictionary, ReplacingValuesOfEveryLengthKeepsEveryEntry) {
  TFastStringStringDictionary map(u"Test", 4);
  std::unordered_map<Text, Text> plain;
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 300; ++i) {
      const Text key = u"Key" + IntToStr(i);
      const Text value((i * 7 + round * 13) % 40, static_cast<char16_t>(u'a' + round % 26));
      map.AddValue(key, value);
      plain[FastLowerCase(key)] = value;
    }
  }
  ASSERT_EQ(map.Count(), 300);
  for (const auto& [key, expected] : plain) {
    Text value;
    ASSERT_TRUE(map.TryGetValue(FastUpperCase(key), value)) << ::testing::PrintToString(key);
    EXPECT_EQ(value, expected);
  }
}

// Keys and values longer than a chunk of the character store, replaced until
// the store is compacted, and a hint far above a slot's usual reservation.
TEST(FastStringStringDictionary, LongEntriesAndLargeHints) {
  TFastStringStringDictionary map(u"Test", 100000);
  const Text longKey = u"K" + Text(5000, u'k');
  for (int round = 0; round < 6; ++round) map.AddValue(longKey, Text(3000 + 1000 * static_cast<size_t>(round), u'v'));
  for (int i = 0; i < 3000; ++i) map.AddValue(u"Key" + IntToStr(i), u"V" + IntToStr(i));
  Text value;
  ASSERT_TRUE(map.TryGetValue(FastUpperCase(longKey), value));
  EXPECT_EQ(value, Text(8000, u'v'));
  ASSERT_TRUE(map.TryGetValue(u"KEY2999", value));
  EXPECT_EQ(value, u"V2999");
  EXPECT_EQ(map.Count(), 3001);
}

// A shrunk dictionary keeps every entry, in the same order, whether its texts
// were replaced, filled several chunks or exceeded one; it goes on taking and
// replacing entries afterwards.
TEST(FastStringStringDictionary, ShrinkingKeepsEveryEntryAndTheMapGoesOnGrowing) {
  TFastStringStringDictionary map(u"Test", 16);
  std::unordered_map<Text, Text> plain;
  auto add = [&map, &plain](const Text& key, const Text& value) {
    map.AddValue(key, value);
    plain[FastLowerCase(key)] = value;
  };
  auto expectAll = [&map, &plain] {
    ASSERT_EQ(map.Count(), static_cast<int32_t>(plain.size()));
    for (const auto& [key, expected] : plain) {
      Text value;
      ASSERT_TRUE(map.TryGetValue(FastUpperCase(key), value)) << ::testing::PrintToString(key);
      EXPECT_EQ(value, expected);
    }
  };
  add(u"L" + Text(5000, u'l'), Text(100, u'v'));
  for (int i = 0; i < 2000; ++i) add(u"C:\\Vendor\\Product " + IntToStr(i % 700) + u"\\", u"id-" + IntToStr(i));
  map.ShrinkToFit();
  map.ShrinkToFit();
  expectAll();
  auto keys = [&map] {
    const TStringList list = map.GetKeys();
    return std::vector<Text>(list.begin(), list.end());
  };
  const std::vector<Text> order = keys();
  map.ShrinkToFit();
  EXPECT_EQ(keys(), order);
  for (int i = 0; i < 500; ++i) add(u"C:\\Vendor\\Product " + IntToStr(i * 3) + u"\\", u"later-" + IntToStr(i));
  expectAll();
  TFastStringStringDictionary empty(u"Empty", 4);
  empty.ShrinkToFit();
  EXPECT_EQ(empty.Count(), 0);
}

// Shrunk, keys that share long beginnings are held front-coded, in chains that
// reach back over several keys before one held whole. Every key still answers
// with its value, in any case; a text that differs from a held key in one unit
// anywhere (in a unit the key shares with the keys before it, or in its own)
// is a miss; the keys are listed as before; writing a value a key already has
// changes nothing, and later changes find every key again. With values held in
// the map and held once.
TEST(FastStringStringDictionary, FrontCodedKeysAnswerAsTheyDidBeforeShrinking) {
  for (const bool valuesOnce : {false, true}) {
    SCOPED_TRACE(valuesOnce);
    TFastStringStringDictionary map(u"Test", 16);
    if (valuesOnce) map.HoldValuesOnce();
    std::unordered_map<Text, Text> plain;
    auto add = [&](const Text& key, const Text& value) {
      map.AddValue(key, value);
      plain[FastLowerCase(key)] = value;
    };
    for (int i = 0; i < 300; ++i) {
      const Text folder = u"HKEY_CLASSES_ROOT\\CLSID\\{" + IntToStr(1000 + i % 40) + u"-AB}\\";
      add(folder, u"App" + IntToStr(i % 7));
      add(folder + u"InprocServer" + IntToStr(i), u"Server of " + IntToStr(i));
    }
    add(Text(5000, u'L'), Text(20, u'v'));
    // The third of these has the hash of kSameHash: only the units it shares
    // with the key before it tell them apart. The last opens the length
    // slot's filter to kSameHash.
    for (int i = 0; i < 10; ++i) add(u"jgowpmco\\inprocserver3" + IntToStr(i), u"Same hash " + IntToStr(i));
    add(u"zqssdvzb\\inprocserver32", u"Same filter");
    const Text kSameHash = u"ZQSSDVZA\\InprocServer32";
    const TStringList before = map.GetKeys();
    map.ShrinkToFit();
    EXPECT_EQ(map.GetKeys().Strings(), before.Strings());
    auto expectAll = [&] {
      ASSERT_EQ(map.Count(), static_cast<int32_t>(plain.size()));
      EXPECT_FALSE(map.Exists(kSameHash));
      for (const auto& [key, expected] : plain) {
        TextView view;
        ASSERT_TRUE(map.TryGetView(FastUpperCase(key), view)) << ::testing::PrintToString(key);
        EXPECT_EQ(Text(view), expected);
        for (const size_t at : {size_t{0}, key.size() / 2, key.size() - 2, key.size() - 1}) {
          Text other = key;
          other[at] = other[at] == u'#' ? u'$' : u'#';
          EXPECT_FALSE(map.Exists(other)) << ::testing::PrintToString(other);
        }
        EXPECT_FALSE(map.Exists(key + u"x"));
        const Text shorter = key.substr(0, key.size() - 1);
        EXPECT_EQ(map.Exists(shorter), plain.contains(shorter));
      }
    };
    expectAll();
    const uint64_t generation = map.Generation();
    map.AddValue(u"hkey_classes_root\\clsid\\{1005-ab}\\inprocserver5", u"Server of 5");
    EXPECT_EQ(map.Generation(), generation);
    expectAll();
    add(u"HKEY_CLASSES_ROOT\\CLSID\\{1005-AB}\\InprocServer5", u"New server");
    add(u"HKEY_CLASSES_ROOT\\CLSID\\{9999-AB}\\", u"Later");
    expectAll();
    map.ShrinkToFit();
    expectAll();
  }
}

// A dictionary made after another was freed fills the tables and stores that
// one gave back: it holds its own entries only.
TEST(FastStringStringDictionary, ANewDictionaryInRecycledMemoryHoldsOnlyItsOwnEntries) {
  auto fill = [](int32_t first) {
    auto map = std::make_unique<TFastStringStringDictionary>(u"Test", 30000);
    for (int32_t i = first; i < first + 30000; ++i) map->AddValue(u"HKLM\\Software\\Key" + IntToStr(i), IntToStr(i));
    return map;
  };
  fill(0).reset();
  const auto map = fill(100000);
  EXPECT_EQ(map->Count(), 30000);
  Text value = u"unchanged";
  EXPECT_FALSE(map->TryGetValue(u"HKLM\\Software\\Key0", value));
  EXPECT_FALSE(map->Exists(u"HKLM\\Software\\Key29999"));
  EXPECT_EQ(value, u"unchanged");
  ASSERT_TRUE(map->TryGetValue(u"hklm\\software\\key129999", value));
  EXPECT_EQ(value, u"129999");
  const TStringList keys = map->GetKeys();
  ASSERT_EQ(keys.Count(), 30000);
  for (const Text& key : keys) ASSERT_EQ(key.size(), 23u) << ::testing::PrintToString(key);
}

// An index holding each value once answers as one holding copies: values
// replaced by longer, shorter, empty and repeated ones, keys of many lengths, a
// value longer than a chunk, through shrinking, growing again, Clear and Release.
TEST(FastStringStringDictionary, ValuesHeldOnceAnswerAsCopies) {
  TFastStringStringDictionary map(u"Test", 16);
  map.HoldValuesOnce();
  std::unordered_map<Text, Text> plain;
  const std::vector<Text> values = {u"31292725232119171513BD86F4240D81", u"302826242220181614BE34F424010EFA", Text(),
                                    u"Id", Text(5000, u'v'), u"31292725232119171513bd86f4240d81"};
  auto add = [&](const Text& key, const Text& value) {
    map.AddValue(key, value);
    plain[FastLowerCase(key)] = value;
  };
  auto expectAll = [&] {
    ASSERT_EQ(map.Count(), static_cast<int32_t>(plain.size()));
    for (const auto& [key, expected] : plain) {
      TextView view;
      ASSERT_TRUE(map.TryGetView(FastUpperCase(key), view)) << ::testing::PrintToString(key);
      EXPECT_EQ(Text(view), expected) << ::testing::PrintToString(key);
    }
  };
  for (int round = 0; round < 4; ++round)
    for (int i = 0; i < 1500; ++i)
      add(u"C:\\Vendor\\" + Text(static_cast<size_t>(i % 40), u'x') + IntToStr(i), values[(i + round) % values.size()]);
  expectAll();
  map.ShrinkToFit();
  expectAll();
  for (int i = 0; i < 700; ++i) add(u"HKLM\\Key" + IntToStr(i * 3), values[i % 2]);
  expectAll();
  map.Clear();
  plain.clear();
  for (int i = 0; i < 50; ++i) add(u"Key" + IntToStr(i), values[i % values.size()]);
  expectAll();
  map.Release();
  plain.clear();
  add(u"After", values[1]);
  expectAll();
}

// Indexes holding their values in one pool answer as if each held its own,
// whichever of them is emptied, released, shrunk or refilled while the others
// keep theirs; once all were emptied, they fill the pool again from its start.
TEST(FastStringStringDictionary, IndexesSharingValuesAnswerAsIfEachHeldItsOwn) {
  const auto pool = std::make_shared<TSharedValuePool>();
  std::vector<std::unique_ptr<TFastStringStringDictionary>> maps;
  std::vector<std::unordered_map<Text, Text>> plain(3);
  for (int i = 0; i < 3; ++i) {
    maps.push_back(std::make_unique<TFastStringStringDictionary>(u"Test", 16));
    maps.back()->HoldValuesOnce(pool);
  }
  auto fill = [&](size_t at, int round) {
    for (int i = 0; i < 300; ++i) {
      const Text key = u"C:\\Vendor\\Product " + IntToStr(i) + u"\\" + IntToStr(static_cast<int32_t>(at));
      const Text value = u"3129272523211917151" + IntToStr(round) + u"BD86F4240D" + IntToStr(i % 17);
      maps[at]->AddValue(key, value);
      plain[at][FastLowerCase(key)] = value;
    }
  };
  auto expectAll = [&] {
    for (size_t at = 0; at < maps.size(); ++at) {
      ASSERT_EQ(maps[at]->Count(), static_cast<int32_t>(plain[at].size())) << at;
      for (const auto& [key, expected] : plain[at]) {
        TextView view;
        ASSERT_TRUE(maps[at]->TryGetView(key, view)) << at << ::testing::PrintToString(key);
        ASSERT_EQ(Text(view), expected) << at << ::testing::PrintToString(key);
      }
    }
  };
  enum class Step { Fill, Clear, Release, Shrink };
  const struct {
    Step step;
    size_t at;
  } steps[] = {{Step::Fill, 0}, {Step::Fill, 1}, {Step::Fill, 2}, {Step::Clear, 0},   {Step::Release, 1},
               {Step::Shrink, 2}, {Step::Fill, 0}, {Step::Clear, 2}, {Step::Fill, 1},  {Step::Clear, 0},
               {Step::Release, 1}, {Step::Fill, 2}, {Step::Fill, 0}};
  int round = 0;
  for (const auto& [step, at] : steps) {
    SCOPED_TRACE(round);
    switch (step) {
      case Step::Fill:
        fill(at, round);
        break;
      case Step::Clear:
        maps[at]->Clear();
        plain[at].clear();
        break;
      case Step::Release:
        maps[at]->Release();
        plain[at].clear();
        break;
      case Step::Shrink:
        maps[at]->ShrinkToFit();
        break;
    }
    expectAll();
    ++round;
  }
}

// One hash for a look-up and the store that follows a miss: it must answer,
// add and move the generation as the look-up and the add it stands for, in
// any case, at any length, with values held once and over front-coded keys.
TEST(FastStringStringDictionary, LookUpElseAddActsAsTheLookUpThenTheAdd) {
  for (const bool pooled : {false, true}) {
    TFastStringStringDictionary twoSteps(u"TwoSteps", 16);
    TFastStringStringDictionary oneStep(u"OneStep", 16);
    if (pooled) {
      twoSteps.HoldValuesOnce();
      oneStep.HoldValuesOnce();
    }
    const std::vector<Text> keys = {u"C:\\Tools\\Zorbit", u"c:\\tools\\ZORBIT", u"", u"x", u"X",
                                    Text(300, u'k') + u"Q", Text(300, u'K') + u"q", u"\u00c9diteur", u"\u00e9DITEUR"};
    for (int round = 0; round < 3; ++round) {
      for (size_t i = 0; i < keys.size(); ++i) {
        const Text value = IntToStr(static_cast<int32_t>(i % 2));
        const uint64_t twoBefore = twoSteps.Generation(), oneBefore = oneStep.Generation();
        TextView expected, held;
        const bool found = twoSteps.TryGetView(keys[i], expected);
        const Text expectedText(expected);
        if (!found) twoSteps.AddValue(keys[i], value);
        ASSERT_EQ(oneStep.TryGetViewElseAdd(keys[i], value, held), found) << round << " " << i;
        if (found) {
          EXPECT_EQ(Text(held), expectedText) << round << " " << i;
        }
        EXPECT_EQ(twoSteps.Generation() != twoBefore, oneStep.Generation() != oneBefore) << round << " " << i;
      }
      EXPECT_EQ(oneStep.GetKeys().Strings(), twoSteps.GetKeys().Strings()) << round;
      if (round == 0) {
        twoSteps.ShrinkToFit();
        oneStep.ShrinkToFit();
      } else {
        twoSteps.Clear();
        oneStep.Clear();
      }
    }
  }
}

#include "ui/translation/TransKeyId.h"

#include <gtest/gtest.h>

#include "foundation/text/TextHash.h"
#include "platform/fake/FakeMachine.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransKeyToId.h"

namespace {

TEST(TransKeyId, WorkedExamplesGiveTheirChecksumsAndIds) {
  EXPECT_EQ(TextHash32(u"mb"), 0x90516341u);
  EXPECT_EQ(Trans_KeyChecksum(u"90516341mb"), u"CvCP");
  EXPECT_EQ(Trans_KeyChecksum(u"mb"), u"saN2");
  EXPECT_EQ(Trans_KeyIdFromHash(u"mb", 0x90516341u), u"2vNsCaPC2vNP");

  EXPECT_EQ(TextHash32(u"abc"), 0x0B4D94DEu);
  EXPECT_EQ(Trans_KeyChecksum(u"abc"), u"AAE4");
  EXPECT_EQ(Trans_KeyIdFromHash(u"abc", 0x0B4D94DEu), u"4rEAYADd4rED");
}

TEST(TransKeyId, EmptyTextsAndShortHashes) {
  EXPECT_EQ(Trans_KeyChecksum(u""), u"x");
  // An empty key: "x" pads with the hash's first hex digit, still 12 characters.
  const Text empty = Trans_KeyIdFromHash(u"", 0x106E08D9u);
  EXPECT_EQ(empty, u"1B1xH1M71B1M");
  // A hash below 0x1000 is written with four digits ("0ABC"), so it differs from a 3-digit writing.
  EXPECT_EQ(Trans_KeyIdFromHash(u"k", 0xABCu).size(), 12u);
  EXPECT_NE(Trans_KeyIdFromHash(u"k", 0xABCu), Trans_KeyIdFromHash(u"k", 0xABC0u));
  // The round number adds the hash without wrapping: 0xFFFFFFFF + 1 + 0 is 4294967296, row 6.
  EXPECT_EQ(Trans_KeyIdFromHash(u"k", 0xFFFFFFFFu).size(), 12u);
}

TEST(TransKeyId, EveryIdCharacterComesFromTheAlphabetButItsLast) {
  const TextView alphabet(TransIdAlphabet);
  for (uint32_t h : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x12345678u}) {
    for (TextView k : {u"a", u"settings-restart", u"\u00e9t\u00e9"}) {
      const Text id = Trans_KeyIdFromHash(k, h);
      for (char16_t c : id) EXPECT_NE(alphabet.substr(0, alphabet.size() - 1).find(c), TextView::npos) << int(c);
    }
  }
}

TEST(TransKeyToId, NormalisesTheKeyPartAndMemoisesIt) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  Init_TranslationCaches();
  GLOB_TransHashesCache->Clear();
  for (TextView k : {u"mb", u"MB", u"  Mb\t", u"\x01mb\x1F"}) EXPECT_EQ(Trans_KeyToId(k), u"2vNsCaPC2vNP") << TextToUtf8(k);
  Text memo;
  ASSERT_TRUE(GLOB_TransHashesCache->TryGetValue(u"mb", memo));
  EXPECT_EQ(memo, u"2vNsCaPC2vNP");
  // The memo answers from then on, even for a deliberately wrong entry.
  GLOB_TransHashesCache->Clear();
  GLOB_TransHashesCache->AddValue(u"abc", u"memoisedidxx");
  EXPECT_EQ(Trans_KeyToId(u"ABC"), u"memoisedidxx");
  GLOB_TransHashesCache->Clear();
  EXPECT_EQ(Trans_KeyToId(u"ABC"), u"4rEAYADd4rED");
  // A key that ends at its dot still gets an id, twice the same.
  EXPECT_EQ(Trans_KeyToId(u""), Trans_KeyIdFromHash(u"", TextHash32(u"")));
  EXPECT_EQ(Trans_KeyToId(u"  "), Trans_KeyToId(u""));
}

}  // namespace

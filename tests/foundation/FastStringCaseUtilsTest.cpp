#include "foundation/text/FastStringCaseUtils.h"

#include <gtest/gtest.h>

#include "foundation/text/CharClass.h"
#include "foundation/text/FoldedKey.h"

namespace {

// Folded while the program's statics are set up, before any start-up step runs.
const Text kFoldedBeforeStartup = FastLowerCase(u"ÀBΩЯ");

TEST(CaseTables, FoldBeforeStartUp) { EXPECT_EQ(kFoldedBeforeStartup, u"àbωя"); }

TEST(CaseTables, FoldTheScriptsOfProgramNames) {
  struct Pair {
    char16_t upper, lower;
  } pairs[] = {
      {u'A', u'a'},           {u'Z', u'z'},           {u'\u00C9', u'\u00E9'}, {u'\u0178', u'\u00FF'},
      {u'\u0141', u'\u0142'}, {u'\u0391', u'\u03B1'}, {u'\u03A3', u'\u03C3'}, {u'\u0416', u'\u0436'},
      {u'\u0401', u'\u0451'}, {u'\u0531', u'\u0561'}, {u'\uFF21', u'\uFF41'}, {u'\u13A0', u'\uAB70'},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(GLOB_LowerCaseTable[p.upper], p.lower) << std::hex << int(p.upper);
    EXPECT_EQ(GLOB_UpperCaseTable[p.lower], p.upper) << std::hex << int(p.lower);
  }
}

// Windows keeps only mappings that the opposite map undoes; so do we. Each of
// these has a Unicode simple mapping that folding would make many-to-one.
TEST(CaseTables, CompatibilityFormsKeepTheirCodeUnit) {
  const char16_t upperKept[] = {u'\u00B5', u'\u0131', u'\u017F', u'\u03C2', u'\u03D0', u'\u03F5', u'\u01C5', u'\u00DF'};
  for (char16_t c : upperKept) EXPECT_EQ(GLOB_UpperCaseTable[c], c) << std::hex << int(c);
  const char16_t lowerKept[] = {u'\u0130', u'\u03F4', u'\u1E9E', u'\u212A', u'\u212B', u'\u2126', u'\u01C5'};
  for (char16_t c : lowerKept) EXPECT_EQ(GLOB_LowerCaseTable[c], c) << std::hex << int(c);
}

TEST(CaseTables, AreOneToOnePairingsAndTheSecondCopyIsEqual) {
  for (uint32_t i = 0; i < 65536; ++i) {
    const char16_t lower = GLOB_LowerCaseTable[i], upper = GLOB_UpperCaseTable[i];
    ASSERT_EQ(GLOB_LowerCaseTable2[i], lower) << i;
    // Folding is idempotent (a folded text folds to itself) and pairs units.
    ASSERT_EQ(GLOB_LowerCaseTable[lower], lower) << i;
    if (lower != i) {
      ASSERT_EQ(GLOB_UpperCaseTable[lower], i) << i;
    }
    if (upper != i) {
      ASSERT_EQ(GLOB_LowerCaseTable[upper], i) << i;
    }
    if (i >= 0xD800 && i <= 0xDFFF) {
      ASSERT_EQ(lower, i);
      ASSERT_EQ(upper, i);
    }
  }
}

TEST(CaseUtils, IsAllUpperAndLowerCase) {
  struct Case {
    const char16_t* text;
    bool allUpper, allLower;
  } cases[] = {
      {u"", true, true},           {u"123-.", true, true},         {u"ABC", true, false},
      {u"abc", false, true},       {u"Abc", false, false},         {u"\u0416\u0416", true, false},
      {u"\u00DF", true, true},     {u"\U0001D400", true, true},  // outside the BMP: halves look caseless
      // A unit beyond ASCII in the first block hands the rest to the table.
      {u"\u0436abcdefghijklmnop", false, true},  {u"\u0436abcdefghijklmnoP", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAllUpperCase(c.text), c.allUpper) << testing::PrintToString(Text(c.text));
    EXPECT_EQ(IsAllLowerCase(c.text), c.allLower) << testing::PrintToString(Text(c.text));
  }
}

// The lower-case test reads ASCII eight and four units a step: each unit at
// the edges of the letters, and beyond ASCII, at every place of texts that end
// in a block of each width and in a shorter tail, tested as the fold.
TEST(CaseUtils, IsAllLowerCaseAgreesWithTheFoldAtEveryPlace) {
  const char16_t units[] = {u'@', u'A', u'Z', u'[', u'`', u'a', u'z', u'{', 0x7F, 0x80, 0xC0, 0xDF, 0x416, 0x436};
  for (size_t length = 1; length <= 19; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const char16_t unit : units) {
        Text text(length, u'q');
        text[at] = unit;
        EXPECT_EQ(IsAllLowerCase(text), FastLowerCase(text) == text) << testing::PrintToString(text);
      }
    }
  }
}

// The folds read ASCII eight and four units a step: each unit at the edges of
// the letters, and beyond ASCII, at every place of texts that end in a block of
// each width and in a shorter tail, folded as the table folds it.
TEST(CaseUtils, BlockFoldsAgreeWithTheTableAtEveryPlace) {
  const char16_t units[] = {u'@', u'A', u'M', u'Z', u'[', u'`', u'a', u'z', u'{', 0x7F, 0x80, 0xC0, 0x416, 0xFF21};
  for (size_t length = 1; length <= 21; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const char16_t unit : units) {
        Text text(length, u'Q');
        text[at] = unit;
        Text expected(text);
        for (char16_t& c : expected) c = GLOB_LowerCaseTable[c];
        Text folded(length, u'\0');
        FoldLowerInto(text, folded.data());
        EXPECT_EQ(folded, expected) << testing::PrintToString(text);
        EXPECT_EQ(FastLowerCase(text), expected) << testing::PrintToString(text);
      }
    }
  }
}

TEST(CaseUtils, FoldCountFoldsOnlyTheFirstCodeUnits) {
  struct Case {
    int32_t count;
    const char16_t* lower;
    const char16_t* upper;
  } cases[] = {
      {2, u"abCD", u"ABcd"}, {1, u"aBCD", u"Abcd"}, {3, u"abcD", u"ABCd"},
      {0, u"abcd", u"ABCD"}, {-1, u"abcd", u"ABCD"}, {4, u"abcd", u"ABCD"}, {9, u"abcd", u"ABCD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastLowerCase(u"ABCD", c.count), c.lower) << c.count;
    EXPECT_EQ(FastUpperCase(u"abcd", c.count), c.upper) << c.count;
  }
  EXPECT_EQ(FastLowerCase(u"", -1), u"");
  EXPECT_EQ(FastLowerCase(u"C:\\PROGRAM FILES\\\u0416\u00C9", -1), u"c:\\program files\\\u0436\u00E9");
  EXPECT_EQ(FastUpperCase(u"stra\u00DFe", -1), u"STRA\u00DFE");  // no one-unit upper case of sharp s
}

// Runs of ASCII fold by arithmetic, other runs through the table: every unit,
// wherever it falls in a run, folds as the table says.
TEST(CaseUtils, LowerCaseAgreesWithTheTableForEveryUnitAtEveryPlace) {
  auto byTable = [](Text text) {
    for (char16_t& c : text) c = GLOB_LowerCaseTable[c];
    return text;
  };
  for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const Text text = u"ABCDEFG" + Text(1, static_cast<char16_t>(unit)) + u"XYZ";
    if (FastLowerCase(text) != byTable(text)) ADD_FAILURE() << "unit " << unit;
  }
  const char16_t edges[] = {u'@', u'A', u'Z', u'[', u'`', u'a', u'z', u'{', 0x7F, 0x80, 0xC9, 0x416, 0xD83D, 0xFFFF};
  for (size_t length = 1; length <= 19; ++length) {
    for (char16_t edge : edges) {
      for (size_t at = 0; at < length; ++at) {
        Text text(length, u'Q');
        text[at] = edge;
        EXPECT_EQ(FastLowerCase(text), byTable(text)) << length << " " << at << " " << int(edge);
        Text inPlace = text;
        FastLowerCaseInPlace(inPlace);
        EXPECT_EQ(inPlace, byTable(text)) << length << " " << at << " " << int(edge);
        EXPECT_EQ(FastTrimLowerCase(u"P" + text + u"P"), byTable(u"P" + text + u"P")) << length << " " << at;
        const auto count = static_cast<int32_t>(at + 1);
        EXPECT_EQ(FastLowerCase(text, count), byTable(text.substr(0, at + 1)) + text.substr(at + 1)) << count;
      }
    }
  }
}

TEST(CaseUtils, SurrogatePairsPassUnchanged) {
  const Text text = u"a\U0001F600\U00010428\U00010400b";  // emoji, Deseret small and capital long I
  EXPECT_EQ(FastLowerCase(text, -1), Text(u"a\U0001F600\U00010428\U00010400b"));
  EXPECT_EQ(FastUpperCase(text, -1), Text(u"A\U0001F600\U00010428\U00010400B"));
  EXPECT_EQ(FastTrimLowerCase(u" \U00010400 "), Text(u"\U00010400"));
  EXPECT_EQ(FastTrimUpperCase(u"\U00010428"), Text(u"\U00010428"));
}

TEST(CaseUtils, TrimDropsBlanksAndFolds) {
  struct Case {
    Text text, lower, upper;
  } cases[] = {
      {u"  Program Files\t", u"program files", u"PROGRAM FILES"},
      {u" \t\u00A0 \u00A0", u"", u""},
      {u"A", u"a", u"A"},
      {u"\t", u"", u""},
      {u"", u"", u""},
      {u" ", u"", u""},
      {u"x", u"x", u"X"},
      {Text(u"\0a\0", 3), u"a", u"A"},                 // every control code is a blank
      {u"\u0085Ab\u2028", u"ab", u"AB"},               // white space above U+0020
      {u"\u3000\u0416 \u0416\u2029", u"\u0436 \u0436", u"\u0416 \u0416"},
      {u"a  b", u"a  b", u"A  B"},                     // inner blanks stay
      {u"\u200Bx\u200B", u"\u200Bx\u200B", u"\u200BX\u200B"},  // format characters are not blanks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastTrimLowerCase(c.text), c.lower) << testing::PrintToString(c.text);
    EXPECT_EQ(FastTrimUpperCase(c.text), c.upper) << testing::PrintToString(c.text);
  }
}

}  // namespace

// The inline key and the heap copy are one form: a look-up must not answer
// differently by the length of what it asks about.
TEST(CaseUtils, FoldedKeyIsTheTrimmedLowerCaseFormAtEveryLength) {
  const Text inlineLimit(TFoldedKey::kInlineUnits, u'A');
  const Text texts[] = {u"",
                        u"   ",
                        u" Contoso LTD ",
                        u"\u00C9DITEUR \u0394\u03A9",
                        u"\t" + inlineLimit + u" ",
                        inlineLimit + u"B",
                        u"  C:\\PROGRAM FILES\\" + inlineLimit + u"\\x.EXE  "};
  for (const Text& text : texts) {
    const TFoldedKey key(text);
    EXPECT_EQ(key.View(), FastTrimLowerCase(text)) << testing::PrintToString(text);
    const TLowerKey whole(text);
    EXPECT_EQ(whole.View(), FastLowerCase(text)) << testing::PrintToString(text);
  }
}

// Sorts that compare folded units in place must keep the order of the
// lower-case copies they replaced, prefixes and non-ASCII letters included.
TEST(CaseUtils, FoldedLessOrdersAsTheLowerCaseCopies) {
  const Text texts[] = {u"", u"a", u"A", u"ab", u"aB\\", u"Ab", u"b", u"\\", u"_x", u"\u00C9cole", u"\u00E9cole",
                        u"ecole", u"Zeta", u"\u0394elta", u"\u03B4elta2"};
  for (const Text& a : texts)
    for (const Text& b : texts)
      EXPECT_EQ(FoldedLess(a, b), FastLowerCase(a) < FastLowerCase(b))
          << testing::PrintToString(a) << " " << testing::PrintToString(b);
}

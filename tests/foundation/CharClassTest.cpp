/*
 * Checks the character predicates against hand-written expectations for single UTF-16 units. A
 * table covers the Unicode general categories over several scripts, a loop covers the whole ASCII
 * range, and a last test fixes the Unicode version that the expectations belong to.
 */
#include "foundation/text/CharClass.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The expected answers for one unit. "lower" means category Ll alone, "digitNd" decimal digits
// alone, while "number" also takes in letter-like and other numerals.
struct ClassCase {
  char16_t c;
  bool letter, lower, digitNd, number, white, control;
};

// One row per category the foundation distinguishes, several scripts each.
TEST(CharClass, ClassifiesByGeneralCategory) {
  const ClassCase cases[] = {
      // c        letter lower  Nd     number white  Cc
      {u'A',      true,  false, false, false, false, false},
      {u'z',      true,  true,  false, false, false, false},
      {u'\u00AA', true,  false, false, false, false, false},  // Lo, feminine ordinal
      {u'\u00B5', true,  true,  false, false, false, false},  // micro sign is Ll
      {u'\u00DF', true,  true,  false, false, false, false},
      {u'\u01C5', true,  false, false, false, false, false},  // Lt
      {u'\u02B0', true,  false, false, false, false, false},  // Lm
      {u'\u0416', true,  false, false, false, false, false},  // Cyrillic capital
      {u'\u03C9', true,  true,  false, false, false, false},  // Greek small omega
      {u'\u4E2D', true,  false, false, false, false, false},  // CJK, Lo
      {u'5',      false, false, true,  true,  false, false},
      {u'\u0663', false, false, true,  true,  false, false},  // Arabic-Indic three
      {u'\uFF19', false, false, true,  true,  false, false},  // fullwidth nine
      {u'\u00B2', false, false, false, true,  false, false},  // superscript two, No
      {u'\u2167', false, false, false, true,  false, false},  // Roman numeral eight, Nl
      {u' ',      false, false, false, false, true,  false},
      {u'\t',     false, false, false, false, true,  true},
      {u'\r',     false, false, false, false, true,  true},
      {u'\u0085', false, false, false, false, true,  true},
      {u'\u00A0', false, false, false, false, true,  false},
      {u'\u2007', false, false, false, false, true,  false},  // Zs
      {u'\u2028', false, false, false, false, true,  false},  // Zl
      {u'\u2029', false, false, false, false, true,  false},  // Zp
      {u'\u3000', false, false, false, false, true,  false},
      {u'\u200B', false, false, false, false, false, false},  // zero width space is Cf
      {u'\u0000', false, false, false, false, false, true},
      {u'\u001F', false, false, false, false, false, true},
      {u'\u007F', false, false, false, false, false, true},
      {u'\u009F', false, false, false, false, false, true},
      {u'-',      false, false, false, false, false, false},
      {u'_',      false, false, false, false, false, false},
      {u'\\',     false, false, false, false, false, false},
      {u'\u0301', false, false, false, false, false, false},  // combining accent, Mn
      {char16_t(0xD83D), false, false, false, false, false, false},  // surrogate halves
      {char16_t(0xDE00), false, false, false, false, false, false},
      {u'\uFFFF', false, false, false, false, false, false},
  };
  for (const ClassCase& c : cases) {
    // The cast to int makes the trace print the code point as a hex number, so a failure names its
    // row.
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c.c));
    EXPECT_EQ(IsLetter(c.c), c.letter);
    EXPECT_EQ(IsLowerLetter(c.c), c.lower);
    EXPECT_EQ(IsDigitNd(c.c), c.digitNd);
    EXPECT_EQ(IsNumberChar(c.c), c.number);
    // Has no column of its own: it must be letter or Nd. Superscript two and Roman numeral eight
    // are numbers, yet neither a letter nor a digit here.
    EXPECT_EQ(IsLetterOrDigit(c.c), c.letter || c.digitNd);
    EXPECT_EQ(IsWhiteSpace(c.c), c.white);
    EXPECT_EQ(IsControl(c.c), c.control);
  }
}

TEST(CharClass, AsciiLettersAreExactlyAToZ) {
  // Going through all 128 units also covers the neighbours of the ranges, such as '@', '[', '`'
  // and '{', where a bound that is off by one would show.
  for (char16_t c = 0; c < 128; ++c) {
    const bool ascii = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    EXPECT_EQ(IsLetter(c), ascii) << int(c);
    EXPECT_EQ(IsDigitNd(c), c >= u'0' && c <= u'9') << int(c);
  }
}

// Categories can change and new characters are assigned between Unicode versions, so tables of
// another version need the expectations above checked again.
TEST(CharClass, TableIsPinnedToOneUnicodeVersion) { EXPECT_STREQ(unicode::Version(), "14.0.0"); }

}  // namespace

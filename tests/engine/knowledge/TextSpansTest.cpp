// The view forms of TextShaping keep exactly what its copying routines keep.
#include <gtest/gtest.h>

#include "HelperUnitSetup.h"
#include "foundation/text/TextShaping.h"

namespace {

class TextSpansTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
};

const Text kTexts[] = {u"",
                       u" ",
                       u"--",
                       u"a",
                       u"  App.exe  ",
                       u"(Tool 2)",
                       u"\u00C9dition-1\\",
                       u"12ab34",
                       u"temp\\ local\\Vendor\\",
                       u"TEMP\\temp\\",
                       u"x.EXE.lnk ",
                       u"app.dll.exe",
                       u".exe",
                       u"programs\\ Programs\\",
                       u"-c++-",
                       u"+x+ "};

TEST_F(TextSpansTest, ClassSpansKeepWhatTheTrimsKeep) {
  for (const Text& text : kTexts) {
    EXPECT_EQ(Text(AlphaNumSpan(text)), TrimToAlphaNum(text, false)) << ::testing::PrintToString(text);
    EXPECT_EQ(Text(LetterSpan(text)), TrimToLetters(text, false)) << ::testing::PrintToString(text);
    EXPECT_EQ(Text(AlphaNumPlusSpan(text)), TrimToAlphaNumPlus(text, false)) << ::testing::PrintToString(text);
  }
}

TEST_F(TextSpansTest, KeepPartShrinksTheTextToItsView) {
  for (const Text& text : kTexts) {
    Text kept = text;
    KeepPart(kept, AlphaNumPlusSpan(kept));
    EXPECT_EQ(kept, TrimToAlphaNumPlus(text, false)) << ::testing::PrintToString(text);
    kept = text;
    KeepPart(kept, ViewFrom(kept, 3));
    EXPECT_EQ(kept, CopyFrom(text, 3)) << ::testing::PrintToString(text);
  }
}

TEST_F(TextSpansTest, AffixesComeOffAsTheCopyingRoutinesTakeThem) {
  const Text prefixes[] = {u"temp\\", u"local\\", u"programs\\", u""};
  const Text suffixes[] = {u".lnk", u".exe", u".dll"};
  for (const Text& text : kTexts) {
    EXPECT_EQ(Text(WithoutPrefixes(text, prefixes)), RemovePrefixes(text, prefixes)) << ::testing::PrintToString(text);
    EXPECT_EQ(Text(WithoutSuffixes(text, suffixes)), RemoveSuffixes(text, suffixes)) << ::testing::PrintToString(text);
  }
}

}  // namespace

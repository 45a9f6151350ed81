/*
 * Checks how path-like texts lose their roots and generic terms at both ends, leaving the part
 * that tells one program from another. Process and ProcessView are run over the same cases and
 * must agree, while ProcessDo is tested on its own for the stripping of terms without roots. Most
 * tests share one trimmer; those about odd term lists build their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/search/FastStringPathTrimmer.h"

namespace {

// Built on the first call and then shared, which works because the tests only read it.
const TFastStringPathTrimmer& Trimmer() {
  static const TFastStringPathTrimmer trimmer(
      std::vector<Text>{u"program files", u"common files", u"\\Microsoft\\", u"software", u"bin", u"-;-"});
  return trimmer;
}

}  // namespace

TEST(FastStringPathTrimmer, StripsRootsAndGenericTermsAtBothEnds) {
  // In the fourth case the hive name goes first, then the SID, then the term "software", which
  // leaves "vendor app" in its own case.
  const std::vector<std::pair<Text, Text>> cases = {
      {u"C:\\Program Files\\Common Files\\Vendor App\\bin", u"Vendor App"},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Vendor App", u"Vendor App"},
      {u"HKEY_USERS", u""},
      {u"hkey_users\\s-1-5-21-1\\software\\vendor app", u"vendor app"},
      {u"c:\\program files", u""},
      {u"bin\\vendor app\\program files", u"vendor app"},
      // Terms are whole elements between separators; blanks are not separators.
      {u"c:\\program files x\\app", u"program files x\\app"},
      {u"\"c:\\Program Files\\Vendor\\\"", u"Vendor"},
      {u"software.vendor|bin", u"vendor"},
      {u"S-1-5-18", u""},
      {u"", u""},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(Trimmer().Process(input), expected) << ::testing::PrintToString(input);
    // The view points into input, so it may be used only while that element of cases lives.
    const TextView view = Trimmer().ProcessView(input);
    EXPECT_EQ(Text(view), expected) << ::testing::PrintToString(input);
    // A view into the input, never into a copy.
    if (!view.empty()) {
      EXPECT_TRUE(view.data() >= input.data() && view.data() + view.size() <= input.data() + input.size());
    }
  }
}

TEST(FastStringPathTrimmer, ProcessDoLeavesRootsAlone) {
  // "c:" is not a term, so stripping stops there and never reaches "program files" behind it.
  EXPECT_EQ(Trimmer().ProcessDo(u"c:\\program files\\vendor"), u"c:\\program files\\vendor");
  EXPECT_EQ(Trimmer().ProcessDo(u"software\\vendor\\bin"), u"vendor");
  EXPECT_EQ(Trimmer().ProcessDo(u"bin\\x\\bin"), u"x");
  EXPECT_EQ(Trimmer().ProcessDo(u"software\\bin"), u"");
}

TEST(FastStringPathTrimmer, TermsAreTrimmedOfSeparatorsWhenStored) {
  // "bin" gives 3 and "program files" 13; "-;-" trims to nothing and does not pull the minimum to
  // 0.
  EXPECT_EQ(Trimmer().MinTermLen(), 3);
  EXPECT_EQ(Trimmer().MaxTermLen(), 13);
  EXPECT_EQ(Trimmer().Process(u"microsoft\\vendor"), u"vendor");
  const TFastStringPathTrimmer empty(std::vector<Text>{u"--", u""});
  EXPECT_EQ(empty.MinTermLen(), 0);
  // With no terms left, the drive root is still removed.
  EXPECT_EQ(empty.Process(u"c:\\a\\b"), u"a\\b");
}

TEST(FastStringPathTrimmer, TermsAreFoundWhateverTheirLengthAndCase) {
  // One-unit terms, two-unit terms, terms with separators inside, letters of
  // other scripts: an end is searched only when its first two units could begin a term.
  const TFastStringPathTrimmer shortTerms(std::vector<Text>{u"x", u"qt", u"app.exe", u"\u00e4rger"});
  const TFastStringPathTrimmer longTerms(std::vector<Text>{u"qt", u"app.exe", u"\u00e4rger", u"data"});
  // Stripping stops at the first element that is no term: in "q\\qt\\vendor\\t\\qt" only the last
  // "qt" goes, as "q" and "t" shield the rest.
  const std::vector<std::pair<Text, Text>> cases = {
      {u"QT\\vendor\\Qt", u"vendor"},
      {u"App.EXE\\vendor\\app.exe", u"vendor"},
      {u"\u00c4RGER\\vendor\\\u00c4rger", u"vendor"},
      {u"qtx\\vendor\\aqt", u"qtx\\vendor\\aqt"},
      {u"q\\vendor\\t", u"q\\vendor\\t"},
      {u"qt", u""},
      {u"q\\qt\\vendor\\t\\qt", u"q\\qt\\vendor\\t"},
      {u"app.exe.\\vendor", u"vendor"},
      {u"vendor\\exe\\app.exe", u"vendor\\exe"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(longTerms.ProcessDo(input), expected) << ::testing::PrintToString(input);
    EXPECT_EQ(shortTerms.ProcessDo(input), expected) << ::testing::PrintToString(input);
  }
  EXPECT_EQ(shortTerms.ProcessDo(u"X\\vendor\\x"), u"vendor");
  // Without the one-unit term "x", the same input stays whole.
  EXPECT_EQ(longTerms.ProcessDo(u"X\\vendor\\x"), u"X\\vendor\\x");
}

TEST(FastStringPathTrimmer, TrimPathSeparators) {
  // Blanks are trimmed at the ends here, but the one between x and y stays.
  EXPECT_EQ(TrimPathSeparators(u"--  x y ;"), u"x y");
  EXPECT_EQ(TrimPathSeparators(u"- - -"), u"");
  EXPECT_EQ(TrimPathSeparators(u"\t\"C:\\x\\\","), u"C:\\x");
  // Code units above 255 are never separators.
  EXPECT_EQ(TrimPathSeparators(u"\u2010x\u2010"), u"\u2010x\u2010");
}

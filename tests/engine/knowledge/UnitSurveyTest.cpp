// The survey rules out only searches that would find nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/knowledge/items/UnitSurvey.h"

namespace {

// Each surveyed unit alone at every position of texts shorter than, as long as
// and longer than a block of eight (the last block overlaps), among letters of
// other scripts; patterns anchored on surveyed units, on others, and on none.
TEST(UnitSurveyTest, AnswersAsTheSearchForEveryUnitAtEveryPosition) {
  const TUnitPattern patterns[] = {u":\\", u"(", u")", u"{", u"}", u".exe", u"inf,%", u"\\", u"_", u"users"};
  for (size_t size = 0; size <= 19; ++size)
    for (size_t at = 0; at < size; ++at)
      for (char16_t unit : {u':', u'(', u')', u'{', u'}', u'.', u',', u'\\', u'_', u'\u00e9'}) {
        Text text(size, u'\u0416');
        text[at] = unit;
        if (at + 1 < size) text[at + 1] = u'\\';
        const TUnitSurvey survey(text);
        for (const TUnitPattern& pattern : patterns)
          EXPECT_EQ(survey.Pos(pattern, text), PosByUnit(pattern, text))
              << ::testing::PrintToString(pattern.text) << " in " << ::testing::PrintToString(text);
      }
}

TEST(UnitSurveyTest, UnitsAddedAfterTheSurveyAreSearchedFor) {
  Text text = u"c__program files_foo";
  TUnitSurvey survey(text);
  EXPECT_EQ(survey.Pos(u"(", text), 0);
  text += u"(x)";
  survey.Add(u'(');
  EXPECT_EQ(survey.Pos(u"(", text), 21);
  EXPECT_EQ(survey.Pos(u"_", text), 2);
}

}  // namespace

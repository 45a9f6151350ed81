// Answers about a program's name forms, kept while the forms stand.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/model/names/NameFormVerdicts.h"

namespace {

using TQuestion = TNameFormVerdicts::TQuestion;
using TForms = std::array<TextView, TNameFormVerdicts::kForms>;

// A judge that answers whether the text is long and notes each text it was asked about.
struct TCountingJudge {
  // Held by pointer so that the const call operator can write to it and copies of the judge share
  // one list, which must outlive them.
  std::vector<Text>* asked;
  bool operator()(TextView text) const {
    asked->emplace_back(text);
    // "Contoso Writer" has 14 characters and gives true, "Writer" has 6 and gives false, so the
    // tests cover both answers.
    return text.size() > 6;
  }
};

TEST(NameFormVerdictsTest, AnAnswerIsAskedOncePerFormAndQuestionWhileTheFormsStand) {
  TNameFormVerdicts verdicts;
  std::vector<Text> asked;
  const TCountingJudge judge{&asked};
  const TForms forms{u"Contoso Writer 2", u"Contoso Writer", u"Writer"};
  EXPECT_TRUE(verdicts.Answer(forms, 1, TQuestion::usableSearchElem, judge));
  EXPECT_TRUE(verdicts.Answer(forms, 1, TQuestion::usableSearchElem, judge));
  EXPECT_FALSE(verdicts.Answer(forms, 2, TQuestion::usableSearchElem, judge));
  EXPECT_FALSE(verdicts.Answer(forms, 2, TQuestion::usableSearchElem, judge));
  EXPECT_FALSE(verdicts.Answer(forms, 2, TQuestion::genericFirstWord, judge));
  // Five calls reach the judge three times: once for form 1, and twice for form 2 because each
  // question is kept apart. The repeated false was remembered too, not taken for a missing answer.
  EXPECT_EQ(asked, (std::vector<Text>{u"Contoso Writer", u"Writer", u"Writer"}));
}

TEST(NameFormVerdictsTest, AChangeOfAnyFormForgetsEveryAnswer) {
  TNameFormVerdicts verdicts;
  std::vector<Text> asked;
  const TCountingJudge judge{&asked};
  const TForms before{u"Contoso Writer 2", u"Contoso Writer", u"Writer"};
  verdicts.Answer(before, 0, TQuestion::usableSearchElem, judge);
  verdicts.Answer(before, 1, TQuestion::genericFirstWord, judge);
  // Other case counts as another form: the answers may read case.
  const TForms changed[] = {{u"Contoso Writer 3", u"Contoso Writer", u"Writer"},
                            {u"Contoso Writer 2", u"contoso writer", u"Writer"},
                            {u"Contoso Writer 2", u"Contoso Writer", u"Writr"}};
  // Each round starts with the answers for `before` in place and ends by asking about them again,
  // so every change is measured from the same forms.
  for (size_t i = 0; i < std::size(changed); ++i) {
    const TForms& forms = changed[i];
    asked.clear();
    verdicts.Answer(forms, 0, TQuestion::usableSearchElem, judge);
    verdicts.Answer(forms, 1, TQuestion::genericFirstWord, judge);
    // Both questions are asked anew although one form differs: change 1 touches only form 1, yet
    // the answer on form 0 is gone as well.
    EXPECT_EQ(asked.size(), 2u) << "change " << i;
    asked.clear();
    verdicts.Answer(before, 0, TQuestion::usableSearchElem, judge);
    // Returning to the earlier forms brings no old answer back; a single set of forms is
    // remembered at a time.
    EXPECT_EQ(asked.size(), 1u) << "back from change " << i;
  }
}

}  // namespace

// Well-known program names inside a text, and the text without generic words.
#include <gtest/gtest.h>

#include "BoolCases.h"
#include "EngineFixture.h"
#include "TestAppView.h"
#include "engine/knowledge/names/NameElems.h"

namespace {

// Checks which texts hold a well-known program name, how many different ones they hold, and what
// remains once generic words are removed, with and without an app.
class NameElemsTest : public EngineTest {};

TEST_F(NameElemsTest, HasValidNameElem) {
  ExpectBoolCases(HasValidNameElem, {
      {u"VLC media player", true},
      {u"Contoso backup for Firefox", true},
      {u"Adobe Acrobat Reader DC", true},
      {u"Contoso Writer", false},
      {u"setup x64", false},
  });
}

TEST_F(NameElemsTest, CountValidNameElemsKeepsTheShortestOfEachFamily) {
  EXPECT_EQ(CountValidNameElems(u"Firefox and Thunderbird sync"), 2);
  // Firefox ESR belongs to the Firefox family, so the repeated names count once.
  EXPECT_EQ(CountValidNameElems(u"Firefox Firefox ESR"), 1);
  EXPECT_EQ(CountValidNameElems(u"Contoso Writer"), 0);
}

TEST_F(NameElemsTest, GenericWordsGoUnlessTheProgramCannotClash) {
  EXPECT_EQ(RemoveGenericWords(u"Contoso Writer Setup (x64)", nullptr), u"Contoso Writer");
  TestAppView app(u"Contoso Writer", u"Contoso");
  EXPECT_EQ(RemoveGenericWords(u"Contoso Writer Setup", &app), u"Contoso Writer Setup");
  // Text and app stay the same; the conflict flag alone now makes Setup go.
  app.FConflict = true;
  EXPECT_EQ(RemoveGenericWords(u"Contoso Writer Setup", &app), u"Contoso Writer");
  EXPECT_EQ(RemoveGenericWords(u"ab", nullptr), u"");
}

}  // namespace

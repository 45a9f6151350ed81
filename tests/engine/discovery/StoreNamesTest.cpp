/*
 * Checks how the ids of store packages become readable program and publisher names, with one table
 * of cases for each group of rules. The naming routines take both texts and rewrite them in place,
 * and a shared helper compares the pair with the wanted one. Further tests cover the trimming of
 * name ends, the choice between two names by score, and the lookup that asks the id tables before
 * it derives a name from the id.
 */
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/store/AppxNames.h"
#include "engine/knowledge/names/NameQualityScores.h"
#include "engine/model/index/TrimNameEnds.h"
#include "engine/model/store/AppxModelIDData.h"

namespace {

class StoreNames : public PassTest {};

// The first two are the input, an empty publisher meaning that none is known; the others are the
// wanted result.
struct TNameCase {
  const char16_t* name;
  const char16_t* publisher;
  const char16_t* wantName;
  const char16_t* wantPublisher;
};

void ExpectNames(void (*routine)(Text&, Text&), std::initializer_list<TNameCase> cases) {
  for (const TNameCase& c : cases) {
    // The routine changes its arguments, so each case works on copies of its own.
    Text name = c.name, publisher = c.publisher;
    routine(name, publisher);
    EXPECT_EQ(name, c.wantName) << TextToUtf8(c.name);
    EXPECT_EQ(publisher, c.wantPublisher) << TextToUtf8(c.name);
  }
}
void ExpectDerived(std::initializer_list<TNameCase> cases) { ExpectNames(AppxIDToAppNameAndPub, cases); }

TEST_F(StoreNames, PackageNamesGluedToMicrosoftBecomeWordsOfMicrosoft) {
  // Dots turn into blanks and a trailing number goes, so "Microsoft.Paint 2" ends as "Microsoft
  // Paint". Capitals inside a later word do not split it: "WebExperience" stays whole.
  ExpectDerived({
      {u"MicrosoftPhotos", u"", u"Microsoft Photos", u"Microsoft Corporation"},
      {u"Microsoft.WindowsCalculator", u"", u"Microsoft Windows Calculator", u"Microsoft Corporation"},
      {u"MicrosoftWindows.Client.WebExperience", u"", u"Microsoft Windows Client WebExperience",
       u"Microsoft Corporation"},
      {u"Microsoft.Paint 2", u"", u"Microsoft Paint", u"Microsoft Corporation"},
  });
}

TEST_F(StoreNames, HexadecimalIdsAndAssignmentsGiveNoName) {
  ExpectDerived({
      {u"0123456789abcdef", u"", u"", u""},
      {u"0123456789ABCDEF0123456789abcdef0123456789abc", u"", u"", u""},
      {u"E2A4F912-2574-4A75-9BB0-0D023378592B", u"", u"", u""},
      {u"Name=Value", u"", u"", u""},
      // A hexadecimal publisher id in front or behind is dropped, the name stays.
      {u"4DF9E0F8.Netflix", u"", u"Netflix", u""},
      {u"Fabrikam.Studio_8wekyb3d8bbwe", u"", u"Fabrikam Studio", u""},
  });
}

TEST_F(StoreNames, VendorProductNamesBecomeWordsWithTheVendorAsPublisherWhereItSaysSo) {
  // A front part that reads as a company, as in "AcmeLtd.Widget", moves out of the name into the
  // publisher; "Vendor.Editor" has no such mark and keeps both words.
  ExpectDerived({
      {u"Vendor.Editor", u"", u"Vendor Editor", u""},
      {u"Contoso.PhotoEditor", u"", u"Contoso PhotoEditor", u""},
      {u"ACME.SUPERTOOL", u"", u"Acme Supertool", u""},
      {u"PythonSoftwareFoundation.Python.3.11", u"", u"Python", u"Python Software Foundation"},
      {u"AcmeLtd.Widget", u"", u"Widget", u"AcmeLtd"},
      {u"ContosoSoftware.Draw", u"", u"Draw", u"ContosoSoftware"},
      {u"Contoso Ltd Photo Tool", u"", u"Photo Tool", u"Contoso ltd"},
      {u"Contoso.com PhotoViewer", u"", u"PhotoViewer", u"Contoso.com"},
      {u"1234Contoso Viewer", u"", u"Viewer", u"Contoso"},
      // A known publisher in front of the name is not repeated in it.
      {u"Contoso Studio", u"Contoso", u"Studio", u"Contoso"},
  });
}

TEST_F(StoreNames, PlusEndingsAndTrailingNumbers) {
  ExpectDerived({
      {u"NotepadPlusPlus", u"", u"Notepad++", u"Notepad++ Team"},
      {u"acmeplus", u"", u"Acme+", u""},
      {u"Widgetplayer", u"", u"Widget player", u""},
      // Up to three digits are a trailing number; four are part of the name.
      {u"Contoso.Tool 12", u"", u"Contoso Tool", u""},
      {u"Contoso.Tool 1234", u"", u"Contoso Tool 1234", u""},
  });
}

// Steps that work at fixed character positions: the blank after the glued
// "Microsoft" (10th character, names longer than 10), after "Microsoft
// Windows" (17 characters), the doubled company form and the LinkedIn split.
TEST_F(StoreNames, FixedPositionEditsLandOnTheirCharacters) {
  // "Microsoft" has nine characters and "MicrosoftXY" eleven, the shortest length that gets the
  // blank.
  ExpectDerived({
      {u"MicrosoftXY", u"", u"Microsoft XY", u"Microsoft Corporation"},
      {u"Microsoft Windows.Alarms", u"", u"Microsoft Windows Alarms", u"Microsoft Corporation"},
      {u"Linked Infor Windows", u"", u"LinkedIn for Windows", u""},
  });
  // Run alone, the routine shows its raw result: cutting the company word leaves the blanks on
  // both sides of it, hence two in a row. An empty publisher is filled, a given one such as
  // "Contoso" is kept. "Linked Info" has no "r" and stays as it is.
  ExpectNames(FixAppxSpellings,
              {
                  {u"Microsoft CorporationII QuickAssist", u"", u"Microsoft  QuickAssist", u"Microsoft Corporation"},
                  {u"Microsoft Corporation Store", u"Contoso", u"Microsoft  Store", u"Contoso"},
                  {u"Tool", u"Microsoft CorporationII", u"Tool", u"Microsoft Corporation"},
                  {u"Linked Infor", u"", u"LinkedIn for", u""},
                  {u"Linked Info", u"", u"Linked Info", u""},
              });
}

TEST_F(StoreNames, TrimNameEndsKeepsLettersDigitsAndAClosingBracketOrPlus) {
  // An opening bracket goes from the front while a closing one stays at the end, so "(Beta) Tool
  // (x64)" loses one character. Letters beyond ASCII count as letters.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"  --Contoso Tool--  ", u"Contoso Tool"}, {u"(Beta) Tool (x64)", u"Beta) Tool (x64)"},
      {u"Notepad++", u"Notepad++"},               {u"Tool+.", u"Tool+"},
      {u"...123...", u"123"},                     {u"\u00bfQu\u00e9?", u"Qu\u00e9"},
      {u"__", u""},                               {u"", u""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(TrimNameEnds(text), want) << TextToUtf8(text);
}

TEST_F(StoreNames, PickBetterTakesTheHigherScoreAndTheSecondOnATie) {
  const std::pair<const char16_t*, const char16_t*> names[] = {
      {u"Alpha Tool", u"Bravo Tool"}, {u"Contoso Photo Editor", u"x"}, {u"x", u"Contoso Photo Editor"}};
  int32_t ties = 0;
  for (const auto& [a, b] : names) {
    const int32_t sa = GetAppNameQualityScore(a), sb = GetAppNameQualityScore(b);
    // Adds 1 where the scores are equal; the count below fails if a change to the scores removes
    // the ties and leaves that rule untested.
    ties += sa == sb;
    EXPECT_EQ(PickBetterAppName(a, b), sa > sb ? a : b);
  }
  const std::pair<const char16_t*, const char16_t*> publishers[] = {
      {u"Alpha Ltd", u"Bravo Ltd"}, {u"Contoso Corporation", u"x"}, {u"x", u"Contoso Corporation"}};
  for (const auto& [a, b] : publishers) {
    const int32_t sa = GetPublisherQualityScore(a), sb = GetPublisherQualityScore(b);
    ties += sa == sb;
    EXPECT_EQ(PickBetterPublisher(a, b), sa > sb ? a : b);
  }
  EXPECT_EQ(ties, 2) << "each table holds one tie";
  // The loops take their wanted result from the scores themselves; this fixed answer also pins
  // that a real name beats "x".
  EXPECT_EQ(PickBetterAppName(u"Contoso Photo Editor", u"x"), u"Contoso Photo Editor");
}

TEST_F(StoreNames, GetAppxAppNameAndPubAsksTheTablesFirst) {
  TStringList ids;
  ids.Add(u"Contoso.PhotoEditor_1.2.3.0_x64__abcdefghijk12");
  SetAppxModelIDData(u"GLOB_AppxModelIDToName", ids, u"Contoso Photo Studio");
  Text name = ids[0], publisher;
  bool fromTables = false;
  GetAppxAppNameAndPub(name, publisher, fromTables);
  EXPECT_TRUE(fromTables);
  EXPECT_EQ(name, u"Contoso Photo Studio");

  // fromTables is still true from the first call, so the routine has to set it to false itself.
  // The publisher is emptied because a known one can change how the name is derived.
  name = u"Fabrikam.PhotoEditor_1.2.3.0_x64__abcdefghijk12";
  publisher.clear();
  GetAppxAppNameAndPub(name, publisher, fromTables);
  EXPECT_FALSE(fromTables);
  EXPECT_EQ(name, u"Fabrikam PhotoEditor");
}

}  // namespace

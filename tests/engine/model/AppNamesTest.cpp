// The name forms and the publisher of a program, from real uninstall entries.
#include <gtest/gtest.h>

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "ModelFixture.h"

namespace {

class AppNamesTest : public ModelTest {};
class SetPublisherTest : public ModelTest {};

// What counts is whether a closing bracket follows the first opening one. In "Foo ) (bar" the only
// close comes earlier, so the text is cut there and trimmed to "Foo )". In "Foo (a) (b" the first
// bracket is closed, so the open second one changes nothing. Outer blanks go even when nothing is
// cut.
TEST(CutAtUnclosedBracketTest, OnlyAnOpenBracketWithoutACloseAfterItCuts) {
  const std::pair<Text, Text> cases[] = {
      {u"Foo (x64", u"Foo"},           {u"Foo (x64)", u"Foo (x64)"}, {u"Foo ) (bar", u"Foo )"},
      {u"  Foo Bar  ", u"Foo Bar"},    {u"(beta", u""},
      // Only the first opening bracket counts.
      {u"Foo (a) (b", u"Foo (a) (b"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TApp::CutAtUnclosedBracket(text), expected) << ::testing::PrintToString(text);
}

// Rows fill these fields by position, and all but the last have one type, so two swapped texts
// still compile. The two inputs come first, then the expected name forms and publisher forms.
struct NameCase {
  Text name, publisher;
  Text expName, expNoVer, expNoVerEx, expPublisher, expPublisherEx;
  bool microsoft;
};

void ExpectForms(const NameCase& c, TApp& app) {
  // The trace adds the entry's name to each failure below. The checks are EXPECT, so one wrong
  // form does not hide the others of its row.
  SCOPED_TRACE(::testing::PrintToString(c.name));
  EXPECT_EQ(app.Name(), c.expName);
  EXPECT_EQ(app.NameNoVersion(), c.expNoVer);
  EXPECT_EQ(app.NameNoVersionEx(), c.expNoVerEx);
  EXPECT_EQ(app.Publisher(), c.expPublisher);
  EXPECT_EQ(app.PublisherEx(), c.expPublisherEx);
  EXPECT_EQ(app.IsMicrosoftApp(), c.microsoft);
}

// Each name form goes a step further: Name keeps "Fabrikam Tool Pro 2.5", NameNoVersion drops the
// version, and NameNoVersionEx also drops the edition word, giving "Fabrikam Tool". PublisherEx
// drops words such as "Systems Incorporated" but leaves "Igor Pavlov" unchanged.
TEST_F(AppNamesTest, RealUninstallEntries) {
  const NameCase cases[] = {
      // Version, bitness and language in brackets; the common program name after the publisher's.
      {u"Mozilla Firefox (x64 en-US)", u"Mozilla", u"Mozilla Firefox (x64 en-US)", u"Mozilla Firefox", u"Firefox",
       u"Mozilla", u"Mozilla", false},
      // A hyphen leaves the second form.
      {u"7-Zip 23.01 (x64)", u"Igor Pavlov", u"7-Zip 23.01 (x64)", u"7-Zip", u"7Zip", u"Igor Pavlov", u"Igor Pavlov",
       false},
      // Edition word and legal forms.
      {u"Adobe Acrobat Reader DC", u"Adobe Systems Incorporated", u"Adobe Acrobat Reader DC", u"Adobe Acrobat Reader",
       u"Acrobat Reader", u"Adobe Systems Incorporated", u"Adobe", false},
      {u"Contoso Photo Studio Professional", u"Contoso, Inc.", u"Contoso Photo Studio Professional",
       u"Contoso Photo Studio Professional", u"Contoso Photo Studio", u"Contoso inc", u"Contoso", false},
      // A publisher in capitals; "Pro" and the version go.
      {u"Fabrikam Tool Pro 2.5", u"FABRIKAM SOFTWARE", u"Fabrikam Tool Pro 2.5", u"Fabrikam Tool Pro",
       u"Fabrikam Tool", u"Fabrikam software", u"Fabrikam", false},
      {u"WinRAR 6.24 (64-bit)", u"win.rar GmbH", u"WinRAR 6.24 (64-bit)", u"WinRAR", u"WinRAR", u"win.rar GmbH",
       u"win.rar", false},
      {u"VLC media player", u"VideoLAN", u"VLC media player", u"VLC media player", u"VLC", u"VideoLAN", u"VideoLAN",
       false},
      {u"CCleaner", u"Piriform Software Ltd", u"CCleaner", u"CCleaner", u"CCleaner", u"Piriform Software Ltd",
       u"Piriform", false},
      {u"Python 3.12.0 (64-bit)", u"Python Software Foundation", u"Python 3.12.0 (64-bit)", u"Python", u"Python",
       u"Python Software Foundation", u"Python", false},
      // The publisher's set-up runs the name set-up again, which puts the longer "plus" form first.
      {u"Notepad++ (64-bit x64)", u"Notepad++ Team", u"Notepad++ (64-bit x64)", u"Notepadplusplus", u"Notepad++",
       u"Notepad++ Team", u"Notepad++", false},
      // Microsoft's forms: the publisher is unified and the program has no fuzzy data.
      {u"Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.38.33130", u"Microsoft Corporation",
       u"Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.38.33130",
       u"Microsoft Visual C++ 2015-2022 Redistributable", u"Microsoft Visual C++ 20152022 Redistributable",
       u"Microsoft Corporation", u"Microsoft", true},
      {u"Contoso Sync", u"Microsoft", u"Contoso Sync", u"Contoso Sync", u"ContosoSync", u"Microsoft Corporation",
       u"Microsoft", true},
      // Case and blanks of the display name.
      {u"TOTAL  COMMANDER (remove only)", u"", u"Total Commander", u"Total Commander", u"TotalCommander", u"", u"",
       false},
  };
  for (const NameCase& c : cases) {
    const auto app = MakeApp(c.name, c.publisher);
    ExpectForms(c, *app);
    if (c.microsoft) {
      EXPECT_TRUE(app->GetFuzzyNameSearchElems(false).Empty());
    }
  }
}

// The two name forms treat characters differently. The slash of "Ruxo/Edit! (R)" stays in
// NameNoVersion and becomes a blank in NameNoVersionEx, while the colon of "Plain:Name? Tool" is a
// blank already in the first. Taking "(TM)" out of "Ruxo (TM) Labs" leaves the blanks on both
// sides of it.
TEST_F(AppNamesTest, MarksAndUnfitCharactersGoFromTheForms) {
  const NameCase cases[] = {
      // Marks of one unit leave the second forms of the name and publisher.
      {u"Zorbit\u00AE Studio 5", u"Zorbit\u2122 Labs", u"Zorbit\u00AE Studio 5", u"Zorbit\u00AE Studio",
       u"Zorbit Studio", u"Zorbit\u2122 Labs", u"Zorbit Labs", false},
      {u"Vantrix Suite \u00A9 2021", u"Vantrix\u00AE", u"Vantrix Suite \u00A9 2021", u"Vantrix Suite",
       u"VantrixSuite", u"Vantrix\u00AE", u"Vantrix", false},
      // Bracketed marks, an unclosed bracket and the characters a file name cannot hold.
      {u"Ruxo/Edit! (R)", u"Ruxo (TM) Labs", u"Ruxo/Edit! (R)", u"Ruxo/Edit", u"Ruxo Edit", u"Ruxo (TM) Labs",
       u"Ruxo  Labs", false},
      {u"Qlorx Paint(TM) 2 (x64", u"", u"Qlorx Paint(TM) 2 (x64", u"Qlorx Paint", u"QlorxPaint", u"", u"", false},
      {u"Plain:Name? Tool", u"", u"Plain:Name? Tool", u"Plain Name Tool", u"PlainName Tool", u"", u"", false},
  };
  for (const NameCase& c : cases) ExpectForms(c, *MakeApp(c.name, c.publisher));
}

// In these tests two words are joined where no other rule has already changed the second form:
// "Contoso Writer" becomes "ContosoWriter", but "Fabrikam Tool Pro", reduced to "Fabrikam Tool" in
// the table above, keeps its blank.
TEST_F(AppNamesTest, TwoWordsLoseTheirBlankOneWordStaysAsItIs) {
  const auto twoWords = MakeApp(u"Contoso Writer");
  EXPECT_EQ(twoWords->NameNoVersion(), u"Contoso Writer");
  EXPECT_EQ(twoWords->NameNoVersionEx(), u"ContosoWriter");
  const auto oneWord = MakeApp(u"Zavax");
  EXPECT_EQ(oneWord->NameNoVersion(), u"Zavax");
  EXPECT_EQ(oneWord->NameNoVersionEx(), u"Zavax");
}

TEST_F(AppNamesTest, SecondFormsFromAPlusAndFromTheSynonyms) {
  EXPECT_EQ(MakeApp(u"Zavax+")->NameNoVersionEx(), u"Zavaxplus");
  BCP_EnsureData();
  // The synonym goes in before the program is made, so that it is there when the name forms are
  // worked out.
  GLOB_BCP_AppSynonyms->AddValue(u"Qwertix", u"Qwertix Writer Suite");
  const auto app = MakeApp(u"Qwertix");
  EXPECT_EQ(app->NameNoVersionEx(), u"Qwertix Writer Suite");
  // The synonym names the program too.
  EXPECT_TRUE(app->HasName(u"c:\\program files\\qwertix writer suite\\"));
}

TEST_F(AppNamesTest, FoundNamesListTheNameAndItsReducedForms) {
  // The program itself is not needed, only its traces in the global lists. As it is not
  // Microsoft's, both lists must hold it, in lower case.
  MakeApp(u"Contoso Photo Studio Professional");
  for (const TStringList* list : {GLOB_AllFoundAppNames, GLOB_AllFoundAppNamesNonMS}) {
    EXPECT_GE(list->IndexOf(u"contoso photo studio professional"), 0);
    EXPECT_GE(list->IndexOf(u"contoso photo studio"), 0);
  }
}

// "Paintball" blocks the split because the blocking name is found even inside a word. The two-word
// rule then remains, hence "PaintballFirefox" and not "Firefox".
TEST_F(AppNamesTest, APaintNameIsNeverSplitIntoWords) {
  // "Firefox" is a common program name: after another word it becomes the second form...
  EXPECT_EQ(MakeApp(u"Contoso Firefox")->NameNoVersionEx(), u"Firefox");
  // ...unless the display name holds a blocking name anywhere.
  EXPECT_EQ(MakeApp(u"Paintball Firefox")->NameNoVersionEx(), u"PaintballFirefox");
}

TEST_F(SetPublisherTest, ShortTextOnlyLeavesADiagnosticLine) {
  const auto app = MakeApp(u"Contoso Writer");
  // Two characters are too few for a publisher, so the field stays empty and the caller is
  // reported instead. The count of exactly one also shows that making a program without a
  // publisher writes no diagnostic line.
  app->SetPublisher(u"AB", u"pass-7");
  EXPECT_TRUE(app->Publisher().empty());
  ASSERT_EQ(GLOB_DiagMessages->Count(), 1);
  EXPECT_EQ((*GLOB_DiagMessages)[0], u"TApp.SetPublisher Empty Input! CallerID: pass-7");
}

TEST_F(SetPublisherTest, LegalFormAfterACommaLosesTheComma) {
  const std::pair<Text, Text> cases[] = {
      {u"Foo, Inc.", u"Foo inc"},
      {u"Contoso,LLC", u"Contoso llc"},
      {u"Fabrikam, S.\u00E0 r.l.", u"Fabrikam S.\u00E0 r.l"},
      {u"Contoso Labs.", u"Contoso Labs"},
      {u"Fabrikam Inc", u"Fabrikam Inc"},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(MakeApp(u"Contoso Writer", given)->Publisher(), expected) << ::testing::PrintToString(given);
  }
}

TEST_F(SetPublisherTest, AnExtendedOrShortenedPublisherIsIgnoredADifferentOneReplaces) {
  const auto app = MakeApp(u"Contoso Writer", u"Contoso Labs");
  // If one text is the beginning of the other, ignoring case, they count as the same publisher,
  // and the stored one wins whether it is the shorter or the longer.
  app->SetPublisher(u"Contoso Labs Software", u"x");
  EXPECT_EQ(app->Publisher(), u"Contoso Labs");
  const auto other = MakeApp(u"Contoso Reader", u"Contoso Labs Software");
  other->SetPublisher(u"CONTOSO LABS", u"x");
  EXPECT_EQ(other->Publisher(), u"Contoso Labs Software");

  // Sharing the last word is not enough: the beginnings differ, so this is another publisher.
  other->SetPublisher(u"Fabrikam Labs", u"x");
  EXPECT_EQ(other->Publisher(), u"Fabrikam Labs");
  // The reduced form follows the new publisher, not the old one.
  EXPECT_EQ(other->PublisherEx(), u"Fabrikam Labs");
}

TEST_F(SetPublisherTest, MicrosoftPublisherOrNameUnifiesThePublisher) {
  // Either side alone is enough: the first pair has a Microsoft publisher in another spelling, the
  // second only a Microsoft name, and its given publisher is overwritten.
  for (const auto& [name, publisher] : {std::pair<Text, Text>{u"Contoso Sync", u"microsoft corp."},
                                        std::pair<Text, Text>{u"Microsoft Teams", u"Contoso Hosting"}}) {
    const auto app = MakeApp(name, publisher);
    EXPECT_EQ(app->Publisher(), u"Microsoft Corporation") << ::testing::PrintToString(name);
    EXPECT_EQ(app->PublisherEx(), u"Microsoft") << ::testing::PrintToString(name);
    EXPECT_TRUE(app->IsMicrosoftApp()) << ::testing::PrintToString(name);
  }
}

TEST_F(SetPublisherTest, PublisherIndexesReceiveTheCleanedForms) {
  const auto app = MakeApp(u"Acrobat Reader", u"Adobe Systems Incorporated");
  // Only the first lookup compares the id with the program; the later ones just show that the
  // reduced key "adobe" exists in both indexes.
  Text id;
  EXPECT_TRUE(GLOB_AddedData_Pub->TryGetValue(u"adobe systems incorporated", id));
  EXPECT_EQ(id, app->AppID());
  EXPECT_TRUE(GLOB_AddedData_Pub->TryGetValue(u"adobe", id));
  EXPECT_TRUE(GLOB_AddedPublishers2->TryGetValue(u"adobe", id));
  // The program is indexed under two forms of its publisher, yet counts once under the reduced
  // one.
  EXPECT_EQ((*GLOB_PublisherAppCount)[u"adobe"], 1);
}

TEST_F(SetPublisherTest, SetPublisherExTakesBothTextsAsTheyAre) {
  const auto app = MakeApp(u"Contoso Writer", u"Contoso Ltd");
  // SetPublisher turns away even a text of two characters; this writer takes a single one, and an
  // empty reduced form with it.
  app->SetPublisherEx(u"x", u"");
  EXPECT_EQ(app->Publisher(), u"x");
  EXPECT_EQ(app->PublisherEx(), u"");
  app->SetFixedName(u"test");
  EXPECT_TRUE(app->FixedName());
}

}  // namespace

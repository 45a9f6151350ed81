// Term rules: which file names and search terms may tie data to a program.
#include <gtest/gtest.h>

#include "../../foundation/TextCases.h"
#include "BoolCases.h"
#include "EngineFixture.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

class InvalidDataElemTest : public EngineTest {};
class InvalidSearchElemTest : public EngineTest {};

TEST_F(InvalidDataElemTest, GenericShapesAreRejected) {
  ExpectBoolCases(IsInvalidDataElem, {
      {u"Setup", true},
      {u"x64", true},
      {u"ab", true},
      {u"readme.txt", true},
      {u"1920x1080", true},
      {u"v2.10.3", true},
      {u"en.lproj", true},
      {u"s-1-5-21-3623811015-3361044348-30300820-1013", true},
      {u"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}", true},
      {u"deadbeef0123", true},
      {u"PROGRA~1.OLD", true},
      {u"Microsoft Office", true},
      {u"Windows Update", true},
      {u"Contoso Updater", true},
      {u"App.exe", false},
      {u"Contoso", false},
      {u"Contoso Writer", false},
      {u"Firefox-Backup", false},  // a well-known program before the separator decides
      {u"Firefox_Microsoft", false},
  });
}

TEST_F(InvalidDataElemTest, TwoWordNamesNeedANamingWord) {
  ExpectBoolCases(IsInvalidDataElem, {
      {u"Contoso Contoso", true},
      {u"Fabrikam Fab", true},  // a blank before a three-letter tail reads as an extension
      {u"Fabrikam Studio", false},
      {u"Tools Contoso", false},
  });
}

// Punctuation is trimmed from both ends, and digits or a plural "s" from the
// end only, before the rest is judged generic: whichever end stands out.
TEST_F(InvalidDataElemTest, AGenericWordBehindPunctuationOrANumberIsRejected) {
  ExpectBoolCases(IsInvalidDataElem, {
      {u"Helper2", true},
      {u"Helpers", true},
      {u"_Helper", true},
      {u"(Helper)", true},
      {u"2Helper", false},
      {u"Zylotrex", false},
      {u"Zylotrex2", false},
      {u"(Zylotrex)", false},
      {u"Helper Zylotrex!", false},
  });
}

// A head ends at the first of each separator, wherever it stands: only those
// heads are asked ("Qobble", "Qobble-AdwCleaner"), never "AdwCleaner".
TEST_F(InvalidDataElemTest, AWellKnownHeadIsCutAtTheFirstOfEachSeparator) {
  ExpectBoolCases(IsInvalidDataElem, {
      {u"AdwCleaner Setup", false},
      {u"AdwCleaner_Setup", false},
      {u"AdwCleaner-Setup", false},
      {u"AdwCleaner.Setup", false},
      {u"AdwCleanerSetup", true},
      {u"Qobble-AdwCleaner_Setup", true},
  });
}

// A three-letter extension refuses a file name, not a path.
TEST_F(InvalidDataElemTest, AnExtensionRefusesAFileNameButNotAPath) {
  ExpectBoolCases(IsInvalidDataElem, {
      {u"Quarantine Settings.txt", true},
      {u"Quarantine\\Settings.txt", false},
  });
}

TEST_F(InvalidSearchElemTest, RefusesGenericAndMalformedTermsAndKeepsProgramNames) {
  ExpectBoolCases(IsInvalidSearchElem, {
      {u"SteamWorks", false},
      {u"SteamLibrary", true},
      {u"abc", true},
      {u"GIMP", false},
      {u"Abcd", true},
      {u"Contoso {Writer", true},
      {u"Contoso Writer", false},
      {u"Microsoft Edge", true},
      {u"c:\\windows\\system32", true},
      {u"c:\\program files\\contoso", false},
      {u"c:\\program files\\common files", true},
      {u"software\\microsoft\\windows", true},
      {u"Contoso.resources", false},
      {u"Langpack-en", true},
      {u"Square150x150Logo", true},
      {u"12345abcdef", true},
      {u"Contoso's", true},
      {u"microsoft.windows.photos_8wekyb3d8bbwe", true},
  });
}

// A brace left open or unopened refuses a term wherever it stands in it; a
// pair does not.
TEST_F(InvalidSearchElemTest, AnUnpairedBraceAnywhereRefusesTheTerm) {
  ASSERT_FALSE(IsInvalidSearchElem_Rules(u"Contoso Writer"));
  for (size_t at = 8; at <= 13; ++at) {
    for (const char16_t brace : {u'{', u'}'}) {
      Text term = u"Contoso Writer";
      term.insert(at, 1, brace);
      EXPECT_TRUE(IsInvalidSearchElem_Rules(term)) << testing::PrintToString(term);
    }
  }
  EXPECT_FALSE(IsInvalidSearchElem_Rules(u"{Zylotrex Qobble Settings}"));
  EXPECT_TRUE(IsInvalidSearchElem_Rules(u"Zylotrex Qobble Settings}"));
}

TEST_F(InvalidSearchElemTest, GivenNamesAndTheMachinesOwnNamesAreNoTerms) {
  EXPECT_TRUE(IsInvalidSearchElem(u"Michael"));
  GLOB_DynBadSearchElems->Add(u"contosopc");
  EXPECT_TRUE(IsInvalidSearchElem(u"ContosoPC"));
}

// A found program's name at the head keeps a term, compared as the name list
// compares: case folded, hyphens counted.
TEST_F(InvalidSearchElemTest, AFoundProgramNameAtTheHeadKeepsTheTerm) {
  for (const Text term : {u"Zylo-Trex Updater", u"zylotrex updater"}) EXPECT_TRUE(IsInvalidSearchElem_Rules(term));
  for (const Text name : {u"ZYLO-TREX", u"Zylo-Trex Updater Suite", u"Qu", u"Zylotrexx"})
    GLOB_AllFoundAppNamesNonMS->Add(name);
  ExpectBoolCases(IsInvalidSearchElem_Rules, {
      {u"Zylo-Trex Updater", false},
      {u"zylo-trex updater", false},
      {u"zylotrex updater", true},
      {u"Zylo Trex Updater", true},
  });
}

// The data-element test reads letter case ("v2.0" is a version, "V2.0" is
// not): the term's own answer is reused from its folded form's only when the
// two are the same text.
TEST_F(InvalidSearchElemTest, TheDataElementTestSeesTheTermAsWritten) {
  ExpectBoolCases(IsInvalidSearchElem_Rules, {
      {u"V2.0 Zylotrex", false},
      {u"v2.0 zylotrex", true},
  });
}

// The heads asked end at the first dot and at the first blank.
TEST_F(InvalidSearchElemTest, AWellKnownHeadBeforeTheFirstDotOrBlankKeepsTheTerm) {
  ExpectBoolCases(IsInvalidSearchElem_Rules, {
      {u"AdwCleaner.Helper Setup", false},
      {u"AdwCleaner Helper.Setup", false},
      {u"Helper.AdwCleaner Setup", true},
  });
}

// The head cut at the blank is often the leading word too, and asked once;
// a different head after a refused one is still asked.
TEST_F(InvalidSearchElemTest, EachDifferentHeadOfATermIsAsked) {
  ExpectBoolCases(IsInvalidSearchElem_Rules, {
      {u"GimpHelper Setup", false},  // refused at the blank, well known at the capital
      {u"Zylotrex Qobble", false},
      {u"Helper Setup", true},
  });
}

TEST_F(InvalidSearchElemTest, OneAnswerPerCore) {
  EXPECT_EQ(GetSearchElemCore(u"  Contoso Writer 2.0 "), u"contoso writer");
  EXPECT_EQ(GetSearchElemCore(u"1.2.3"), u"");
  EXPECT_EQ(GetSearchElemCore(u"7-Zip"), u"7-zip");
  const Text longWord(120, u'W');  // longer than a core held inline
  EXPECT_EQ(GetSearchElemCore(u"(" + longWord + u" 2)"), FastLowerCase(longWord));
  const bool first = IsInvalidSearchElem(u"\"Contoso Writer\"");
  EXPECT_EQ(IsInvalidSearchElem(u"Contoso Writer 2"), first);
  bool cached = !first;
  EXPECT_TRUE(GLOB_InvalidSearchElemCache->Exists(u"contoso writer", cached));
  EXPECT_EQ(cached, first);
}

// A term in another case meets the answer its core was given, and adds none.
TEST_F(InvalidSearchElemTest, ATermInAnotherCaseMeetsTheAnswerForItsCore) {
  const std::pair<TextView, TextView> cases[] = {
      {u"Contoso \u00C4rger", u"CONTOSO \u00E4RGER"},
      {u"\u00C4rger Writer", u"\u00E4RGER WRITER"},
      {u"7-Zip", u"7-ZIP"},
  };
  for (const auto& [first, again] : cases) {
    const bool answer = IsInvalidSearchElem(first);
    const uint64_t changes = GLOB_InvalidSearchElemCache->Changes();
    EXPECT_EQ(IsInvalidSearchElem(again), answer) << testing::PrintToString(Text(again));
    EXPECT_EQ(GLOB_InvalidSearchElemCache->Changes(), changes) << testing::PrintToString(Text(again));
  }
}

// The prefix search judges the term as written: a term it refuses stays
// refused while its core has an answer of its own, and the answer stays.
TEST_F(InvalidSearchElemTest, ATermTheBadPrefixesRefuseIgnoresTheAnswerForItsCore) {
  ASSERT_FALSE(IsInvalidSearchElem(u"Contoso Writer"));
  ASSERT_EQ(GetSearchElemCore(u": {Contoso Writer"), u"contoso writer");
  EXPECT_TRUE(IsInvalidSearchElem(u": {Contoso Writer"));
  EXPECT_FALSE(IsInvalidSearchElem(u"Contoso Writer"));
}

// A term asked again is answered as before only while the memo of cores holds
// the same answers: once it changed, the term is judged again.
TEST_F(InvalidSearchElemTest, ATermAskedAgainFollowsTheMemoOfCores) {
  ASSERT_TRUE(IsInvalidSearchElem(u"Zylo-Trex Updater"));
  GLOB_AllFoundAppNamesNonMS->Add(u"ZYLO-TREX");
  EXPECT_TRUE(IsInvalidSearchElem(u"Zylo-Trex Updater"));  // its core's answer stands
  GLOB_InvalidSearchElemCache->Clear();
  EXPECT_FALSE(IsInvalidSearchElem(u"Zylo-Trex Updater"));
  bool cached = true;
  EXPECT_TRUE(GLOB_InvalidSearchElemCache->Exists(u"zylo-trex updater", cached));
  EXPECT_FALSE(cached);
}

TEST(TermShapeTest, CamelCaseAndLeadingWords) {
  EXPECT_TRUE(IsCamelCaseName(u"NotepadPlusPlus"));
  EXPECT_FALSE(IsCamelCaseName(u"NotePad"));
  EXPECT_FALSE(IsCamelCaseName(u"XMLParserTool"));
  EXPECT_FALSE(IsCamelCaseName(u"Note-Pad-Plus"));
  ExpectTextCases(GetLeadingWord,
                  {{u"MyToolBox", u"My"}, {u"my tool", u"my"}, {u" AbCd", u"Ab"}, {u"tool", u""}, {u"a", u""}});
  EXPECT_EQ(FirstNonLetterPos(u"abc1"), 4);
  EXPECT_EQ(FirstNonLetterPos(u"1abc"), 0);
  EXPECT_EQ(FirstNonLetterPos(u"a"), 0);
}

}  // namespace

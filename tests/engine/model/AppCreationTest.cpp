// A program's identity and the forms its given name takes at creation.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/model/record/AppID.h"
#include "engine/model/record/NameCleaning.h"
#include "ModelFixture.h"

namespace {

// Pins what TApp::Create makes of a given name: the cleaned display name, the shorter forms
// derived from it, the 32-character identity and the flags read from its words. The first tests
// call the plain text functions on tables of input and expected output. The later ones run on the
// model fixture, create a program, change it through its setters or DeleteApp, and read the result
// back through accessors, GetStateHash and ReferenceStringsUnchanged.
class AppCreationTest : public ModelTest {};

struct IDCase {
  Text a, b, c, expected;
};

// The three parts are joined, then the current length is put in front again and again until 32
// characters are reached. 1234, ABCDEF and 0FA0 join to 14 characters, so 14 goes in front and
// makes 16, then 16 makes 18, and so on until 30 makes 32. The lengths therefore read downwards
// from left to right.
TEST(AppIDTest, LengthPrefixesUntil32Characters) {
  const IDCase cases[] = {
      {u"1234", u"ABCDEF", u"0FA0", u"3028262422201816141234ABCDEF0FA0"},
      {u"1869E", u"FFFFFFFF", u"1869E", u"302826242220181869EFFFFFFFF1869E"},
      {u"0000", u"0000", u"0000", u"30282624222018161412000000000000"},
      // An odd start ends one character over and loses its last one.
      {u"12345", u"ABCDEF", u"0FA0", u"31292725232119171512345ABCDEF0FA"},
      // From nothing, the lengths cross from one digit to two.
      {u"", u"", u"", u"30282624222018161412109876543210"},
      // Long enough already: no length in front, cut to 32.
      {u"0123456789ABCDEF", u"0123456789ABCDEF", u"FFFF", u"0123456789ABCDEF0123456789ABCDEF"},
  };
  for (const IDCase& c : cases) EXPECT_EQ(MakeAppID(c.a, c.b, c.c), c.expected) << ::testing::PrintToString(c.a);
}

// Four digits are a minimum and not a fixed width: 0 is padded to 0000, while 1869E keeps its five
// digits and FFFFFFFF its eight.
TEST(AppIDTest, HexPartsHaveAtLeastFourDigits) {
  EXPECT_EQ(HexAtLeast4(0), u"0000");
  EXPECT_EQ(HexAtLeast4(0x1869E), u"1869E");
  EXPECT_EQ(HexAtLeast4(0xFFFFFFFF), u"FFFFFFFF");
}

// Capitals are lowered by length: TOOLBOX with seven letters becomes Toolbox, but ABCDEF with six
// stays as it is. Mixed case such as iTunes is left alone, and the "(remove only)" ending is
// matched with its exact case.
TEST(NameCleaningTest, DisplayNameCaseBlanksAndRemoveOnly) {
  const std::pair<Text, Text> cases[] = {
      {u"MY TOOL", u"My Tool"},          {u"TOOLBOX", u"Toolbox"},          {u"ABCDEF", u"ABCDEF"},
      {u"my tool", u"My Tool"},          {u"Foo  Bar (remove only)", u"Foo Bar"},
      {u"Foo (Remove Only)", u"Foo (Remove Only)"},                       {u"Foo Bar -_.", u"Foo Bar"},
      // One pass: three blanks become two.
      {u"Foo   Bar", u"Foo  Bar"},      {u"  ", u""},                      {u"iTunes", u"iTunes"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(CleanDisplayName(given), expected) << ::testing::PrintToString(given);
}

TEST(NameCleaningTest, NameForFilenameKeepsLettersAndDigits) {
  const std::pair<Text, Text> cases[] = {
      {u"Contoso Writer 2.5 (x64)", u"ContosoWriter25x"},
      {u"Contoso Writer 2.5", u"ContosoWriter"},  // non-letters go from the end first
      {u"Contoso (remove only)", u"Contoso"},
      {u"--==--", u""},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(NameForFilenameOf(given), expected) << ::testing::PrintToString(given);
}

// Equal names must not give equal identities, because GLOB_AppList is keyed by AppID and holds one
// program for each.
TEST_F(AppCreationTest, IdentityIs32CharactersAndUniqueInTheStore) {
  const auto a = TApp::Create(u"Contoso Writer");
  const auto b = TApp::Create(u"Contoso Writer");
  EXPECT_EQ(a->AppID().size(), 32u);
  EXPECT_NE(a->AppID(), b->AppID());
  // Creation registers nothing.
  EXPECT_TRUE(GLOB_AppList->empty());
}

// With no letter or digit in the name nothing is left for a file name, so the identity stands in
// for it. An empty given name still yields a program, with an empty Name.
TEST_F(AppCreationTest, OnlyPunctuationFallsBackToTheIdentityForFileNames) {
  const auto app = TApp::Create(u"-- ** --");
  EXPECT_EQ(app->NameForFilename(), app->AppID());
  EXPECT_EQ(TApp::Create(u"")->Name(), u"");
}

TEST_F(AppCreationTest, MicrosoftAtCreationInAnyCase) {
  EXPECT_TRUE(TApp::Create(u"microsoft Contoso Helper")->IsMicrosoftApp());
  EXPECT_FALSE(TApp::Create(u"Contoso Helper for Microsoft")->IsMicrosoftApp());
}

TEST_F(AppCreationTest, StartState) {
  const auto app = TApp::Create(u"Contoso Writer");
  EXPECT_EQ(app->AppType(), TAppType::appNotSet);
  EXPECT_FALSE(app->Expandeded());
  EXPECT_FALSE(app->NoExpand());
  EXPECT_FALSE(app->FixedName());
  EXPECT_TRUE(app->Publisher().empty());
  // The hash is a row of counts, and three of them are text lengths here: 14 is the length of
  // "Contoso Writer" and 13 its length without the blank.
  EXPECT_EQ(app->GetStateHash(false), u"0:0:0:0:0:0:0:0:14:14:13:0:0:0:0:0:0");
}

TEST_F(AppCreationTest, StateHashOfAShortName) {
  const auto app = TApp::Create(u"Zava");
  ASSERT_EQ(app->NameNoVersion(), u"Zava");
  ASSERT_EQ(app->NameNoVersionEx(), u"Zava");
  // Passing true leaves out the first eight counts of the full row, so the name lengths come
  // first.
  EXPECT_EQ(app->GetStateHash(true), u"4:4:4:0:0:0:0:0:0");
  EXPECT_EQ(app->GetStateHash(false), u"0:0:0:0:0:0:0:0:4:4:4:0:0:0:0:0:0");
}

// The object stays alive under the same AppID, so holders of the pointer or the id still find it.
// PublisherEx also survives, and NoExpand and NoFinalize are now set, unlike NoExpand after
// creation.
TEST_F(AppCreationTest, DeleteAppEmptiesInPlace) {
  const auto app = TApp::Create(u"Contoso Writer");
  app->SetPublisher(u"Fabrikam Labs", u"test");
  const Text id = app->AppID();
  app->DeleteApp(u"test");
  EXPECT_TRUE(app->Name().empty());
  EXPECT_TRUE(app->NameNoVersion().empty());
  EXPECT_TRUE(app->Publisher().empty());
  EXPECT_EQ(app->PublisherEx(), u"Fabrikam Labs");
  EXPECT_TRUE(app->FuzzyTerms().Empty());
  EXPECT_EQ(app->AppType(), TAppType::appNotSet);
  EXPECT_TRUE(app->NoExpand());
  EXPECT_TRUE(app->NoFinalize());
  EXPECT_EQ(app->AppID(), id);
}

TEST_F(AppCreationTest, SpecialFlags) {
  // Four characters or fewer: the name may clash with others.
  EXPECT_TRUE(TApp::Create(u"Zava")->IsPotentialConflictApp());
  EXPECT_FALSE(TApp::Create(u"Contoso Writer")->IsPotentialConflictApp());
  EXPECT_TRUE(TApp::Create(u"Setup Contoso Writer")->IsPotentialConflictApp());  // a generic first word
  EXPECT_TRUE(TApp::Create(u"Contoso Antivirus Plus")->IsAntivirusApp());
  EXPECT_FALSE(TApp::Create(u"Contoso Writer")->IsAntivirusApp());
  // Once set, a flag stays set.
  const auto app = TApp::Create(u"Contoso Writer");
  app->SetPublisher(u"Microsoft Corporation", u"test");
  EXPECT_TRUE(app->IsMicrosoftApp());
  app->SetPublisherEx(u"Contoso Labs", u"Contoso");
  EXPECT_TRUE(app->IsMicrosoftApp());
}

// The detection validation holds a program's reference strings and asks only
// whether they changed: every change of any of them must show.
TEST_F(AppCreationTest, ReferenceStringsUnchangedSeesEveryChange) {
  const std::pair<const char*, std::function<void(TApp&)>> changes[] = {
      {"publisher", [](TApp& a) { a.SetPublisher(u"Fabrikam Labs", u"test"); }},
      {"publisher ex", [](TApp& a) { a.SetPublisherEx(u"Fabrikam Labs", u"Fabrikam"); }},
      {"main folder", [](TApp& a) { a.SetMainAppDir(u"C:\\Program Files\\Contoso\\", u"test", true); }},
      {"main program", [](TApp& a) { a.SetMainExeFile(u"C:\\Program Files\\Contoso\\w.exe", u"test", true); }},
      {"first package", [](TApp& a) { a.SetAppxPackageName1(u"Contoso.Writer"); }},
      {"class key", [](TApp& a) { a.SetAppxClassKey(u"AppXq0fevzme2pys62n3e0fbqa7peapykr8v"); }},
      {"deleted", [](TApp& a) { a.DeleteApp(u"test"); }},
  };
  for (const auto& [what, change] : changes) {
    // Each change gets a new program, so a difference left by an earlier change cannot hide one
    // that goes unnoticed.
    const auto app = TApp::Create(u"Contoso Writer");
    const TAppReferenceStrings handed = app->ReferenceStrings();
    const Text publisherEx = app->AppPublisherEx();
    EXPECT_TRUE(app->ReferenceStringsUnchanged(handed, publisherEx)) << what;
    change(*app);
    EXPECT_FALSE(app->ReferenceStringsUnchanged(handed, publisherEx)) << what;
    EXPECT_TRUE(app->ReferenceStringsUnchanged(app->ReferenceStrings(), app->AppPublisherEx())) << what;
  }
  const auto app = TApp::Create(u"Contoso Writer");
  EXPECT_FALSE(app->ReferenceStringsUnchanged(app->ReferenceStrings(), u"Fabrikam"));
  // A list cut to its first 12 strings counts as changed although those strings still match, so
  // the length is compared too.
  EXPECT_FALSE(app->ReferenceStringsUnchanged(TextList(app->ReferenceStrings()).first(12), app->AppPublisherEx()));
}

}  // namespace

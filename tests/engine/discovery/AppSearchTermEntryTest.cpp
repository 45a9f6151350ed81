// A program's registration enters its terms again and again. A term the word
// search holds for the program is left alone then; a registry key and an
// uninstall key belong to their last writer, so a program entering one again
// takes it back from the program that entered it since.
#include "engine/discovery/PassFixture.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppSearchTermWrite.h"
#include "engine/model/index/AppStoreLookup.h"

namespace {

using AppSearchTermEntry = PassTest;

Text OwnerOf(TextView term) {
  TStringList owners;
  if (!GLOB_AppDataSearchEngine->Query(term, owners) || owners.Count() != 1) return Text();
  return owners[0];
}

TEST_F(AppSearchTermEntry, KeysGoBackToTheProgramThatEntersThemAgain) {
  struct Case {
    const char* what;
    Text term;
    bool uninstallKey;
  };
  const Case cases[] = {
      {"registry key", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\Lumetric Studio\\", false},
      {"uninstall key", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvane Lumetric\\",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TAppSearchTermWrite write = PrepareAppSearchTerm(c.term);
    ASSERT_EQ(write.uninstallKey, c.uninstallKey);
    bool heldByFirst = false;
    bool heldBySecond = false;
    EnterAppSearchTerm(u"first", write, heldByFirst);
    EnterAppSearchTerm(u"second", write, heldBySecond);
    EXPECT_EQ(OwnerOf(c.term), u"second");
    ASSERT_TRUE(heldByFirst);
    EnterAppSearchTerm(u"first", write, heldByFirst);
    EXPECT_EQ(OwnerOf(c.term), u"first");
    if (c.uninstallKey) {
      Text holder;
      ASSERT_TRUE(GLOB_AppList_UninstKeys->TryGetValue(write.generic, holder));
      EXPECT_EQ(holder, u"first");
    }
  }
}

TEST_F(AppSearchTermEntry, AWordHeldForTheProgramIsLeftAsItIs) {
  const TAppSearchTermWrite write = PrepareAppSearchTerm(u"Lumetric Studio");
  bool heldByFirst = false;
  bool heldBySecond = false;
  EnterAppSearchTerm(u"first", write, heldByFirst);
  ASSERT_EQ(OwnerOf(u"Lumetric Studio"), u"first");
  EnterAppSearchTerm(u"second", write, heldBySecond);
  TStringList before;
  GLOB_AppDataSearchEngine->Query(u"Lumetric Studio", before);
  EnterAppSearchTerm(u"first", write, heldByFirst);
  TStringList after;
  GLOB_AppDataSearchEngine->Query(u"Lumetric Studio", after);
  EXPECT_EQ(after.Strings(), before.Strings());
}

}  // namespace

// Common program and publisher names, and program names without versions.
#include <gtest/gtest.h>

#include "../../foundation/TextCases.h"
#include "BoolCases.h"
#include "engine/knowledge/names/AppNameNoVersion.h"
#include "engine/knowledge/names/CommonNames.h"
#include "EngineFixture.h"

namespace {

// Checks which program and publisher names count as common, and what remains of a program name
// once its version and edition words are cut. IsCommonAppName takes two flags: the first also lets
// a name's leading words match, the second also consults the programs found so far. The answers
// depend on global lists that the tests fill themselves: GLOB_DynBadSearchElems makes a name
// uncommon, GLOB_AllFoundAppNames makes it common. Some answers are remembered between calls, so
// the order of calls within a test matters.
class CommonAppNameTest : public EngineTest {};
class CommonAppPublisherTest : public EngineTest {};
class AppNameNoVersionTest : public EngineTest {};

TEST_F(CommonAppNameTest, BuiltinNamesIgnoringCaseAndBlanks) {
  EXPECT_TRUE(IsCommonAppName(u"VLC media player", false, false));
  EXPECT_TRUE(IsCommonAppName(u"  7-Zip ", false, false));
  EXPECT_FALSE(IsCommonAppName(u"Contoso Writer", false, false));
}

TEST_F(CommonAppNameTest, GivenNamesAndThisMachinesNamesAreNeverCommon) {
  EXPECT_FALSE(IsCommonAppName(u"Nero", false, false));  // a program of that name is in the built-in set
  GLOB_DynBadSearchElems->Add(u"kodi");                   // say, the user's account name
  // Both flags are on, so neither route to a common name may override the machine's own entry,
  // which differs here in case.
  EXPECT_FALSE(IsCommonAppName(u"Kodi", true, true));
}

TEST_F(CommonAppNameTest, FirstWordsOnRequest) {
  EXPECT_TRUE(IsCommonAppName(u"Firefox Portable Tools", true, false));
  EXPECT_TRUE(IsCommonAppName(u"Adobe Acrobat Reader DC", true, false));  // the first two words
  // Only leading words count: Firefox in second place does not make the name common.
  EXPECT_FALSE(IsCommonAppName(u"Contoso Firefox", true, false));
}

TEST_F(CommonAppNameTest, FirstWordsOfNamesInAnyCase) {
  // An accented letter is not folded to its plain one, and a no-break space does not end the first
  // word as a blank does.
  ExpectBoolCases([](const Text& name) { return IsCommonAppName(name, true, false); },
                  {{u"Firefox", true},
                   {u"FIREFOX", true},
                   {u"  firefox ", true},
                   {u"Contoso", false},
                   {u"CONTOSO", false},
                   {u"F\u00efrefox", false},
                   {u"FIREFOX Portable", true},
                   {u"firefox\u00a0Portable", false},
                   {u"Contoso  Tools", false}});
}

TEST_F(CommonAppNameTest, CachedAnswerIgnoresTheFlags) {
  EXPECT_FALSE(IsCommonAppName(u"Firefox Sync Helper", false, false));
  // On its own this call would match by the first word, as "Firefox Portable Tools" does. The call
  // before it has already stored false for the name, so swapping the two would change the answers.
  EXPECT_FALSE(IsCommonAppName(u"Firefox Sync Helper", true, false));
}

TEST_F(CommonAppNameTest, PythonAndVisualCppRuntimes) {
  EXPECT_TRUE(IsCommonAppName(u"Python 3.12.0 (64-bit)", false, false));
  EXPECT_TRUE(IsCommonAppName(u"Microsoft Visual C++ 2010  x86 Redistributable - 10.0.40219", false, false));
  EXPECT_TRUE(IsCommonAppName(u"Microsoft Visual C++ 2019 X64 Minimum Runtime - 14.29.30133", false, false));
  // The Visual C++ prefix alone is not enough to be taken for a runtime.
  EXPECT_FALSE(IsCommonAppName(u"Microsoft Visual C++ Build Tools Contoso", false, false));
}

TEST_F(CommonAppNameTest, FoundNamesCountAsSoonAsTheProgramIsFound) {
  const Text name = u"Contoso Notebook";
  // Asked before the name is added, so that the next answer shows this refusal was not kept.
  EXPECT_FALSE(IsCommonAppName(name, false, true));
  GLOB_AllFoundAppNames->Add(u"contoso notebook");
  EXPECT_TRUE(IsCommonAppName(name, false, true));
  // Also asked early: AddFoundAppName must later turn this same name common despite the refusal
  // given here.
  EXPECT_FALSE(IsCommonAppName(u"Contoso Notepad Tools", false, true));
  GLOB_AllFoundAppNames->Clear();
  EXPECT_FALSE(IsCommonAppName(name, false, true));
  AddFoundAppName(u"Contoso Notepad Tools");
  EXPECT_TRUE(IsCommonAppName(u"contoso notepad tools", false, true));
  // The list is global, so names left in it could make them common for later tests.
  GLOB_AllFoundAppNames->Clear();
}

TEST_F(CommonAppPublisherTest, CompanySuffixesAreRemoved) {
  EXPECT_TRUE(IsCommonAppPublisher(u"Mozilla"));
  EXPECT_TRUE(IsCommonAppPublisher(u"Valve Corporation"));
  EXPECT_TRUE(IsCommonAppPublisher(u"Google LLC"));
  EXPECT_TRUE(IsCommonAppPublisher(u"Google Inc"));
  EXPECT_FALSE(IsCommonAppPublisher(u"Contoso Ltd"));
  EXPECT_FALSE(IsCommonAppPublisher(u"Go"));
  // The whole name must match once a company suffix is gone. "Chrome" is no such suffix, and "Go"
  // above is merely the start of a listed name.
  EXPECT_FALSE(IsCommonAppPublisher(u"Google Chrome"));
}

// A suffix is found whatever the case of its last letter, and a name ending
// as no suffix does keeps its answer.
TEST_F(CommonAppPublisherTest, SuffixesEndInAnyCase) {
  // With its final dot, "Inc." is not cut as "Inc" is, so the name stays unlisted.
  ExpectBoolCases(IsCommonAppPublisher, {
      {u"GOOGLE LLC", true},
      {u"Valve corporatioN", true},
      {u"Google Inc.", false},
      {u"Googlex", false},
  });
}

// A listed name is found with blank ends and in any case of any script.
TEST_F(CommonAppPublisherTest, ListedNamesAreFoundTrimmedAndFolded) {
  ExpectBoolCases(IsCommonAppPublisher, {
      {u"  Mozilla ", true},
      {u"BR\u00D8DERBUND", true},
      {u" Fort\u00C9 Internet", true},
      {u"Fort\u00C9 Internets", false},
  });
}

// A user or computer named like a listed publisher makes the name no publisher's.
TEST_F(CommonAppPublisherTest, TheMachinesOwnNamesAreNoPublishers) {
  GLOB_DynBadSearchElems->Add(u"mozilla");
  EXPECT_FALSE(IsCommonAppPublisher(u"Mozilla"));
  EXPECT_FALSE(IsCommonAppPublisher(u"MOZILLA"));
  EXPECT_FALSE(IsCommonAppPublisher(u" Mozilla  "));
  // The entry blocks its own name in each spelling above but leaves other publishers common.
  EXPECT_TRUE(IsCommonAppPublisher(u"Valve Corporation"));
}

TEST_F(AppNameNoVersionTest, VersionBitnessAndEditionWordsGo) {
  // "1.2.3" stays whole, since cutting it would leave nothing. In "Editor x64" just the digits go,
  // while a bracketed "(x64)" goes entirely. "Java 8 Update 381" loses its last number but keeps
  // the 8 inside. The word "Version" takes what follows with it, yet "Verification" is left alone.
  ExpectTextCases(GetAppNameNoVersion, {
                                           {u"Tool Pro 2.5.1", u"Tool Pro"},
                                           {u"Player (64-bit)", u"Player"},
                                           {u"Editor 64-bit", u"Editor"},
                                           {u"App Beta", u"App"},
                                           {u"1.2.3", u"1.2.3"},
                                           {u"Editor x64", u"Editor x"},
                                           {u"7-Zip 23.01 (x64)", u"7-Zip"},
                                           {u"Mozilla Firefox (x64 en-US)", u"Mozilla Firefox"},
                                           {u"Notepad++ (64-bit x64)", u"Notepad++"},
                                           {u"WinMerge 2.16.32.0 x64", u"WinMerge"},
                                           {u"PuTTY release 0.79 (64-bit)", u"PuTTY"},
                                           {u"Skype version 8.110", u"Skype"},
                                           {u"Java 8 Update 381", u"Java 8 Update"},
                                           {u"Tom & Jerry_Game", u"Tom and Jerry Game"},
                                           {u"Contoso Verification Suite", u"Contoso Verification Suite"},
                                           {u"Firefox Version Manager", u"Firefox"},
                                           {u"Contoso Tools Version", u"Contoso Tools"},
                                       });
}

TEST_F(AppNameNoVersionTest, AnswersAreRemembered) {
  const Text name = u"Contoso Sketch 3.1";
  const Text first = GetAppNameNoVersion(name);
  Text cached;
  // The answer is stored under the name as given, version included.
  ASSERT_TRUE(GLOB_AppNameNoVer->TryGetValue(name, cached));
  EXPECT_EQ(cached, first);
  // Comparing the cache with the first answer shows only that they agree; this pins the text
  // itself on a repeated call.
  EXPECT_EQ(GetAppNameNoVersion(name), u"Contoso Sketch");
}

}  // namespace

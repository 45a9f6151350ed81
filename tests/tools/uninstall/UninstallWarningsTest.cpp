// What the uninstall command takes from the list and the warnings it asks,
// over the programs' facts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeMachine.h"
#include "support/EngineStart.h"
#include "tools/uninstall/UninstallWarnings.h"

namespace {

// Checks which programs the uninstall command acts on and which ones its warnings name, using
// program records built by hand. App fills in name, type and publisher only; a case that needs a
// folder, an uninstaller path, a package name or an antivirus mark sets it on the returned record.
// The similarity helpers take the selected programs first and the other programs second. Their
// result is optional: empty means there is nothing to warn about, otherwise it carries the names
// of both sides. The fixture puts a fake machine with its own Windows and Program Files folders
// under these calls.
TCheckedApp App(TextView name, TAppType type = TAppType::appNormal, TextView publisher = {}) {
  TCheckedApp app;
  app.Name = Text(name);
  app.AppType = type;
  app.Publisher = Text(publisher);
  return app;
}

class UninstallWarningsTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite builds its fixture, so the engine is up when the
  // constructor below runs.
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  UninstallWarningsTest() {
    FMachine.env.Set(u"SystemRoot", u"C:\\Windows");
    FMachine.env.Set(u"ProgramFiles", u"C:\\Program Files");
  }
  platform::FakeMachine FMachine;
  // Declared after FMachine, so it is built later and destroyed first: the scope ends while the
  // machine it was built from still exists.
  platform::ScopedMachine FScope{FMachine};
};

TEST(UninstallChoiceTest, TheMenuTakesTheFocusedRowUnlessSeveralAreSelected) {
  using K = TUninstallChoiceKind;
  struct Case {
    const char* what;
    // In order, as the case texts read them: called from the menu, number of selected rows,
    // whether a row has the focus.
    TUninstallChoiceInput input;
    bool focusFirst;
    K kind;
  } cases[] = {
      {"menu on a third row with two selected: the selection", {true, 2, true}, false, K::ckSelection},
      {"menu on another row with one selected: the focused one", {true, 1, true}, false, K::ckFocused},
      {"menu with one selected and no focus: that one is focused first", {true, 1, false}, true, K::ckFocused},
      {"menu with nothing focused or selected", {true, 0, false}, false, K::ckNothing},
      {"menu with two selected but no focus", {true, 2, false}, false, K::ckNothing},
      {"button with a selection", {false, 1, false}, false, K::ckSelection},
      {"button with only a focused row", {false, 0, true}, false, K::ckNothing},
  };
  for (const Case& c : cases) {
    const TUninstallChoice choice = UninstallChoice(c.input);
    EXPECT_EQ(choice.FocusFirstSelected, c.focusFirst) << c.what;
    EXPECT_EQ(choice.Kind, c.kind) << c.what;
  }
}

TEST_F(UninstallWarningsTest, APlatformWithAGameLeftBehindNamesTheGame) {
  // Foo has no platform type and adds nothing to the result, so Selected below holds the
  // platform's name alone.
  const std::vector<TCheckedApp> selection{App(u"Foo"), App(u"Steamlike", TAppType::appSteamPlatform)};
  const std::vector<TCheckedApp> others{App(u"Chess Game", TAppType::appSteamGame), App(u"Other", TAppType::appNormal),
                                        App(u"Racing", TAppType::appSteamGame),
                                        App(u"Pkg", TAppType::appChocolateyApp)};
  const auto found = SimilarityByPlatform(selection, others);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Selected, u"Steamlike");
  EXPECT_EQ(found->Others, u"Chess Game, Racing") << "in list order";
  // Another platform's programs do not count for it.
  const std::vector<TCheckedApp> chocolatey{App(u"Choco", TAppType::appChocolateyPlatform)};
  EXPECT_EQ(SimilarityByPlatform(chocolatey, others)->Others, u"Pkg");
  EXPECT_FALSE(SimilarityByPlatform(chocolatey, std::vector<TCheckedApp>{App(u"Chess", TAppType::appSteamGame)}));
}

TEST_F(UninstallWarningsTest, ASharedFolderRelatesProgramsButTheSystemUninstallerDoesNot) {
  TCheckedApp msi = App(u"Alpha");
  // Both programs use the same uninstaller in the same folder, with only the case differing. The
  // empty result shows that this shared system path is not taken as a relation.
  msi.UninstalExe = u"C:\\Windows\\System32\\msiexec.exe";
  TCheckedApp otherMsi = App(u"Beta");
  otherMsi.UninstalExe = u"C:\\Windows\\System32\\MsiExec.exe";
  EXPECT_FALSE(SimilarityByPaths(std::vector{msi}, std::vector{otherMsi}));

  TCheckedApp tool = App(u"Gamma Tool");
  tool.MainAppDir = u"C:\\Program Files\\Gamma\\";
  TCheckedApp suite = App(u"Gamma Suite");
  // The same folder as the tool's in lower case, so the comparison has to ignore case to find the
  // suite.
  suite.MainAppDir = u"c:\\program files\\gamma\\";
  TCheckedApp unrelated = App(u"Delta");
  unrelated.MainAppDir = u"C:\\Program Files\\Delta\\";
  TCheckedApp sameUninstallerFolder = App(u"Gamma Extra");
  // This record has no MainAppDir. It relates to the tool through the uninstallers' folder alone,
  // since uninst1.exe and uninst2.exe are different files in Common.
  sameUninstallerFolder.UninstalExe = u"C:\\Program Files\\Common\\uninst2.exe";
  tool.UninstalExe = u"C:\\Program Files\\Common\\uninst1.exe";
  const auto found = SimilarityByPaths(std::vector{tool}, std::vector{suite, unrelated, sameUninstallerFolder});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Selected, u"Gamma Tool");
  EXPECT_EQ(found->Others, u"Gamma Suite, Gamma Extra");
  // A platform family member is neither asked about nor a relative.
  TCheckedApp game = suite;
  // Copied from the suite, which was found above, so the changed type is the only reason for the
  // empty result.
  game.AppType = TAppType::appSteamGame;
  EXPECT_FALSE(SimilarityByPaths(std::vector{tool}, std::vector{game}));
}

TEST_F(UninstallWarningsTest, AnUnselectedProgramCarryingASelectedNameIsNamed) {
  const auto found = SimilarityByNames(std::vector{App(u"Foo")}, std::vector{App(u"Foo Tools"), App(u"Bar")});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Selected, u"Foo");
  EXPECT_EQ(found->Others, u"Foo Tools");
  EXPECT_FALSE(SimilarityByNames(std::vector{App(u"Foo")}, std::vector{App(u"Bar")}));

  // Publisher and first word: "Acme Foo" found in another's publisher and name.
  TCheckedApp selected = App(u"Foo Studio 3", TAppType::appNormal, u"Acme");
  // The full name "Foo Studio 3" does not occur in "Foo Player", so the match has to come from the
  // publisher together with the first word, "Foo".
  TCheckedApp other = App(u"Foo Player", TAppType::appNormal, u"Acme");
  // Zed shares the publisher but not the first word and is left out: a common publisher alone
  // relates nothing.
  const auto byPublisher = SimilarityByNames(std::vector{selected}, std::vector{other, App(u"Zed", TAppType::appNormal, u"Acme")});
  ASSERT_TRUE(byPublisher);
  EXPECT_EQ(byPublisher->Others, u"Foo Player");

  // A package of the selection that another program holds as data.
  TCheckedApp store = App(u"Notes");
  store.AppxPackageName1 = u" Contoso.Notes ";
  TCheckedApp holder = App(u"Helper");
  // Answers to the exact lower-case text only, so the package name " Contoso.Notes " has to be
  // trimmed and lower-cased before the lookup.
  holder.HasData = [](TextView text) { return text == u"contoso.notes"; };
  const auto byPackage = SimilarityByNames(std::vector{store}, std::vector{holder});
  ASSERT_TRUE(byPackage);
  EXPECT_EQ(byPackage->Selected, u"Notes");
  EXPECT_EQ(byPackage->Others, u"Helper");
}

TEST_F(UninstallWarningsTest, SystemAndAntivirusLookalikesAreNamedInSelectionOrder) {
  // Type, publisher and name work together here. The same publisher counts for a leftover but not
  // for a normal program, and "Audio Driver" counts while "Driver Booster Pro" does not, although
  // both contain the word.
  struct Case {
    TCheckedApp app;
    bool system;
  } cases[] = {
      {App(u"Leftover", TAppType::appLeftover, u"Microsoft Corporation"), true},
      {App(u"Normal", TAppType::appNormal, u"Microsoft Corporation"), false},
      {App(u"Component", TAppType::appSystemComponent), true},
      {App(u"Update", TAppType::appWindowsUpdate), true},
      {App(u"Builtin", TAppType::appBuiltinSimpleApp), true},
      {App(u"Microsoft Edge WebView2"), true},
      {App(u"Audio Driver"), true},
      {App(u"Microsoft Windows Desktop Runtime"), true},
      {App(u"Driver Booster Pro"), false},
  };
  // Each list holds one program, so whether a value comes back is the verdict on that program.
  for (const Case& c : cases)
    EXPECT_EQ(SystemNames(std::vector{c.app}).has_value(), c.system) << TextToUtf8(c.app.Name);
  // Quill stands between two hits and drops out without leaving a gap or a second comma.
  EXPECT_EQ(SystemNames(std::vector{App(u"Audio Driver"), App(u"Quill"), App(u"Component", TAppType::appSystemComponent)}),
            Text(u"Audio Driver, Component"));

  TCheckedApp flagged = App(u"Shield");
  flagged.IsAntivirus = true;
  EXPECT_EQ(AntivirusNames(std::vector{App(u"Quill"), flagged}), Text(u"Shield"));
  EXPECT_FALSE(AntivirusNames(std::vector{App(u"Quill")}));
}

TEST_F(UninstallWarningsTest, TheSystemQuestionSpellsSystem) {
  const Text question = SystemQuestion(u"Audio Driver");
  EXPECT_NE(question.find(u"Windows operating system."), Text::npos) << TextToUtf8(question);
  EXPECT_NE(question.find(u"\"Audio Driver\""), Text::npos);
}

TEST(UninstallProgressNameTest, OnlyAnAllLowerCaseNameIsCapitalised) {
  EXPECT_EQ(UninstallProgressName(u"  media player "), u"Media Player");
  // One capital letter anywhere is enough to keep the whole name, so "helper" stays as it is too.
  EXPECT_EQ(UninstallProgressName(u"iTunes helper"), u"iTunes helper");
  EXPECT_EQ(UninstallProgressName(u""), u"");
}

}  // namespace

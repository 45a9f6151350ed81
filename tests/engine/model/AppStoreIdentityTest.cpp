// A program's Store identity from real package names and model ids.
#include "engine/knowledge/CalculatorPackageNames.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/SpotifyPackageNames.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

using AppStoreIdentity = ModelDataTest;

TEST_F(AppStoreIdentity, AMicrosoftModelIdMakesAMicrosoftProgram) {
  const auto app = MakeApp(u"Calculator");
  // The part from "!" on names the application inside the package and is cut off before the name
  // is kept. The Microsoft package also brings the publisher, which MakeApp was not given.
  app->SetAppxPackageName1(u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App");
  EXPECT_EQ(app->AppxPackageName1(), u"Microsoft.WindowsCalculator_8wekyb3d8bbwe");
  EXPECT_TRUE(app->IsMicrosoftApp());
  EXPECT_EQ(app->Publisher(), u"Microsoft Corporation");
  Text owner;
  EXPECT_TRUE(GLOB_AddedData_ModelID->TryGetValue(u"microsoft.windowscalculator_8wekyb3d8bbwe", owner));
  EXPECT_EQ(owner, app->AppID());
  EXPECT_TRUE(app->HasAppxModelIDMatch(kCalculatorFull));
  EXPECT_FALSE(app->HasAppxModelIDMatch(kSpotifyModelID));
}

TEST_F(AppStoreIdentity, WritersRefuseShortDuplicateAndClassNames) {
  const auto app = MakeApp(u"Spotify Music");
  // "Foo.Bar" is too short and the next text is a class key, so both slots stay empty and there is
  // no id to match.
  app->SetAppxPackageName1(u"Foo.Bar");
  app->SetAppxPackageName2(u"appx1234567890abcdef");
  EXPECT_EQ(app->AppxPackageName1(), u"");
  EXPECT_EQ(app->AppxPackageName2(), u"");
  EXPECT_FALSE(app->HasAppxModelIDMatch(kSpotifyModelID)) << "no id registered";

  app->SetAppxPackageName1(kSpotifyFamily);
  const Text names[] = {app->AppxPackageName1(), app->AppxPackageName2(), app->AppxPackageName3()};
  const int64_t ids = app->GetAllAppxIds().Count();
  // Without the part after "!" this is the family name already held, only in capitals, so neither
  // the third slot nor the list of ids may change.
  app->SetAppxPackageName3(u"SPOTIFYAB.SPOTIFYMUSIC_ZPDNEKDRZREA0!Other");
  EXPECT_EQ(app->AppxPackageName1(), names[0]) << "equal ignoring case: nothing changes";
  EXPECT_EQ(app->AppxPackageName2(), names[1]);
  EXPECT_EQ(app->AppxPackageName3(), names[2]);
  EXPECT_EQ(app->GetAllAppxIds().Count(), ids);
}

TEST_F(AppStoreIdentity, LongerNamesMoveToTheFront) {
  const auto app = MakeApp(u"Spotify Music");
  app->SetAppxPackageName1(kSpotifyFamily);
  // The slots are ordered by length, not by the setter used: the longer full name takes slot 1 and
  // pushes the family name to slot 2.
  app->SetAppxPackageName2(kSpotifyFull);
  EXPECT_EQ(app->AppxPackageName1(), kSpotifyFull);
  EXPECT_EQ(app->AppxPackageName2(), kSpotifyFamily);
  EXPECT_TRUE(app->HasAppxModelIDMatch(kSpotifyModelID));
  EXPECT_FALSE(app->IsMicrosoftApp());
}

// The id tree follows ids registered after its first use.
TEST_F(AppStoreIdentity, IdsRegisteredLaterMatchToo) {
  const auto app = MakeApp(u"Spotify Music");
  app->SetAppxPackageName1(kSpotifyFamily);
  // This match has to come before the second id is registered. Otherwise the test would pass even
  // with a tree that never changes once it is built.
  ASSERT_TRUE(app->HasAppxModelIDMatch(kSpotifyModelID));
  EXPECT_FALSE(app->HasAppxModelIDMatch(u"Contoso.Notes_abcdefghjk123"));
  app->SetAppxPackageName2(u"Contoso.Notes_abcdefghjk123");
  EXPECT_TRUE(app->HasAppxModelIDMatch(u"contoso.notes_abcdefghjk123"));
}

TEST_F(AppStoreIdentity, ClassKeysBringTheirRegistryKey) {
  // The key exists in the fake registry before the setter runs; its path is then expected in the
  // program's data, in lower case and with a closing backslash.
  m.reg.CreateKey(platform::RegRoot::ClassesRoot, u"AppXq0fevzme2pys62n3e0fbqa7peapykr8v");
  const auto app = MakeApp(u"Spotify Music");
  app->SetAppxClassKey(u"AppX1234567890a");
  EXPECT_EQ(app->AppxClassKey(), u"") << "15 characters";
  app->SetAppxClassKey(u"AppXq0fevzme2pys62n3e0fbqa7peapykr8v");
  EXPECT_EQ(app->AppxClassKey(), u"AppXq0fevzme2pys62n3e0fbqa7peapykr8v");
  EXPECT_TRUE(app->HasData(u"hkey_classes_root\\appxq0fevzme2pys62n3e0fbqa7peapykr8v\\", 0));
}

TEST_F(AppStoreIdentity, StoreTablesNameTheProgramAndBringItsClassIds) {
  TStringList ids;
  ids.Add(kSpotifyFull);
  SetAppxModelIDData(u"GLOB_AppxModelIDToName", ids, u"Spotify Music");
  SetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids, u"Spotify AB");
  SetAppxModelIDData(u"GLOB_AppxModelIDToAXC", ids, u"AppXq0fevzme2pys62n3e0fbqa7peapykr8v");
  const auto app = MakeApp(u"SpotifyAB.SpotifyMusic");
  // The tables were filled under the full package name, yet the program gets the model id, so the
  // lookup has to work across name forms. They are filled first because this call reads them.
  app->SetAppxPackageName1(kSpotifyModelID);
  EXPECT_EQ(app->Name(), u"Spotify Music");
  EXPECT_EQ(app->AppxBasedName(), u"Spotify Music");
  EXPECT_EQ(app->Publisher(), u"Spotify AB");
  EXPECT_TRUE(FastSameText(app->AppxClassKey(), u"AppXq0fevzme2pys62n3e0fbqa7peapykr8v"));

  app->SetFixedName(u"test");
  const auto fixed = MakeApp(u"My Spotify");
  // The name is fixed before the package name is set, since that setter is what would rename the
  // program.
  fixed->SetFixedName(u"test");
  fixed->SetAppxPackageName1(kSpotifyModelID);
  EXPECT_EQ(fixed->Name(), u"My Spotify") << "a fixed name stays";
}

}  // namespace

/*
 * Stores facts about Store packages, such as name, publisher, folder and version, under one form
 * of the package name and reads them back under another. The setter and the getter choose the
 * table by its name, passed as text, and an empty answer means that nothing was found. The setter
 * also enters the ids in GLOB_AppxModelIDs and drops values that do not suit their table.
 * Microsoft packages are a special case: their publisher is answered without being stored.
 */
#include "engine/model/store/AppxModelIDData.h"

#include "engine/knowledge/CalculatorPackageNames.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/SpotifyPackageNames.h"

namespace {

// The table names are plain text to the functions, so a misspelled one still compiles; an unknown
// name such as "GLOB_Unknown" just gives an empty answer.
constexpr TextView kAppxModelIDToName = u"GLOB_AppxModelIDToName";
constexpr TextView kAppxModelIDToPub = u"GLOB_AppxModelIDToPub";
constexpr TextView kAppxModelIDToDir = u"GLOB_AppxModelIDToDir";
constexpr TextView kAppxModelIDToExe = u"GLOB_AppxModelIDToExe";
constexpr TextView kAppxModelIDToVer = u"GLOB_AppxModelIDToVer";
constexpr TextView kAppxModelIDToAXC = u"GLOB_AppxModelIDToAXC";

TStringList Ids(std::initializer_list<TextView> ids) {
  TStringList list;
  for (TextView id : ids) list.Add(Text(id));
  return list;
}

using AppxModelIDTables = ModelDataTest;

TEST_F(AppxModelIDTables, ValuesAreFoundUnderOtherFormsOfThePackage) {
  const TStringList full = Ids({kSpotifyFull});
  SetAppxModelIDData(kAppxModelIDToName, full, u"Spotify Music");
  SetAppxModelIDData(kAppxModelIDToDir, full, u"C:\\Program Files\\WindowsApps\\" + Text(kSpotifyFull) + u"\\");
  SetAppxModelIDData(kAppxModelIDToVer, full, u"1.230.1135.0");

  const TStringList model = Ids({kSpotifyModelID});
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToName, model), u"Spotify Music");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToVer, model), u"1.230.1135.0");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToDir, model),
            u"C:\\Program Files\\WindowsApps\\" + Text(kSpotifyFull) + u"\\");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToPub, model), u"") << "no publisher was stored";
  EXPECT_GE(GLOB_AppxModelIDs->IndexOf(kSpotifyFull), 0);

  const TStringList other = Ids({u"Contoso.Notes_2.0.1.0_x64__abcdefghjk123"});
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToName, other), u"");
  EXPECT_EQ(GetAppxModelIDData(u"GLOB_Unknown", model), u"");
}

TEST_F(AppxModelIDTables, MicrosoftPublishersAreAnsweredNotStored) {
  // The order matters: the Microsoft id comes first and ends the call, so "Foo.Bar" is neither
  // given the publisher nor registered.
  const TStringList ids = Ids({u"Microsoft.Photos_x", u"Foo.Bar"});
  SetAppxModelIDData(kAppxModelIDToPub, ids, u"Contoso Ltd");
  EXPECT_GE(GLOB_AppxModelIDs->IndexOf(u"Microsoft.Photos_x"), 0);
  EXPECT_LT(GLOB_AppxModelIDs->IndexOf(u"Foo.Bar"), 0) << "the Microsoft id ends the operation";
  EXPECT_EQ(GLOB_AppxModelIDToPub->Count(), 0);

  // The Spotify id stands first and has no publisher yet; one Microsoft id further on in the list
  // is enough for the fixed answer.
  const TStringList lookup = Ids({kSpotifyModelID, kCalculatorFull});
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToPub, lookup), u"Microsoft Corporation");

  const TStringList spotify = Ids({kSpotifyFull});
  SetAppxModelIDData(kAppxModelIDToPub, spotify, u"Spotify AB");
  const TStringList model = Ids({kSpotifyModelID});
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToPub, model), u"Spotify AB");
}

TEST_F(AppxModelIDTables, ValuesThatDoNotFitTheirTableAreDropped) {
  const TStringList ids = Ids({kSpotifyFull});
  const TStringList model = Ids({kSpotifyModelID});
  SetAppxModelIDData(kAppxModelIDToExe, ids, u"C:\\Apps\\tool.exe");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToExe, model), u"") << "executables are relative";
  SetAppxModelIDData(kAppxModelIDToExe, ids, u"bin\\tool.exe");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToExe, model), u"bin\\tool.exe");

  // Nothing was stored in these two tables before, so the empty answers below show that both
  // values were refused.
  SetAppxModelIDData(kAppxModelIDToDir, ids, u"not a path");
  SetAppxModelIDData(kAppxModelIDToVer, ids, u"1.");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToDir, model), u"");
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToVer, model), u"");
}

TEST_F(AppxModelIDTables, ClassIdsCollectInTheListOfEveryVariant) {
  const TStringList ids = Ids({kSpotifyFull, kCalculatorFull});
  SetAppxModelIDData(kAppxModelIDToAXC, ids, u"Windows.Foo");
  EXPECT_TRUE(GLOB_AppxModelIDToAXC->empty());
  SetAppxModelIDData(kAppxModelIDToAXC, ids, u"appx1234abcd");
  // The same id in capitals is not added again: the first spelling stays, and three calls leave
  // two ids.
  SetAppxModelIDData(kAppxModelIDToAXC, ids, u"APPX1234ABCD");
  SetAppxModelIDData(kAppxModelIDToAXC, ids, u"appx5678efgh");
  for (const Text& id : ids)
    for (const Text& variant : GetPackageNameVariants(id)) {
      const auto list = GLOB_AppxModelIDToAXC->find(variant);
      ASSERT_NE(list, GLOB_AppxModelIDToAXC->end()) << TextToUtf8(variant);
      EXPECT_EQ(list->second.Count(), 2) << "duplicates ignoring case are dropped";
    }
  const TStringList family = Ids({kCalculatorFamily});
  // The ids come back as one text with a line end after each, the last one included.
  EXPECT_EQ(GetAppxModelIDData(kAppxModelIDToAXC, family), u"appx1234abcd\r\nappx5678efgh\r\n");
}

}  // namespace

// Microsoft's own packages and the variants of a package name.
#include <gtest/gtest.h>

#include "CalculatorPackageNames.h"
#include "engine/knowledge/packages/MicrosoftPackageName.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"

namespace {

// Checks the recognition of Microsoft's package names and the expansion of one package name, or a
// list of them, into lower-case variant forms. The variant tests share GLOB_AppxPackagesCache,
// which an ask fills, and GLOB_AppxPackagesCache_Builtin, which adds extra forms. There is no
// fixture to reset these between tests, so the startup folder test seeds its entry under a package
// name of its own before asking.
TEST(IsMicrosoftPackageName, PrefixesPublisherIdAndBuiltinNames) {
  EXPECT_TRUE(IsMicrosoftPackageName(kCalculatorFull));
  EXPECT_TRUE(IsMicrosoftPackageName(u"Clipchamp.Clipchamp_yxz26nhyzhsrt"));
  // The name part is foreign, so the publisher id after the underscore has to decide.
  EXPECT_TRUE(IsMicrosoftPackageName(u"Contoso.Notes_8wekyb3d8bbwe"));
  EXPECT_TRUE(IsMicrosoftPackageName(u"MicrosoftWindows.Client.WebExperience_cw5n1h2txyewy"));
  EXPECT_TRUE(IsMicrosoftPackageName(u"windows.immersivecontrolpanel_cw5n1h2txyewy"));
  EXPECT_FALSE(IsMicrosoftPackageName(u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0"));
}

TEST(GetPackageNameVariants, FormsOfAFullPackageNameLongestFirst) {
  const TStringList variants = GetPackageNameVariants(kCalculatorFull);
  for (const char16_t* expected : {u"microsoft.windowscalculator_11.2307.4.0_x64__8wekyb3d8bbwe",
                                   u"microsoft.windowscalculator_11.2307.4.0_neutral_~_8wekyb3d8bbwe",
                                   u"microsoft.windowscalculator__8wekyb3d8bbwe",
                                   u"microsoft.windowscalculator_8wekyb3d8bbwe"})
    EXPECT_GE(variants.IndexOf(expected), 0) << TextToUtf8(expected);
  // Equal neighbours pass: the order is non-increasing, not strictly falling.
  for (int32_t i = 1; i < variants.Count(); ++i) EXPECT_GE(variants[i - 1].size(), variants[i].size());
  for (const Text& v : variants) EXPECT_TRUE(IsLikelyPackageName(v, false)) << TextToUtf8(v);

  Text remembered;
  // The first ask leaves an entry under name and version alone, without architecture or publisher
  // id. The second ask must then give the same list in the same order.
  ASSERT_TRUE(GLOB_AppxPackagesCache->TryGetValue(u"microsoft.windowscalculator_11.2307.4.0", remembered));
  EXPECT_EQ(GetPackageNameVariants(kCalculatorFull).Strings(), variants.Strings());
}

TEST(GetPackageNameVariants, StartupFoldersAddTheirForms) {
  // The stored value ends in a line break that the expected form lacks, so splitting must remove
  // it.
  GLOB_AppxPackagesCache_Builtin->AddValue(u"contoso.notes_2.0.1.0_x64__abcdefghjk123",
                                           u"contoso.notes_2.0.1.0_neutral_split.scale-100_abcdefghjk123\r\n");
  const TStringList variants = GetPackageNameVariants(u"Contoso.Notes_2.0.1.0_x64__abcdefghjk123");
  EXPECT_GE(variants.IndexOf(u"contoso.notes_2.0.1.0_neutral_split.scale-100_abcdefghjk123"), 0);
}

TEST(GetPackageNameVariants, ShortNamesHaveNone) {
  EXPECT_EQ(BuildPackageNameVariants(u"Contoso").Count(), 0);
  EXPECT_EQ(GetPackageNameVariants(u"Contoso").Count(), 0);
}

TEST(GetPackageNameVariantsOfAll, UnionWithoutDuplicates) {
  TStringList names;
  names.Add(kCalculatorFull);
  names.Add(kCalculatorFamily);
  const TStringList all = GetPackageNameVariantsOfAll(names);
  const TStringList one = GetPackageNameVariants(kCalculatorFull);
  EXPECT_GE(all.Count(), one.Count());
  // Starting j at i + 1 compares each pair once and no entry with itself.
  for (int32_t i = 0; i < all.Count(); ++i)
    for (int32_t j = i + 1; j < all.Count(); ++j) EXPECT_NE(CompareListText(all[i], all[j], false), 0);
}

}  // namespace

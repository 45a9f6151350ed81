// Store package names: cleaning, taking apart and comparing.
#include <gtest/gtest.h>

#include "../../foundation/TextCases.h"
#include "CalculatorPackageNames.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/packages/PackageNameComparison.h"
#include "engine/knowledge/packages/PackageNameParts.h"

namespace {

// The limit of five characters applies after trimming, so six characters with only "ab" inside are
// too short. It applies again after the cleaning: "12345678.ab" has eleven characters but leaves
// two.
TEST(CleanPackageName, ShortTextsAreEmpty) {
  EXPECT_EQ(CleanPackageName(u"abcd", false), u"");
  EXPECT_EQ(CleanPackageName(u"  ab  ", true), u"");
  EXPECT_EQ(CleanPackageName(u"12345678.ab", false), u"");  // shrinks below 5 once the code goes
}

// The flag decides about the publisher id behind a version. The "_x64" goes either way, which
// leaves the double underscore in the second result. A name without a version keeps its id even
// with true, and "!App" is cut in both modes.
TEST(CleanPackageName, IdentityPartsGoOnlyWhenAsked) {
  EXPECT_EQ(CleanPackageName(kCalculatorFull, true), u"Microsoft.WindowsCalculator_11.2307.4.0");
  EXPECT_EQ(CleanPackageName(kCalculatorFull, false), u"Microsoft.WindowsCalculator_11.2307.4.0__8wekyb3d8bbwe");
  EXPECT_EQ(CleanPackageName(u"Contoso.Notes_1.2.0.0_neutral_~_abcdefghjk123", true), u"Contoso.Notes_1.2.0.0");
  EXPECT_EQ(CleanPackageName(u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", true), kCalculatorFamily);
  EXPECT_EQ(CleanPackageName(u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", false), kCalculatorFamily);
  EXPECT_EQ(CleanPackageName(u"Contoso.Notes_abcdefghjk123!Notes", true), u"Contoso.Notes_abcdefghjk123");
}

// The lambda fixes the flag, as the helper passes one text only. Bitness goes even inside a word,
// as in "Contosox86Tools". Runs of dots shrink to one but three underscores to two, and hyphens
// push out the dots and underscores between them. Dots that meet once "x64" is gone are joined
// too: four before it and two after it end as one.
TEST(CleanPackageName, BitnessAndPunctuationInsideTheName) {
  ExpectTextCases([](TextView t) { return CleanPackageName(t, false); },
                  {
                      {u"Contoso.Editor.x64", u"Contoso.Editor"},
                      {u"Contoso_64.Editor", u"Contoso.Editor"},
                      {u"Contoso.32.Editor", u"Contoso.Editor"},
                      {u"Contosox86Tools", u"ContosoTools"},
                      {u"Contoso..Editor", u"Contoso.Editor"},
                      {u"Contoso___Editor", u"Contoso__Editor"},
                      {u"Contoso_-Editor", u"Contoso-Editor"},
                      {u"Contoso.arm.Editor", u"Contoso.Editor"},
                      {u"Contoso.Editor---", u"Contoso.Editor"},
                      {u"Contoso.xxm.arm.Editor", u"Contoso.Editor"},
                      {u"Contoso-.-_-Editor", u"Contoso---Editor"},
                      {u"Contoso....x64..Editor", u"Contoso.Editor"},
                  });
}

TEST(CleanPackageName, PublisherCodesInFront) {
  EXPECT_EQ(CleanPackageName(u"12345a.Contoso.Notes", false), u"Contoso.Notes");
  EXPECT_EQ(CleanPackageName(u"1527c705.Contoso", false), u"Contoso");
  EXPECT_EQ(CleanPackageName(u"123456789012.Contoso", false), u"Contoso");
  EXPECT_EQ(CleanPackageName(u"--__..Contoso.App", false), u"Contoso.App");
  // Leading non-letters followed by a dot and a digit are a version: the name stays whole.
  EXPECT_EQ(CleanPackageName(u"20230415x.1.Contoso", false), u"20230415x.1.Contoso");
}

// An empty id means that no id was found, and the rest is then the name unchanged. Three
// characters after the underscore are too few for an id, twelve are enough. The full name loses
// both underscores before its id but keeps "_x64".
TEST(SplitPackagePublisherId, TheThirteenCharacterIdAndShorterOnes) {
  struct Case {
    const char16_t* name;
    const char16_t* id;
    const char16_t* rest;
  };
  const Case cases[] = {
      {kCalculatorFamily, u"8wekyb3d8bbwe", u"Microsoft.WindowsCalculator"},
      {kCalculatorFull, u"8wekyb3d8bbwe", u"Microsoft.WindowsCalculator_11.2307.4.0_x64"},
      {u"Contoso.Notes_abcdefghjk12", u"abcdefghjk12", u"Contoso.Notes"},  // 12 characters
      {u"Contoso.Notes_abc", u"", u"Contoso.Notes_abc"},
      {u"Contoso.Notes", u"", u"Contoso.Notes"},
      {u"Contoso_App_Notes_8wekyb3d8bbwe", u"8wekyb3d8bbwe", u"Contoso_Notes"},  // "_App" goes first
  };
  for (const Case& c : cases) {
    Text id, rest;
    SplitPackagePublisherId(c.name, id, rest);
    EXPECT_EQ(id, c.id) << TextToUtf8(c.name);
    EXPECT_EQ(rest, c.rest) << TextToUtf8(c.name);
  }
}

TEST(PackageNameParts, VendorVersionCodeAndIdBase) {
  Text vendor, product;
  // The middle part "Windows" ends up in neither result.
  SplitPackageVendorProduct(u"Microsoft.Windows.Photos", vendor, product);
  EXPECT_EQ(vendor, u"Microsoft");
  EXPECT_EQ(product, u"Photos");
  SplitPackageVendorProduct(u"ContosoSoftware.Notes", vendor, product);
  EXPECT_EQ(vendor, u"ContosoSoftware");
  EXPECT_EQ(product, u"Notes");
  // The vendor still holds "ContosoSoftware" from the call before, so the empty result shows that
  // it is cleared when none is split off.
  SplitPackageVendorProduct(u"king.com.CandyCrushSaga", vendor, product);
  EXPECT_EQ(vendor, u"");
  EXPECT_EQ(product, u"king.com.CandyCrushSaga");

  Text version, name;
  SplitPackageNameVersion(kCalculatorFull, version, name);
  EXPECT_EQ(version, u"11.2307.4.0");
  EXPECT_EQ(name, u"Microsoft.WindowsCalculator");
  // The version held "11.2307.4.0" until here, so it too must be emptied.
  SplitPackageNameVersion(u"Contoso.Notes_2_x64", version, name);
  EXPECT_EQ(version, u"");  // no dot: not a version, but the name is cut
  EXPECT_EQ(name, u"Contoso.Notes");

  EXPECT_EQ(GetAppxIdBase(u" Contoso.Notes_abcdefghjk123!App "), u"Contoso.Notes_abcdefghjk123");
  // An AppX id is cut at its first dot, while the package name above keeps its dot and loses only
  // the blanks and the part from "!" on.
  EXPECT_EQ(GetAppxIdBase(u"AppXabc123.def_ghi"), u"AppXabc123");

  // The codes of eight and four characters go together with their dot. "king" has no digit and
  // "AB1" only three characters, so both stay.
  EXPECT_EQ(StripPackageCodePrefix(u"4DF9E0F8.Netflix"), u"Netflix");
  EXPECT_EQ(StripPackageCodePrefix(u"a1b2.Notes"), u"Notes");
  EXPECT_EQ(StripPackageCodePrefix(u"king.com.CandyCrushSaga"), u"king.com.CandyCrushSaga");
  EXPECT_EQ(StripPackageCodePrefix(u"AB1.Notes"), u"AB1.Notes");
}

// Version and bitness do not count, and an id or a code in front that only one side has is no
// difference. Ids on both sides must agree without their final digits: "abcdefghjk" matches in
// both, "zyxwvutsrq" does not. A digit that ends the name itself does count, so Notes2 is not
// Notes3. AppX ids are compared to the last character, ignoring case. Two equal texts as short as
// "ab" are still not the same package.
TEST(IsSamePackageName, FormsOfOnePackage) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool same;
  };
  const Case cases[] = {
      {kCalculatorFull, kCalculatorFamily, true},
      {kCalculatorFamily, u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", true},
      {u"4DF9E0F8.Netflix_mcm4njqhnhss8", u"Netflix", true},
      {u"Contoso.Notes_abcdefghjk123", u"Contoso.Notes_abcdefghjk456", true},   // ids agree once trimmed
      {u"Contoso.Notes_abcdefghjk123", u"Contoso.Notes_zyxwvutsrq987", false},  // different publishers
      {u"Contoso_Notes", u"contoso.notes", true},
      {u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h", u"appx9rkaq77s0jzh1tyccadx9ghba15r6t3h", true},
      {u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h", u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3i", false},
      {u"Contoso.Notes", u"Contoso.Paint", false},
      {u"Contoso.Notes2", u"Contoso.Notes3", false},
      {u"ab", u"ab", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSamePackageName(c.a, c.b), c.same) << TextToUtf8(c.a) << " / " << TextToUtf8(c.b);
  // The loose comparison also ignores case and treats dot and underscore alike, but an extra final
  // digit still makes another name.
  EXPECT_TRUE(IsSamePackageNameLoose(u"Contoso.Notes", u"CONTOSO_NOTES"));
  EXPECT_FALSE(IsSamePackageNameLoose(u"Contoso.Notes", u"Contoso.Notes2"));
}

}  // namespace

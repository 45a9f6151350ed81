// Store package names: the name test and the package name of a data item.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <thread>
#include <vector>

#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/containers/FastStringTree.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

struct PackageCase {
  const char16_t* text;
  bool likely;
  bool strictLikely;
};

TEST(IsLikelyPackageName, RealPackageNamesAndLookAlikes) {
  const PackageCase cases[] = {
      {u"Microsoft.WindowsCalculator_8wekyb3d8bbwe", true, true},
      {u"Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe", true, true},
      {u"Microsoft.WindowsCalculator", true, true},  // "Microsoft." at the start
      {u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0", true, false},
      {u"4DF9E0F8.Netflix_mcm4njqhnhss8", true, false},
      {u"king.com.CandyCrushSaga_kgqvnymyfvs32", true, true},
      {u"Clipchamp.Clipchamp_yxz26nhyzhsrt", true, true},
      {u"NcsiUwpApp_8wekyb3d8bbwe", true, true},
      {u"Contoso.Notes_1.2.3.0_x64__abcdefghjk123", true, true},
      {u"Contoso.Notes", false, false},
      {u"htmlfile", false, false},
      {u"Contoso.Notes.dll", false, false},
      {u"Contoso.Notes.exe", false, false},
      {u"Contoso.Notes.txt", false, false},
      {u"Contoso.Notes.html", false, false},
      {u"Microsoft.Windows.Search_cw5n1h2txyewy", false, false},
      {u"amd64_microsoft-windows-contoso_31bf3856ad364e35_10.0.19041.1_none_0123456789abcdef", false, false},
      {u"AppCrash_contoso.exe_1234abcd", false, false},
      {u"ChromeHTML", false, false},
      {u"vcredist_x64", false, false},
      {u"toast-contoso.notifications", false, false},
      {u"1.2.3.4567.89", false, false},
      {u"Contoso.Notes_Contoso.Notes", false, false},
  };
  for (const PackageCase& c : cases) {
    EXPECT_EQ(IsLikelyPackageName(c.text, false), c.likely) << TextToUtf8(c.text);
    EXPECT_EQ(IsLikelyPackageName(c.text, true), c.strictLikely) << "strict " << TextToUtf8(c.text);
  }
}

TEST(IsLikelyPackageName, LengthsBracesAndGuids) {
  EXPECT_FALSE(IsLikelyPackageName(u"Contoso", false));
  EXPECT_FALSE(IsLikelyPackageName(Text(256, u'a'), false));
  EXPECT_FALSE(IsLikelyPackageName(u"{26A24AE4-039D-4CA4-87B4-2F64180421F0}", false));
  EXPECT_FALSE(IsLikelyPackageName(u"26A24AE4-039D-4CA4-87B4-2F64180421F0", false));
  EXPECT_FALSE(IsLikelyPackageName(u"Contoso.Notes_26A24AE4-039D-4CA4-87B4-2F64180421F0", false));
  EXPECT_FALSE(IsLikelyPackageName(u"_Contoso.Notes_abcdefghjk123", false));
  EXPECT_FALSE(IsLikelyPackageName(u"hkey_local_machine\\software", false));
  EXPECT_FALSE(IsLikelyPackageName(u"c:\\windows\\contoso", false));
}

TEST(IsLikelyPackageName, AppxClassIds) {
  const Text base = u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h";  // 36 characters
  EXPECT_TRUE(IsLikelyPackageName(base, false));
  EXPECT_TRUE(IsLikelyPackageName(Text(u"appx") + Text(24, u'a'), false));
  EXPECT_FALSE(IsLikelyPackageName(Text(u"appx") + Text(23, u'a'), false));
  EXPECT_TRUE(IsLikelyPackageName(Text(u"appx") + Text(60, u'b'), false));
  EXPECT_FALSE(IsLikelyPackageName(Text(u"appx") + Text(61, u'b'), false));
  EXPECT_FALSE(IsLikelyPackageName(u"AppX9rkaq77s0jzh1tycc.adx9ghba15r6t3h", false));

  bool isAppxId = false;
  EXPECT_TRUE(IsLikelyPackageNameOrAppxId(base, isAppxId));
  EXPECT_TRUE(isAppxId);
  EXPECT_TRUE(IsLikelyPackageNameOrAppxId(u"Microsoft.WindowsCalculator_8wekyb3d8bbwe", isAppxId));
  EXPECT_FALSE(isAppxId);
}

TEST(IsLikelyPackageName, AnswersAreRememberedStrictAndNonStrictApart) {
  // A planted answer shows which key the test reads.
  const Text name = u"Contoso.Planted_abcdefghjk";
  GLOB_PackageNameCache->Add(u"|26:Contoso.Planted_abcdefghjk", true);
  EXPECT_TRUE(IsLikelyPackageName(name, true));
  EXPECT_TRUE(IsLikelyPackageName(name, false));  // computed: one dot is enough without strict
  GLOB_PackageNameCache->Add(u"26:contoso.planted_abcdefghjk", false);
  EXPECT_FALSE(IsLikelyPackageName(name, false));
  // The cheap rejections come before the cache.
  GLOB_PackageNameCache->Add(u"7:Contoso", true);
  EXPECT_FALSE(IsLikelyPackageName(u"Contoso", false));
}

// Names in a planted registry list, which pass wherever the rules reach the
// lists, also where the character scan would refuse them.
class PackageNameShortcut : public ::testing::Test {
 protected:
  void SetUp() override {
    FSaved = GLOB_RegistryPackageNames;
    GLOB_RegistryPackageNames = &FPlanted;
    GLOB_PackageNameCache->Clear();
  }
  void TearDown() override {
    GLOB_RegistryPackageNames = FSaved;
    GLOB_PackageNameCache->Clear();
  }

 private:
  const Text FListed[4] = {u"zyloquent notes", u"zyloquentnotesapp", u"zyloquent\\notes tool", u"zylo\u00e9quent notes"};
  TFastStringTree FPlanted{TextList(FListed)};
  TFastStringTree* FSaved = nullptr;
};

// The shortcut before the rules answers as the rules do: names with a unit
// the scan refuses or without any separator, listed or not, any case, units
// beyond ASCII, appx ids.
TEST_F(PackageNameShortcut, AgreesWithTheRules) {
  for (const bool strict : {false, true}) {
    EXPECT_TRUE(IsLikelyPackageName(u"Zyloquent Notes", strict));
    EXPECT_TRUE(IsLikelyPackageName(u"ZYLOQUENTNOTESAPP", strict));
    EXPECT_FALSE(IsLikelyPackageName(u"zyloquent notes2", strict));
  }
  std::vector<Text> names = {
      u"zyloquent notes", u"Zyloquent Notes", u"zyloquentnotesapp", u"zyloquent\\notes tool", u"zylo\u00e9quent notes",
      u"zyloquentnotes", u"tmp1887abc", u"accessories", u"microsoft encarta\\profiles.ini", u"cisco packet tracer",
      u"Contoso.Notes_abcdefghjk", u"Contoso~Notes!Appabc", u"NcsiUwpApp_8wekyb3d8bbwe", u"NcsiUwpApp 8wekyb3d8bbwe",
      u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h", u"AppX9rkaq77s0jzh1tycc adx9ghba15r6t3h", u"appxabcdefgh",
      u"contoso\u212Anotes", u"contoso\u00a0notes", u"contoso\u2013notes", u"contoso:notes_abc", u"contoso notes.dll",
      Text(u"contoso\0notes", 13), u"Contoso.Notes_\u00e9tude", u"Micro\u017Fsoft.Notes",
  };
  // Random names over letters, digits, the separators the scan weighs, others
  // it refuses and units beyond ASCII.
  const Text units = u"aAbcdeKkpPxXzZ019._-~! \\:,(\u00e9\u00df\u212A\u0130\u00a0";
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 3000; ++i) {
    Text name = (i % 5 == 0) ? Text(u"appx") : (i % 7 == 0) ? Text(u"Microsoft.") : Text();
    const uint32_t length = 6 + next() % 40;
    for (uint32_t k = 0; k < length; ++k) name += units[next() % units.size()];
    names.push_back(name);
  }
  // A name the first tests turn away is asked no further for either answer.
  for (const Text& name : names)
    for (const bool strict : {false, true}) {
      EXPECT_EQ(IsLikelyPackageName(name, strict), IsLikelyPackageNameByRules(name, strict))
          << TextToUtf8(name) << (strict ? " strict" : "");
      if (!MayBePackageName(name)) {
        EXPECT_FALSE(IsLikelyPackageNameByRules(name, strict)) << TextToUtf8(name) << (strict ? " strict" : "");
      }
    }
}

TEST(ExtractAppxNameFromItem, PackageFoldersAndKeys) {
  struct Case {
    const char16_t* item;
    const char16_t* name;
  };
  const Case cases[] = {
      {u"C:\\Users\\jdoe\\AppData\\Local\\Packages\\SpotifyAB.SpotifyMusic_zpdnekdrzrea0\\LocalState\\prefs",
       u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0"},
      {u"C:\\Program Files\\WindowsApps\\Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe\\CalculatorApp.exe",
       u"Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe"},
      {u"HKEY_CURRENT_USER\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\"
       u"Repository\\Packages\\Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe\\",
       u"Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe"},
      {u"HKEY_CLASSES_ROOT\\AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h\\Shell\\open\\", u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h"},
      {u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", u"Microsoft.WindowsCalculator_8wekyb3d8bbwe"},
      {u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Search\\ : "
       u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App",
       u"Microsoft.WindowsCalculator_8wekyb3d8bbwe"},
      {u"HKEY_CLASSES_ROOT\\CLSID\\{4A6F2D1E-1B2C-4D3E-8F9A-0B1C2D3E4F5A}\\InprocServer32\\", u""},
      {u"HKEY_CLASSES_ROOT\\Installer\\Products\\1234567890ABCDEF1234567890ABCDEF\\", u""},
      {u"HKEY_CLASSES_ROOT\\Installer\\Features\\1234567890ABCDEF1234567890ABCDEF\\", u""},
      {u"C:\\Users\\jdoe\\AppData\\Local\\Packages\\Microsoft.Windows.Search_cw5n1h2txyewy\\LocalState\\a\\", u""},
      {u"{26A24AE4-039D-4CA4-87B4-2F64180421F0}_is1", u""},
      {u"C:\\Program Files\\Contoso\\Notes\\notes.exe", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractAppxNameFromItem(c.item, false), c.name) << TextToUtf8(c.item);
}

// One search answers both tests: each must still get its own first accepted
// candidate, whichever is asked first.
TEST(ExtractAppxNameFromItem, StrictAndLooseAnswersOfOneItem) {
  const Text calculator = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
  const Text spotify = u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0";  // passes the loose test only
  const Text tail = u"\\AppData\\Local\\Packages\\" + calculator + u"\\Storage\\" + spotify + u"\\prefs";
  const Text looseFirst = u"C:\\Users\\jdoe" + tail;
  const Text strictFirst = u"C:\\Users\\jane" + tail;
  EXPECT_EQ(ExtractAppxNameFromItem(looseFirst, false), spotify);
  EXPECT_EQ(ExtractAppxNameFromItem(looseFirst, true), calculator);
  EXPECT_EQ(ExtractAppxNameFromItem(strictFirst, true), calculator);
  EXPECT_EQ(ExtractAppxNameFromItem(strictFirst, false), spotify);
  EXPECT_EQ(ExtractAppxNameFromItemCore(u"c:\\users\\x" + tail, true), calculator);
  EXPECT_EQ(ExtractAppxNameFromItemCore(u"c:\\users\\x" + tail, false), spotify);
  // Only the loose test is asked, for both, where the path names an "appx" element.
  const Text appx = u"HKEY_CLASSES_ROOT\\Extensions\\AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h\\Shell\\";
  EXPECT_EQ(ExtractAppxNameFromItem(appx, true), u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h");
  EXPECT_EQ(ExtractAppxNameFromItem(appx, false), u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h");
}

struct AppxCase {
  Text item;
  Text name;  // the package name the loose test finds in `item`
};

void ExpectAppxNames(std::span<const AppxCase> cases) {
  for (const AppxCase& c : cases) EXPECT_EQ(ExtractAppxNameFromItem(c.item, false), c.name) << TextToUtf8(c.item);
}

// An "appx" word after a backslash wins over one after a space, wherever each stands.
TEST(ExtractAppxNameFromItem, AppxWordAfterBackslashBeforeSpace) {
  const Text spaced = u"AppX1111aaaa2222bbbb3333cccc4444";
  const Text slashed = u"AppX5555dddd6666eeee7777ffff8888";
  const AppxCase cases[] = {
      {u"c:\\contoso\\tools " + spaced + u"\\" + slashed + u"\\x", slashed},
      {u"c:\\contoso\\" + slashed + u"\\tools " + spaced + u"\\x", slashed},
      {u"c:\\contoso\\tools " + spaced + u"\\x", spaced},
      {u"c:\\contoso\\toolsappx\\" + slashed.substr(0, 4), u""},
  };
  ExpectAppxNames(cases);
}

// A text without a backslash is a candidate as a whole, then by the name
// between "@{" and "?ms-" of a resource reference, wherever it stands.
TEST(ExtractAppxNameFromItem, ResourceReferencesWithoutBackslash) {
  const Text calculator = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
  const Text resource = u"?ms-resource://Calculator/Resources/AppName}";
  for (size_t k = 0; k < 18; ++k) {
    const Text lead = Text(k, u'q');
    const AppxCase cases[] = {
        {lead + u"@{" + calculator + resource, calculator},
        {lead + u"@ @{" + calculator + u"?MS-resource://Calculator/Resources/AppName}", calculator},
        {lead + u"@{ " + calculator + u" " + resource, calculator},
        {lead + u"@" + calculator + resource, u""},
        {lead + u"{@" + calculator + resource, u""},
        // Unled, the whole text's letters and digits are the name itself.
        {lead + u"@{" + calculator, k == 0 ? calculator : Text()},
        {lead + u"@{a?ms-" + calculator + resource, u""},
        {lead + u"Contoso Notes Publisher @{", u""},
        {lead + u"Contoso Notes Publisher @", u""},
    };
    ExpectAppxNames(cases);
  }
}

// A candidate ends at its element's first cut: a backslash or blank after a
// place, also "_" or "." after an "appx" word; or at the text's end.
TEST(ExtractAppxNameFromItem, CandidateEndsAtItsFirstCut) {
  const Text calculator = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
  const Text appx = u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h";
  const AppxCase cases[] = {
      {u"C:\\Program Files\\WindowsApps\\" + calculator + u" x\\a.exe", calculator},
      {u"C:\\Program Files\\WindowsApps\\" + calculator + u"\\a b.exe", calculator},
      {u"C:\\Program Files\\WindowsApps\\" + calculator, calculator},
      {u"HKEY_CLASSES_ROOT\\" + appx + u".Shell\\open", appx},
      {u"HKEY_CLASSES_ROOT\\" + appx + u"_x.y\\open", appx},
      {u"HKEY_CLASSES_ROOT\\" + appx, appx},
  };
  ExpectAppxNames(cases);
}

// The places are found eight code units at a time: a place is found wherever it
// stands against those blocks, and at the very end of the text.
TEST(ExtractAppxNameFromItem, PlacesAtEveryOffset) {
  const Text calculator = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
  const Text appx = u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h";
  for (size_t k = 0; k < 18; ++k) {
    const Text lead = u"c:\\" + Text(k, u'q');
    EXPECT_EQ(ExtractAppxNameFromItem(lead + u"\\WindowsApps\\" + calculator + u"\\a.exe", false), calculator) << k;
    EXPECT_EQ(ExtractAppxNameFromItem(lead + u"\\tools " + appx + u"\\b", false), appx) << k;
    EXPECT_EQ(ExtractAppxNameFromItem(lead + u"\\contoso\\windowsapps\\", false), u"") << k;
    EXPECT_EQ(ExtractAppxNameFromItem(lead + u"\\contoso tools\\", false), u"") << k;
  }
}

// A place is ruled in or out by the two units after its backslash or blank
// before it is compared: a unit that folds onto the place's own counts wherever
// it stands, capitals and units beyond ASCII alike, and the places' second and
// third units are told apart.
TEST(ExtractAppxNameFromItem, PlacesByTheirSecondAndThirdUnits) {
  const Text calculator = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
  const Text appx = u"AppX9rkaq77s0jzh1tyccadx9ghba15r6t3h";
  const char16_t dottedI = u'\u0130';  // whether it folds onto "i" is the case table's to say
  const Text ifDotted = FoldLower(dottedI) == u'i' ? calculator : Text();
  const struct {
    Text tail;  // after "c:\contoso"
    Text name;
  } cases[] = {
      {u"\\WINDOWSAPPS\\" + calculator + u"\\a.exe", calculator},
      {u"\\w" + Text(1, dottedI) + u"ndowsapps\\" + calculator + u"\\a.exe", ifDotted},
      {u"\\wndowsapps\\" + calculator + u"\\a.exe", u""},
      {u"\\iwndowsapps\\" + calculator + u"\\a.exe", u""},
      {u"\\PACKAGES\\" + calculator + u"\\LocalState", calculator},
      {u"\\Parkages\\" + calculator + u"\\LocalState", u""},
      {u"\\Search\\ : " + calculator + u"!App", calculator},
      {u"\\Search\\:  " + calculator + u"!App", u""},
      {u"\\tools " + appx + u"\\b", appx},
      {u"\\tools " + appx, appx},
      {u"\\tools apx" + appx, u""},
      {u"\\" + appx, appx},
      {u" \\" + appx.substr(0, 2), u""},
  };
  for (size_t lead = 0; lead < 9; ++lead)
    for (const auto& c : cases) {
      const Text item = u"c:\\contoso" + Text(lead, u'q') + c.tail;
      EXPECT_EQ(ExtractAppxNameFromItem(item, false), c.name) << TextToUtf8(item);
    }
}

// The answers are remembered per thread, a few at a time: a thread's first
// question (the empty text among them) and questions asked again after more
// texts than are remembered get the same answers as the first time.
TEST(ExtractAppxNameFromItem, AnswersAskedAgainAfterOthers) {
  const Text calculator = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
  const Text spotify = u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0";  // passes the loose test only
  const struct {
    Text item;
    Text strict;
    Text loose;
  } cases[] = {
      {u"", u"", u""},
      {u"c:\\program files\\WindowsApps\\" + calculator + u"\\a.exe", calculator, calculator},
      {u"c:\\program files\\contoso\\notes.exe", u"", u""},
      {u"C:\\PROGRAM FILES\\CONTOSO\\NOTES.EXE", u"", u""},
      {u"c:\\users\\x\\appdata\\local\\packages\\" + spotify + u"\\LocalState", u"", spotify},
      {u"hkey_local_machine\\software\\contoso\\notes", u"", u""},
      {u"short", u"", u""},
      {calculator + u"!App", calculator, calculator},
      {u"c:\\contoso\\tools\\packages\\" + spotify + u"\\prefs", u"", spotify},
      {u"c:\\contoso\\tools|packages|" + spotify + u"|prefs", u"", u""},
  };
  std::thread([&] {
    for (int round = 0; round < 3; ++round)
      for (const auto& c : cases) {
        const bool strictFirst = round == 1;
        EXPECT_EQ(ExtractAppxNameFromItem(c.item, strictFirst), strictFirst ? c.strict : c.loose) << TextToUtf8(c.item);
        EXPECT_EQ(ExtractAppxNameFromItem(c.item, !strictFirst), strictFirst ? c.loose : c.strict) << TextToUtf8(c.item);
      }
  }).join();
}

// A text that differs from one without any place only in the case of ASCII
// letters has none either; any other difference is searched afresh, and a
// found name keeps the case of the text asked about.
TEST(ExtractAppxNameFromItem, CaseVariantsOfTextsWithoutPlaces) {
  const Text spotify = u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0";
  const Text kelvin = u"c:\\contoso\\tools\\pac\u212Aages\\" + spotify + u"\\prefs";
  auto search = [](const Text& item) { return ExtractAppxNameFromItemCore(NormalizeItemPath(item), false); };
  const struct {
    Text first;   // searched first: holds no place
    Text second;  // of the same length
    Text name;
  } cases[] = {
      {u"c:\\Contoso\\Tools\\Notes.exe", u"C:\\CONTOSO\\tools\\notes.EXE", u""},
      // '|' and '\\' differ only in the bit that tells ASCII letters' case.
      {u"c:\\contoso\\tools|packages|" + spotify + u"|prefs", u"c:\\contoso\\tools\\packages\\" + spotify + u"\\prefs",
       spotify},
      // Whether the Kelvin sign folds onto "k" is the case table's to say.
      {u"c:\\contoso\\tools\\pacQages\\" + spotify + u"\\prefs", kelvin, search(kelvin)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractAppxNameFromItem(c.first, false), u"") << TextToUtf8(c.first);
    EXPECT_EQ(ExtractAppxNameFromItem(c.second, false), c.name) << TextToUtf8(c.second);
    EXPECT_EQ(ExtractAppxNameFromItem(c.second, false), search(c.second)) << TextToUtf8(c.second);
  }
  const Text upper = u"C:\\Users\\jdoe\\AppData\\Local\\Packages\\" + spotify + u"\\LocalState\\prefs";
  const Text lower = FastLowerCase(upper);
  EXPECT_EQ(ExtractAppxNameFromItem(upper, false), spotify);
  EXPECT_EQ(ExtractAppxNameFromItem(lower, false), FastLowerCase(spotify));
}

// Texts are compared eight code units at a time: a unit that differs in more
// than ASCII case is told apart wherever it stands against those blocks.
TEST(ExtractAppxNameFromItem, CaseVariantsAtEveryOffset) {
  const Text spotify = u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0";
  for (size_t k = 1; k < 18; ++k) {
    const Text lead = u"c:\\" + Text(k, u'q');  // a package folder counts from the fifth unit on
    const struct {
      Text first;  // holds no place
      Text second;
      Text name;
    } cases[] = {
        {lead + u"\\Contoso\\Notes\u00C9.exe", lead + u"\\cONTOSO\\NOTES\u00C9.EXE", u""},
        {lead + u"|packages\\" + spotify + u"\\prefs", lead + u"\\packages\\" + spotify + u"\\prefs", spotify},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(ExtractAppxNameFromItem(c.first, false), u"") << TextToUtf8(c.first);
      EXPECT_EQ(ExtractAppxNameFromItem(c.second, false), c.name) << TextToUtf8(c.second);
    }
  }
}

}  // namespace

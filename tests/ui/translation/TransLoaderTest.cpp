#include "ui/translation/TransLoader.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransKeyToId.h"
#include "ui/translation/TransTranslate.h"

namespace {

class TransLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_TranslationCaches();
    GLOB_TransStringsCache->Clear();
    GLOB_TransHashesCache->Clear();
  }
  void TearDown() override { GLOB_TransStringsCache->Clear(); }
  static TStringList Lines(std::initializer_list<TextView> lines) {
    TStringList list;
    for (TextView l : lines) list.Add(Text(l));
    return list;
  }
  static Text Text_(TextView id) {
    Text text;
    GLOB_TransStringsCache->TryGetValue(id, text);
    return text;
  }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(TransLoaderTest, DecodesStandardBase64AsUtf8) {
  EXPECT_EQ(Init_Translation_DecodeBase64("W0VuZ2xpc2hdDQo="), u"[English]\r\n");
  EXPECT_EQ(Init_Translation_DecodeBase64("w6k="), u"\u00e9");
  EXPECT_EQ(Init_Translation_DecodeBase64("YWI="), u"ab");
  EXPECT_EQ(Init_Translation_DecodeBase64("YWJj"), u"abc");
  EXPECT_EQ(Init_Translation_DecodeBase64(""), u"");
  // Any error gives the empty text: bad length, a character outside the alphabet,
  // padding inside the text, bytes that are not UTF-8.
  for (std::string_view bad : {"YWJ", "YW=j", "YW!j", "YQ==YWJj", "/w==", "YWJj\r\n"})
    EXPECT_EQ(Init_Translation_DecodeBase64(bad), u"") << bad;
}

TEST_F(TransLoaderTest, TheLoadedTextsAreEveryTextOfTheLoadedLanguage) {
  EXPECT_EQ(Trans_LoadedTexts(), u"");
  Init_Translation_ParseSection(Lines({u"[Czech]", u"AAAAAAAAAAAA=Zavřít", u"BBBBBBBBBBBB=Odinstalovat"}), u"[Czech]");
  const Text texts = Trans_LoadedTexts();
  EXPECT_NE(texts.find(u"Zavřít\n"), Text::npos);
  EXPECT_NE(texts.find(u"Odinstalovat\n"), Text::npos);
  EXPECT_EQ(texts.size(), Text(u"Zavřít\nOdinstalovat\n").size());
}

TEST_F(TransLoaderTest, ParsesOneSectionWhereTheFirstIdWins) {
  const TStringList lines = Lines({u"[Other]", u"AAAAAAAAAAAA=other", u"  [german]  ", u"AAAAAAAAAAAA=erste",
                                   u"no equals sign", u"BBBBBBBBBBBB= a=b ", u"aaaaaaaaaaaa=zweite", u"", u"CCCCCCCCCCCC=after"});
  Init_Translation_ParseSection(lines, u"[German]");
  EXPECT_EQ(GLOB_TransStringsCache->Count(), 2);
  EXPECT_EQ(Text_(u"AAAAAAAAAAAA"), u"erste");
  EXPECT_EQ(Text_(u"BBBBBBBBBBBB"), u" a=b ");
  EXPECT_FALSE(GLOB_TransStringsCache->Exists(u"CCCCCCCCCCCC"));

  GLOB_TransStringsCache->Clear();
  Init_Translation_ParseSection(Lines({u"[German]", u"AAAAAAAAAAAA=x", u"[Next]", u"BBBBBBBBBBBB=y"}), u"[German]");
  EXPECT_EQ(GLOB_TransStringsCache->Count(), 1);
  GLOB_TransStringsCache->Clear();
  Init_Translation_ParseSection(Lines({u"AAAAAAAAAAAA=x"}), u"[German]");
  EXPECT_EQ(GLOB_TransStringsCache->Count(), 0);
}

TEST_F(TransLoaderTest, LoadsABuiltinLanguageOnceAndAnUnknownOneNot) {
  TTranslationLoader loader;
  int loaded = 0;
  loader.OnLanguageLoaded = [&] { ++loaded; };

  loader.Init_Translation_FromInternal(u"English");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(loader.FCurrentTranslation(), u"English");
  // The English section's texts win over the caller's.
  EXPECT_EQ(Trans_Translate(u"Something else", u"x.settings-restart"), u"Please restart the program to apply the changes.");
  EXPECT_EQ(Trans_TranslateOne(u"?", u"uninstaller.check-version-x", u"2.1"),
            u"Version 2.1 - Click here to check what is the latest version");

  // The same name again changes nothing, not even the screen.
  GLOB_TransStringsCache->AddValue(u"zzzzzzzzzzzz", u"kept");
  loader.Init_Translation_FromInternal(u"English");
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(GLOB_TransStringsCache->Exists(u"zzzzzzzzzzzz"));

  // An unknown language empties the texts and leaves the screen alone.
  loader.Init_Translation_FromInternal(u"Klingon");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(GLOB_TransStringsCache->Count(), 0);
  EXPECT_EQ(Trans_Translate(u"Close", u"uninstaller.btn-close"), u"Close");
}

TEST_F(TransLoaderTest, HeadersAreFoundIgnoringCase) {
  TTranslationLoader loader;
  loader.Init_Translation_FromInternal(u"ENGLISH");
  EXPECT_EQ(Trans_Translate(u"x", u"misc.mb"), u"MB");
  EXPECT_GT(GLOB_TransStringsCache->Count(), 100);
}

class TransExternalTest : public TransLoaderTest {
 protected:
  static constexpr TextView kDir = u"C:\\Program Files (x86)\\kx27 Tunerforge\\";
  void SetUp() override {
    TransLoaderTest::SetUp();
    FMachine.fs.AddFile(Text(kDir) + u"kx27tf.exe", "");
    FMachine.fs.AddFile(Text(kDir) + u"Translations\\English.txt", "");
  }
  // A custom file of `lines` lines whose section gives "mb" the text "Mo".
  void AddCustom(TextView name, int lines) {
    std::string content = "[Custom_Strings_Uninstaller]\r\n2vNsCaPC2vNP=Mo\r\n";
    for (int i = 2; i < lines; ++i) content += "filler=" + std::to_string(i) + "\r\n";
    FMachine.fs.AddFile(Text(kDir) + u"Translations\\" + Text(name), content);
  }
  void Choose(std::string_view file) {
    FMachine.fs.AddFile(Text(kDir) + u"Settings\\Translation.dat", "[Settings]\r\nFile=" + std::string(file) + "\r\n");
  }
};

TEST_F(TransExternalTest, UsesTheChosenFileOnlyAboveOneHundredLines) {
  struct Case {
    int lines;
    bool loaded;
  } cases[] = {{100, false}, {101, true}};
  for (const Case& c : cases) {
    GLOB_TransStringsCache->Clear();
    AddCustom(u"German.txt", c.lines);
    Choose("German.txt");
    TTranslationLoader().Init_Translation_FromExternal(kDir);
    EXPECT_EQ(Trans_Translate(u"MB", u"misc.mb"), c.loaded ? u"Mo" : u"MB") << c.lines;
  }
}

TEST_F(TransExternalTest, FallsBackToEnglishTxtAndStopsWithoutItsFiles) {
  AddCustom(u"English.txt", 150);
  Choose("Missing.txt");
  TTranslationLoader loader;
  loader.Init_Translation_FromExternal(kDir);
  EXPECT_EQ(Trans_Translate(u"MB", u"misc.mb"), u"Mo");

  // Without "Settings\Translation.dat" nothing is touched: the texts stay.
  FMachine.fs.Remove(Text(kDir) + u"Settings\\Translation.dat");
  GLOB_TransStringsCache->AddValue(u"keptkeptkept", u"kept");
  loader.Init_Translation_FromExternal(kDir);
  EXPECT_TRUE(GLOB_TransStringsCache->Exists(u"keptkeptkept"));
  loader.Init_Translation_FromExternal(u"");
  EXPECT_TRUE(GLOB_TransStringsCache->Exists(u"keptkeptkept"));
}

}  // namespace

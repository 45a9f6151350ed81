#include "ui/translation/TransTranslate.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransKeyToId.h"

namespace {

class TransTranslateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_TranslationCaches();
    GLOB_TransStringsCache->Clear();
    GLOB_TransHashesCache->Clear();
  }
  void TearDown() override { GLOB_TransStringsCache->Clear(); }
  void Load(TextView keyPart, TextView text) { GLOB_TransStringsCache->AddValue(Trans_KeyToId(keyPart), text); }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(TransTranslateTest, KeysShareATextWhateverTheirPrefixAndCase) {
  Load(u"mb", u"Mo");
  for (TextView key : {u"misc.mb", u"Misc.MB", u"columns.mB", u"x.mb"}) EXPECT_EQ(Trans_Translate(u"MB", key), u"Mo") << TextToUtf8(key);
  // Only the part after the first dot counts: "a.b.mb" looks up "b.mb".
  EXPECT_EQ(Trans_Translate(u"MB", u"a.b.mb"), u"MB");
  // A key without a dot keeps the English text, even when its text is loaded.
  EXPECT_EQ(Trans_Translate(u"MB", u"mb"), u"MB");
}

TEST_F(TransTranslateTest, MissingIdsKeepTheCallersEnglishWithItsArguments) {
  const Text args[] = {u"2.1", u"3.0"};
  EXPECT_EQ(Trans_Translate(u"Version: {1} - Latest version is: {2}", u"Uninstaller.new-version-yes", args),
            u"Version: 2.1 - Latest version is: 3.0");
}

TEST_F(TransTranslateTest, ArgumentsAreSubstitutedInOnePassOverTheTemplate) {
  struct Case {
    TextView english;
    std::vector<Text> args;
    bool quote;
    int32_t highIndex;
    TextView expected;
  } cases[] = {
      {u"{1} and {1}", {u"x"}, false, -1, u"X and x"},
      // An argument's own placeholders and line-break marks are text: a program
      // name that anyone can set must not pull in the other arguments.
      {u"A {1} {2}", {u"{2}", u"b"}, false, -1, u"A {2} b"},
      {u"A {1} {2}", {u"a", u"{1}"}, false, -1, u"A a {1}"},
      {u"{2}: {1}", {u"x{2}<br>y", u"Setup"}, false, -1, u"Setup: x{2}<br>y"},
      {u"A {1}<br>{2}", {u"{2}{1}", u"b"}, true, -1, u"A \"{2}{1}\"\r\n\"b\""},
      {u"{1}{1}{12}", {u"a"}, false, -1, u"Aa{12}"},
      {u"A {1} {3}", {u"a"}, false, -1, u"A a {3}"},
      {u"Open \"{1}\"?", {u"{1}"}, false, -1, u"Open \"{1}\"?"},
      {u"A {1}, {2}", {u"a", u"b"}, true, -1, u"A \"a\", \"b\""},
      {u"A {1}, {2}", {u"a", u"b"}, false, 0, u"A a, {2}"},
      {u"A {1}", {u"$1 \\0 %s"}, false, -1, u"A $1 \\0 %s"},
      // Placeholders are exact: "{ 1}" and "{01}" are other texts.
      {u"A { 1} {01}", {u"a"}, false, -1, u"A { 1} {01}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Trans_Translate(c.english, u"t.none", c.args, c.quote, c.highIndex), c.expected) << TextToUtf8(c.english);
}

TEST_F(TransTranslateTest, LineBreaksAndCapitalisation) {
  struct Case {
    TextView english;
    TextView expected;
  } cases[] = {
      {u"a<br>b", u"A\r\nb"},
      {u"One<BR>Two<Br>three", u"One\r\nTwo\r\nthree"},
      {u"ok", u"Ok"},
      {u"2.1", u"2.1"},
      {u"\u00e9t\u00e9", u"\u00c9t\u00e9"},
      {u"iPhone", u"iPhone"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Trans_Translate(c.english, u"t.none"), c.expected) << TextToUtf8(c.english);
}

TEST_F(TransTranslateTest, TranslateOneTakesOneArgumentOrNone) {
  EXPECT_EQ(Trans_TranslateOne(u"Only show: {1}", u"uninstaller.menu-show-only-x", u"Portable"), u"Only show: Portable");
  EXPECT_EQ(Trans_TranslateOne(u"Only show: {1}", u"uninstaller.menu-show-only-x", u""), u"Only show: {1}");
  Load(u"menu-show-only-x", u"Nur anzeigen: {1}");
  EXPECT_EQ(Trans_TranslateOne(u"Only show: {1}", u"uninstaller.menu-show-only-x", u"a \"b\""), u"Nur anzeigen: a \"b\"");
}

}  // namespace

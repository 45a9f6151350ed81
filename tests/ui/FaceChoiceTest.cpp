// The face choice by the letters a language's texts use.
#include "ui/window/text/FaceChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(FaceChoice, LettersAreTheScriptLettersOfTheTextEachOnceInCodeOrder) {
  // ASCII, punctuation and symbols ("…", "→", "×") are left out.
  EXPECT_EQ(ui::LettersToDraw(u"Odinstalovat … → × čeština Čeština"), u"Ččš");
  EXPECT_EQ(ui::LettersToDraw(u"Close (12) ..."), u"");
  EXPECT_EQ(ui::LettersToDraw(u"日本語 ソフト"), u"ソトフ日本語");
}

TEST(FaceChoice, TheScriptTheLatinFacesLackDecidesTheFaces) {
  struct Case {
    const char16_t* Text;
    const char16_t* First;
    const char16_t* Last;
  } cases[] = {
      {u"Čeština řž ů", u"Segoe UI", u"DejaVu Sans"},
      {u"Ελληνικά", u"Segoe UI", u"DejaVu Sans"},
      {u"український", u"Segoe UI", u"DejaVu Sans"},
      {u"Tiếng Việt", u"Segoe UI", u"DejaVu Sans"},
      {u"हिन्दी", u"Nirmala UI", u"Noto Sans Devanagari"},
      {u"ภาษาไทย", u"Leelawadee UI", u"Noto Sans Thai"},
      {u"한국어", u"Malgun Gothic", u"Noto Sans CJK KR"},
      // Han with kana is Japanese; Han alone Chinese.
      {u"日本語 ソフト", u"Yu Gothic UI", u"Noto Sans CJK JP"},
      {u"简体中文", u"Microsoft YaHei UI", u"Noto Sans CJK TC"},
      // Mixed with Latin, the other script decides.
      {u"Čeština 中文", u"Microsoft YaHei UI", u"Noto Sans CJK TC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.Text));
    const std::vector<Text> faces = ui::FacesForLetters(ui::LettersToDraw(c.Text));
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front(), c.First);
    EXPECT_EQ(faces.back(), c.Last);
  }
}

int g_told = 0;

TEST(FaceChoice, TheListenerHearsOnlyAChangeOfLetters) {
  const Text before = ui::InterfaceLetters();
  const ui::InterfaceLettersListener previous = ui::SetInterfaceLettersListener([] { ++g_told; });
  g_told = 0;
  ui::SetInterfaceLetters(u"čř");
  ui::SetInterfaceLetters(u"čř");
  EXPECT_EQ(g_told, 1);
  EXPECT_EQ(ui::InterfaceLetters(), u"čř");
  ui::SetInterfaceLetters(before);
  EXPECT_EQ(g_told, 2);
  ui::SetInterfaceLettersListener(previous);
}

}  // namespace

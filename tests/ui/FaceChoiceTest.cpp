// The face choice by the letters a language's texts use.
#include "ui/window/text/FaceChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "ui/window/widgets/ListBox.h"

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

// A machine with a Latin system face and the free faces of a Linux desktop,
// each having the letters of its ranges.
class FakeFonts : public ui::FontCatalogue {
 public:
  Text SystemFace() override { return u"Tahoma"; }
  bool Installed(const Text& face) override { return FFaces.count(face) > 0; }
  bool HasLetters(const Text& face, const Text& letters) override {
    const auto found = FFaces.find(face);
    return found != FFaces.end() && std::all_of(letters.begin(), letters.end(), found->second);
  }

 private:
  static bool Latin(char16_t c) { return c < 0x0900; }
  std::map<Text, std::function<bool(char16_t)>> FFaces{
      {u"Tahoma", Latin},
      {u"Noto Sans Devanagari", [](char16_t c) { return c >= 0x0900 && c <= 0x097F; }},
      {u"Noto Sans Thai", [](char16_t c) { return c >= 0x0E00 && c <= 0x0E7F; }},
      // The Japanese face lacks a Chinese simplified letter; the Korean face has Hangul only.
      {u"Noto Sans CJK JP", [](char16_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c != u'简'); }},
      {u"Noto Sans CJK KR", [](char16_t c) { return c >= 0xAC00 && c <= 0xD7AF; }},
      {u"Noto Sans CJK SC", [](char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }},
  };
};

TEST(FaceChoice, EachRowOfAListIsDrawnInAFaceThatHasItsLetters) {
  FakeFonts fonts;
  ui::FontCatalogue* previous = ui::SetFontCatalogue(&fonts);
  ui::ListBox list(nullptr);
  struct Row {
    const char16_t* Text;
    const char16_t* Face;
  } rows[] = {
      // A face that is not installed gives way to the system's face, which has Latin, Greek and Cyrillic.
      {u"English - English", u"Tahoma"},
      {u"Czech - Čeština", u"Tahoma"},
      {u"Greek - Ελληνικά", u"Tahoma"},
      {u"Hindi - हिन्दी", u"Noto Sans Devanagari"},
      {u"Thai - ไทย", u"Noto Sans Thai"},
      // Han without kana takes the Chinese faces; the Japanese face lacks a simplified letter.
      {u"Japanese - 日本語", u"Noto Sans CJK SC"},
      {u"Japanese - ソフト", u"Noto Sans CJK JP"},
      {u"Korean - 한국어", u"Noto Sans CJK KR"},
      // The first Chinese face lacks a letter; the next has them all.
      {u"Chinese Simplified - 简体中文", u"Noto Sans CJK SC"},
      // No face has the row's letters: the system's face and its links.
      {u"Korean - \u1100\u1161", u"Tahoma"},
  };
  for (const Row& row : rows) list.AddItem(row.Text);
  for (int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.ItemFace(i), rows[i].Face) << TextToUtf8(list.Item(i));

  // The face the list asks for draws the rows whose letters it has.
  ui::Font font = list.GetFont();
  font.Name = u"Noto Sans Thai";
  list.SetFont(font);
  EXPECT_EQ(list.ItemFace(4), u"Noto Sans Thai");
  EXPECT_EQ(list.ItemFace(3), u"Noto Sans Devanagari");
  EXPECT_EQ(list.ItemFace(0), u"Noto Sans Thai");
  ui::SetFontCatalogue(previous);

  // Without a catalogue every row keeps the list's face.
  EXPECT_EQ(list.ItemFace(3), u"Noto Sans Thai");
}

}  // namespace

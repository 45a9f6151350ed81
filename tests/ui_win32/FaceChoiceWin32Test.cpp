// The face each built-in language is drawn in, chosen among the display's
// real fonts: it has a glyph of its own for every letter of the language's
// texts, wherever some installed face has them all. So has each row of the
// language list, whatever the interface's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Win32WindowLayerFixture.h"
#include "platform/fake/FakeMachine.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransLanguageNames.h"
#include "ui/translation/TransLoader.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/text/FaceChoice.h"
#include "ui/window/widgets/ListBox.h"
#include "ui/window/win32/Win32Gdi.h"

namespace {

bool HasEveryLetter(const Text& face, const Text& letters) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  std::vector<WORD> glyphs(letters.size());
  GetGlyphIndicesW(screen, ui::win32::Wide(letters), static_cast<int>(letters.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return std::none_of(glyphs.begin(), glyphs.end(), [](WORD g) { return g == 0xFFFF; });
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(const Text& face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), query.lfFaceName);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

TEST(FaceChoiceWin32, EveryLanguageIsDrawnInAFaceWithAllItsLetters) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope{machine};
  Init_TranslationCaches();
  const Text before = ui::InterfaceLetters();
  TTranslationLoader loader;
  int32_t checked = 0;
  for (const TTransLanguageName& language : Trans_LanguageNames) {
    SCOPED_TRACE(TextToUtf8(language.EnglishName));
    loader.Init_Translation_FromInternal(Trans_SavedLanguageName(language.EnglishName));
    const Text letters = ui::LettersToDraw(Trans_LoadedTexts());
    const std::vector<Text> faces = ui::FacesForLetters(letters);
    // A machine without any face for the script can only fall back on the system's links.
    if (std::none_of(faces.begin(), faces.end(),
                     [&](const Text& face) { return Installed(face) && HasEveryLetter(face, letters); })) {
      continue;
    }
    ui::SetInterfaceLetters(letters);
    const Text face = ui::win32::InstalledFace(u"Segoe UI");
    EXPECT_TRUE(HasEveryLetter(face, letters)) << TextToUtf8(face);
    ++checked;
  }
  ui::SetInterfaceLetters(before);
  GTEST_LOG_(INFO) << checked << " of " << TransLanguageCount << " languages have a face with all their letters here";
  EXPECT_GT(checked, 0);
}

// The pixels of `area` that differ from the ground `ground`, cut to their bounds.
std::vector<std::vector<bool>> Ink(ui::Canvas& canvas, const RECT& area, TColor ground) {
  int left = area.right, top = area.bottom, right = -1, bottom = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (canvas.Pixel({x, y}) == ground) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  std::vector<std::vector<bool>> ink;
  for (int y = top; y <= bottom; ++y) {
    ink.emplace_back();
    for (int x = left; x <= right; ++x) ink.back().push_back(canvas.Pixel({x, y}) != ground);
  }
  return ink;
}

// In a Latin interface, the language list draws each language's own name
// whole: each row in a face that has its letters (under Wine the list's
// font draws boxes for them, as Wine does not draw from linked fonts).
TEST_F(Win32WindowLayer, TheLanguageListDrawsEachLanguagesNameInAFaceWithItsLetters) {
  const Text before = ui::InterfaceLetters();
  ui::SetInterfaceLetters(u"");
  auto* list = new ui::ListBox(form);
  list->SetBounds(10, 10, 400, 60);
  list->SetParent(form);
  list->SetColor(ui::clWhite);
  ui::Font font = list->GetFont();
  font.Color = ui::clBlack;
  list->SetFont(font);
  int32_t checked = 0;
  for (const TTransLanguageName& language : Trans_LanguageNames) {
    const Text english(language.EnglishName);
    if (english != u"Hindi" && english != u"Thai" && english != u"Chinese Simplified" && english != u"Japanese" &&
        english != u"Korean")
      continue;
    SCOPED_TRACE(TextToUtf8(english));
    const Text row = english + u" - " + Text(language.NativeName);
    const Text letters = ui::LettersToDraw(row);
    const std::vector<Text> faces = ui::FacesForLetters(letters);
    if (std::none_of(faces.begin(), faces.end(),
                     [&](const Text& face) { return Installed(face) && HasEveryLetter(face, letters); })) {
      continue;
    }
    list->SetItems({row});
    const Text face = list->ItemFace(0);
    EXPECT_TRUE(HasEveryLetter(face, letters)) << TextToUtf8(face);
    // The row as the list draws it is the row's text drawn in that face.
    auto shot = Snapshot(*list);
    RECT item{};
    SendMessageW(ui::win32::Win32ControlView::HandleOf(*list), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    ui::win32::Win32Canvas expected(list->Width(), list->Height());
    RECT all{0, 0, list->Width(), list->Height()};
    FillRect(expected.DC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ui::Font rowFont = list->GetFont();
    rowFont.Name = face;
    HGDIOBJ old = SelectObject(expected.DC(), ui::win32::FontHandleInFace(rowFont));
    SetBkMode(expected.DC(), TRANSPARENT);
    SetTextColor(expected.DC(), RGB(0, 0, 0));
    DrawTextW(expected.DC(), ui::win32::Wide(row), static_cast<int>(row.size()), &all, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(expected.DC(), old);
    const std::vector<std::vector<bool>> drawn = Ink(*shot, item, ui::clWhite);
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == Ink(expected, all, ui::clWhite));
    ++checked;
  }
  delete list;
  ui::SetInterfaceLetters(before);
  GTEST_LOG_(INFO) << checked << " of 5 language names have a face with all their letters here";
  EXPECT_GT(checked, 0);
}

}  // namespace

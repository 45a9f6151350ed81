// The face each built-in language is drawn in, chosen among the display's
// real fonts: it has a glyph of its own for every letter of the language's
// texts, wherever some installed face has them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/fake/FakeMachine.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransLanguageNames.h"
#include "ui/translation/TransLoader.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/text/FaceChoice.h"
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

}  // namespace

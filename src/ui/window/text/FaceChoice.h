#pragma once
// Which font face draws a text: the letters it uses decide the scripts, the
// scripts the faces to try; the first installed face that has every letter
// draws it, and when none has, the system's message font and the faces it
// links to. The interface's language chooses the face of every control;
// rows whose letters that face lacks (a list of languages, each named in
// its own) choose their own. The platform's catalogue of fonts answers what
// is installed. User-interface thread only.
#include <vector>

#include "foundation/text/Text.h"

namespace ui {

// The letters of `text` that a face may lack, each once, in code order:
// those of Latin beyond ASCII, Greek, Cyrillic, Devanagari, Thai, Hangul,
// kana and Han. ASCII, punctuation and symbols are left out, so that a
// stray sign cannot rule out every face.
Text LettersToDraw(TextView text);

// The faces to try for `letters` (as LettersToDraw gives them), best first:
// Windows' own interface faces, then the free faces a Linux desktop brings
// (under Wine). The script that Latin interface faces lack decides; Latin,
// Greek and Cyrillic alone keep the Latin interface faces.
std::vector<Text> FacesForLetters(TextView letters);

// The letters the interface's texts use now (LettersToDraw of the loaded
// language's texts); empty until a language sets them.
const Text& InterfaceLetters();
// Sets them; when they change, the listener makes drawn and platform
// controls take the faces they now need.
void SetInterfaceLetters(TextView letters);

using InterfaceLettersListener = void (*)();
// Installs `listener` (nullptr: none) and answers the previous one; the running window layer installs one.
InterfaceLettersListener SetInterfaceLettersListener(InterfaceLettersListener listener);

// What the platform knows of its fonts.
class FontCatalogue {
 public:
  virtual ~FontCatalogue() = default;
  // The face of the system's messages; its links reach the other scripts.
  virtual Text SystemFace() = 0;
  virtual bool Installed(const Text& face) = 0;
  // Whether `face` has a glyph of its own for every one of `letters`; the
  // faces the system links to it do not count, as not every system draws
  // from them.
  virtual bool HasLetters(const Text& face, const Text& letters) = 0;
};

// The face that draws `letters` (as LettersToDraw gives them) for a control
// that asks for `face`: `face` when installed, else the system's face; when
// that lacks a letter, the first that has them all of the system's face and
// the installed faces FacesForLetters names; none: the first answer.
Text ChooseFace(const Text& face, const Text& letters, FontCatalogue& fonts);

// The catalogue of the running window layer, or nullptr (native tests: every
// text keeps the face its control asks for).
FontCatalogue* CurrentFontCatalogue();
// Installs `fonts` (not owned; nullptr: none) and answers the previous one.
FontCatalogue* SetFontCatalogue(FontCatalogue* fonts);

}  // namespace ui

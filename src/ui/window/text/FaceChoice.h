#pragma once
// Which font face draws the interface's language: the letters its texts use
// decide the scripts, the scripts the faces to try. The window layer's
// platform half tries them in order and keeps the first that is installed
// and has every letter; when none has, the system's message font and the
// faces it links to draw the text. User-interface thread only.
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

}  // namespace ui

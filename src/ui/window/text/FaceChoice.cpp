/*
 * Picks a font face that can draw a text's letters. LettersToDraw reduces a text to its distinct
 * letters outside ASCII, FacesForLetters lists faces for their script, and ChooseFace tries those
 * against the catalogue it is given. The interface letters, their listener and the current
 * catalogue are plain globals without a lock.
 */
#include "ui/window/text/FaceChoice.h"

#include <algorithm>

namespace ui {

namespace {

// None must stay last: its value is the size of the array in FacesForLetters.
enum class Script { Latin, Devanagari, Thai, Hangul, Kana, Han, None };

Script ScriptOf(char16_t c) {
  // The two exceptions are the multiplication and division signs, which sit among the accented
  // letters.
  if (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) return Script::Latin;
  if (c >= 0x1E00 && c <= 0x1EFF) return Script::Latin;        // Vietnamese and other extended Latin
  if (c >= 0x0370 && c <= 0x04FF) return Script::Latin;        // Greek and Cyrillic: the Latin faces have them
  if (c >= 0x0900 && c <= 0x097F) return Script::Devanagari;
  if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
  if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) return Script::Hangul;
  if (c >= 0x3040 && c <= 0x30FF) return Script::Kana;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return Script::Han;
  // ASCII ends here, and so do surrogate halves, so characters outside the basic plane do not
  // count.
  return Script::None;
}

Text g_letters;
InterfaceLettersListener g_listener = nullptr;
FontCatalogue* g_fonts = nullptr;

}  // namespace

Text LettersToDraw(TextView text) {
  Text letters;
  for (char16_t c : text)
    if (ScriptOf(c) != Script::None) letters += c;
  // Sorting brings duplicates together for unique and gives equal sets equal text, whatever their
  // order in the source.
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  return letters;
}

// The first script that matches decides alone: Hangul with Thai gets the Korean list. Latin
// letters, or none, get the last one.
std::vector<Text> FacesForLetters(TextView letters) {
  bool has[static_cast<int>(Script::None)] = {};
  for (char16_t c : letters)
    if (const Script s = ScriptOf(c); s != Script::None) has[static_cast<int>(s)] = true;
  auto any = [&has](Script s) { return has[static_cast<int>(s)]; };
  // Kana makes Han Japanese; Chinese faces come after, as they lack kana.
  if (any(Script::Kana)) return {u"Yu Gothic UI", u"Meiryo UI", u"MS UI Gothic", u"Noto Sans CJK JP"};
  if (any(Script::Hangul)) return {u"Malgun Gothic", u"Gulim", u"Noto Sans CJK KR"};
  if (any(Script::Han)) {
    return {u"Microsoft YaHei UI", u"Microsoft JhengHei UI", u"SimSun", u"PMingLiU", u"Noto Sans CJK SC",
            u"Noto Sans CJK TC"};
  }
  if (any(Script::Devanagari)) return {u"Nirmala UI", u"Mangal", u"Noto Sans Devanagari UI", u"Noto Sans Devanagari"};
  if (any(Script::Thai)) return {u"Leelawadee UI", u"Tahoma", u"Noto Sans Thai UI", u"Noto Sans Thai"};
  return {u"Segoe UI", u"Tahoma", u"Microsoft Sans Serif", u"Arial", u"Noto Sans", u"DejaVu Sans"};
}

Text ChooseFace(const Text& face, const Text& letters, FontCatalogue& fonts) {
  const Text system = fonts.SystemFace();
  // Groups as (installed or no system face) ? face : system, so a face that is not installed is
  // kept when there is nothing to replace it.
  const Text first = fonts.Installed(face) || system.empty() ? face : system;
  if (letters.empty() || fonts.HasLetters(first, letters)) return first;
  // The system's face first: it carries the system's links to other scripts.
  std::vector<Text> candidates{system};
  for (Text& candidate : FacesForLetters(letters))
    if (fonts.Installed(candidate)) candidates.push_back(std::move(candidate));
  for (const Text& candidate : candidates)
    if (!candidate.empty() && fonts.HasLetters(candidate, letters)) return candidate;
  // No candidate has the letters, so the first choice stands.
  return first;
}

FontCatalogue* CurrentFontCatalogue() { return g_fonts; }

FontCatalogue* SetFontCatalogue(FontCatalogue* fonts) {
  FontCatalogue* const previous = g_fonts;
  g_fonts = fonts;
  return previous;
}

const Text& InterfaceLetters() { return g_letters; }

void SetInterfaceLetters(TextView letters) {
  // Compared as text, so the same letters in another order count as a change and call the
  // listener.
  if (letters == g_letters) return;
  g_letters = Text(letters);
  if (g_listener != nullptr) g_listener();
}

InterfaceLettersListener SetInterfaceLettersListener(InterfaceLettersListener listener) {
  const InterfaceLettersListener previous = g_listener;
  g_listener = listener;
  return previous;
}

}  // namespace ui

/*
 * Picks a row's face from the row's own letters; an index outside the list counts as empty text.
 */
#include "ui/window/widgets/ListBox.h"

#include "ui/window/text/FaceChoice.h"

namespace ui {

Text ListBox::ItemFace(int32_t index) const {
  FontCatalogue* fonts = CurrentFontCatalogue();
  if (fonts == nullptr) return GetFont().Name;
  return ChooseFace(GetFont().Name, LettersToDraw(Item(index)), *fonts);
}

}  // namespace ui

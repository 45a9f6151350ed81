#pragma once
// A one-line edit box with a cue banner: the grey TextHint shown while the box
// is empty. User-interface thread only.
#include "ui/window/widgets/CustomEdit.h"

namespace ui {

class Edit : public CustomEdit {
 public:
  explicit Edit(Component* owner) : CustomEdit(owner) {}

  const Text& TextHint() const { return FTextHint; }
  void SetTextHint(TextView value);

 private:
  Text FTextHint;
};

}  // namespace ui

/*
 * Stores the hint and reports it through OptionsChanged only when it differs.
 */
#include "ui/window/widgets/Edit.h"

namespace ui {

void Edit::SetTextHint(TextView value) {
  if (value == FTextHint) return;
  FTextHint = Text(value);
  OptionsChanged();
}

}  // namespace ui

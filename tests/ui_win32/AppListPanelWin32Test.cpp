// App list rows on a (virtual) display: rounded cards in the list's light
// and dark colours, each look painted through GDI+.
#include <gtest/gtest.h>

#include "Win32WindowLayerFixture.h"
#include "ui/controls/AppListPanel.h"

namespace {

using uitest::ExpectPixels;
using uitest::Win32WindowLayer;

// One row per scheme is given all its colours up front and then only switched between states, so
// each snapshot shows what SetState alone changes.
TEST_F(Win32WindowLayer, AppListRowsPaintRoundedCardsInBothSchemes) {
  struct Look {
    TAppListPanelState State;
    TColor Fill, Border;
  };
  struct Scheme {
    const char* Name;
    TColor Outside;
    Look Looks[3];
  } schemes[] = {
      {"light",
       ui::Rgb(0xF3, 0xF3, 0xF3),
       {{psNormal, ui::Rgb(0xFB, 0xFB, 0xFB), ui::Rgb(0xE5, 0xE5, 0xE5)},
        {psHighligthed, ui::Rgb(0xE5, 0xF3, 0xFF), ui::Rgb(0x84, 0xC7, 0xFF)},
        {psSelected, ui::Rgb(0xCC, 0xE8, 0xFF), ui::Rgb(0x99, 0xD1, 0xFF)}}},
      {"dark",
       ui::Rgb(0x0E, 0x15, 0x20),
       {{psNormal, ui::Rgb(0x20, 0x20, 0x20), ui::Rgb(0x45, 0x45, 0x45)},
        {psHighligthed, ui::Rgb(0x2A, 0x2A, 0x2A), ui::Rgb(0x37, 0x37, 0x37)},
        {psSelected, ui::Rgb(0x34, 0x34, 0x34), ui::Rgb(0xA6, 0xA6, 0xA6)}}},
  };
  // The row is 300 by 60, so its last column is 299 and its last row 59. The probes at 298 and 58
  // mirror the one at (1,1), one pixel in from each corner.
  for (const Scheme& scheme : schemes) {
    auto* row = new TAppListPanel(form);
    row->SetParent(form);
    row->SetBounds(10, 10, 300, 60);
    // Colours go in as fill and border pairs for normal, highlighted and selected, the order of
    // Looks. Reordering Looks would hand SetParameters the wrong pairs, while the loop below still
    // matches each look with its own State.
    row->SetParameters(scheme.Outside, scheme.Looks[0].Fill, scheme.Looks[0].Border, scheme.Looks[1].Fill,
                       scheme.Looks[1].Border, scheme.Looks[2].Fill, scheme.Looks[2].Border, 1, 30);
    for (const Look& look : scheme.Looks) {
      SCOPED_TRACE(testing::Message() << scheme.Name << ", look " << static_cast<int>(look.State));
      row->SetState(look.State);
      auto shot = Snapshot(*row);
      // The arc has to cross the corner's diagonal between (1,1), still the outside colour, and
      // (4,4), already the fill. A larger radius or inset moves that crossing and these points
      // with it.
      ExpectPixels(*shot, {{{0, 0}, scheme.Outside, 0, "corner"},
                           {{1, 1}, scheme.Outside, 4, "outside the top-left arc"},
                           {{298, 1}, scheme.Outside, 4, "outside the top-right arc"},
                           {{1, 58}, scheme.Outside, 4, "outside the bottom-left arc"},
                           {{298, 58}, scheme.Outside, 4, "outside the bottom-right arc"},
                           {{150, 30}, look.Fill, 0, "fill"},
                           {{4, 4}, look.Fill, 4, "inside the top-left arc"},
                           // The fill, painted last, covers the inner half of the outline.
                           {{0, 30}, look.Fill, 4, "left edge"},
                           {{150, 0}, look.Fill, 4, "top edge"},
                           {{299, 30}, look.Border, 40, "right edge"},
                           {{150, 59}, look.Border, 40, "bottom edge"}});
    }
    // The next scheme's row takes the same bounds on the same form, so this one goes first.
    delete row;
  }
}

}  // namespace

#pragma once
// Colours as the platform stores them: $00BBGGRR, or a system colour with the
// top byte $FF and the system colour index below.
#include <cstdint>

using TColor = uint32_t;

namespace ui {

using Argb = uint32_t;  // $AARRGGBB, the form anti-aliased drawing takes

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;

constexpr TColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }
constexpr uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }

// Resolves a system colour through the installed table; plain colours pass.
TColor ColorToRGB(TColor color);
// The opaque ARGB value of a colour (alpha 255).
Argb OpaqueArgb(TColor color);
constexpr Argb MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// The system colour table: a fixed classic table until the Windows view
// installs the machine's own. `resolver` answers the RGB of an index.
using SystemColorResolver = TColor (*)(uint32_t index);
void SetSystemColorResolver(SystemColorResolver resolver);

}  // namespace ui

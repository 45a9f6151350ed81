#pragma once
// The screen's measures as last asked, kept while the windows they were asked
// for stand where they stood and the display has not changed: asking afresh is
// a round of monitor queries, each of them a trip to the window server under
// Wine, and a layout pass asks a dozen times.
#include <cstdint>
#include <optional>

#include "ui/formkit/ScreenMeasures.h"
#include "ui/window/core/Geometry.h"

// The windows the measures were asked for, and where they stood.
struct TScreenAskedFor {
  uintptr_t ApplicationWindow = 0;
  ui::Rect ApplicationBounds;
  uintptr_t Window = 0;
  ui::Rect WindowBounds;
  friend bool operator==(const TScreenAskedFor&, const TScreenAskedFor&) = default;
};

// Thread-safety: user-interface thread only.
class TScreenInfoMemo {
 public:
  // The measures kept for the same windows at the same places; null for any other ask.
  const TScreenInfo* Find(const TScreenAskedFor& askedFor) const;
  void Keep(const TScreenAskedFor& askedFor, const TScreenInfo& screen);
  // The display, its work area or its density changed: nothing kept holds.
  void Forget() { FAskedFor.reset(); }

 private:
  std::optional<TScreenAskedFor> FAskedFor;
  TScreenInfo FScreen;
};

#pragma once
// Typing in the search boxes applies the filters once the user has paused:
// on the first timer tick more than 700 ms after the last keystroke.
// User-interface thread only.
#include <cstdint>

class TSearchDebounce {
 public:
  // A change in either search box, at `nowTick`; the caller arms its timer.
  void Input(uint64_t nowTick) { FLastSearchInput = nowTick; }
  // A timer tick: true when the filters are to be applied now (the caller then
  // disarms its timer).
  bool Tick(uint64_t nowTick) const {
    // A clock behind the stamp is no pause.
    return Pending() && nowTick > FLastSearchInput && nowTick - FLastSearchInput > 700;
  }
  void Reset() { FLastSearchInput = 0; }
  bool Pending() const { return FLastSearchInput > 10; }

 private:
  uint64_t FLastSearchInput = 0;
};

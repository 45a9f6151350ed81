/*
 * Remembers a single answer; Keep overwrites it in place, so a pointer got earlier from Find then
 * shows the new measures.
 */
#include "ui/formkit/ScreenInfoMemo.h"

const TScreenInfo* TScreenInfoMemo::Find(const TScreenAskedFor& askedFor) const {
  return FAskedFor && *FAskedFor == askedFor ? &FScreen : nullptr;
}

void TScreenInfoMemo::Keep(const TScreenAskedFor& askedFor, const TScreenInfo& screen) {
  FAskedFor = askedFor;
  FScreen = screen;
}

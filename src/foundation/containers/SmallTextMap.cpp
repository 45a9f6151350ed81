/*
 * Marks each key's length before storing it; Clear resets marks and data together.
 */
#include "foundation/containers/SmallTextMap.h"

void TSmallTextMap::AddValue(TextView key, TextView value) {
  if (key.empty()) return;
  FLengths.set(LengthMark(key.size()));
  FData.Set(key, value);
}

void TSmallTextMap::Clear() {
  FLengths.reset();
  FData.Clear();
}

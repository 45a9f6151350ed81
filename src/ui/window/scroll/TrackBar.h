#pragma once
// A horizontal track bar: a position between Min and Max that the user drags
// or moves by PageSize. User-interface thread only.
#include <cstdint>

#include "ui/window/core/Control.h"

namespace ui {

class TrackBar : public Control {
 public:
  explicit TrackBar(Component* owner);

  int32_t Min() const { return FMin; }
  int32_t Max() const { return FMax; }
  // Max below `min` becomes `min`; the position is kept inside.
  void SetRange(int32_t min, int32_t max);
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t value);
  int32_t PageSize() const { return FPageSize; }
  void SetPageSize(int32_t value);

  // The view reports where the user moved the thumb.
  void PositionMovedInView(int32_t value) { SetPosition(value); }

 private:
  void Changed();

  int32_t FMin = 0;
  int32_t FMax = 10;
  int32_t FPosition = 0;
  int32_t FPageSize = 2;
};

}  // namespace ui

#pragma once
// The list's painted card faces, kept by what decides them: every row of one
// size, look and colour set shows the same card, and its anti-aliased outline
// costs Wine milliseconds a row, so each face is painted once and copied.
// User-interface thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/applist/AppListModel.h"
#include "ui/window/paint/Canvas.h"

struct TCardFaceKey {
  // A bitmap draws only onto a canvas of its own kind.
  std::type_index CanvasKind;
  int32_t Width = 0;
  int32_t Height = 0;
  TAppListRowLook Look = TAppListRowLook::Normal;
  // The outside, then each look's fill and border.
  std::array<TColor, 7> Colors{};

  bool operator==(const TCardFaceKey& other) const {
    return CanvasKind == other.CanvasKind && Width == other.Width && Height == other.Height && Look == other.Look &&
           Colors == other.Colors;
  }
};

class TCardFaces {
 public:
  // The face for `key`, painted by `paint` on a new bitmap of `canvas` the
  // first time; nullptr when no bitmap can be made.
  ui::Canvas* Face(ui::Canvas& canvas, const TCardFaceKey& key, const std::function<void(ui::Canvas&)>& paint);

 private:
  // Three looks at a couple of widths while a window is resized.
  static constexpr size_t kKept = 8;
  std::vector<std::pair<TCardFaceKey, std::unique_ptr<ui::Canvas>>> FFaces;  // oldest first
};

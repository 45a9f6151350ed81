#pragma once
// The shell's own icon of a file, as Explorer shows it in its large view.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace platform {

// An icon's pixels: premultiplied 32-bit $AARRGGBB, top row first.
struct IconPixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

class ShellIcons {
 public:
  virtual ~ShellIcons() = default;
  // The file's icon from the shell's large system image list, at the size the
  // list holds. NotFound for a missing file; Failed when the shell has no list
  // or no icon for it.
  virtual Status LargeIcon(std::u16string_view path, IconPixels& icon) = 0;
};

}  // namespace platform

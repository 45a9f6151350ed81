#pragma once
#include <mutex>

#include "platform/ShellIcons.h"

namespace platform {

// Icons from the shell's large system image list, which is fetched once and
// kept for the run. Safe across threads: the fetch runs once under its flag.
class Win32ShellIcons : public ShellIcons {
 public:
  Status LargeIcon(std::u16string_view path, IconPixels& icon) override;

 private:
  // The list as an IImageList; nullptr when the shell handed out none.
  void* UI_AppIcons_GetSystemImageList();

  std::once_flag FFetched;
  void* FIdxImgList32 = nullptr;
};

}  // namespace platform

/*
 * Looks for the guest tray program on drive C, then for a matching name among the running
 * programs, and keeps the result in GMemo until the registered reset sets it back to 0.
 */
#include "engine/discovery/helpers/VirtualBoxGuest.h"

#include <cstdint>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

int32_t GMemo = 0;  // 0 unknown, 1 guest, -1 not a guest

bool Detect() {
  if (FileOrDirExists(u"C:\\Program Files\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe") ||
      FileOrDirExists(u"C:\\Program Files (x86)\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe"))
    return true;
  // A "no" is remembered too, so GLOB_RunningExes must be filled before the first call.
  for (const Text& exe : *GLOB_RunningExes) {
    const Text name = ExtractFileNameNoExt(exe);
    if (FastSameText(name, u"VBoxTray") || FastSameText(name, u"VirtualBox")) return true;
  }
  return false;
}

}  // namespace

bool IsVirtualBoxGuest() {
  if (GMemo == 0) GMemo = Detect() ? 1 : -1;
  return GMemo == 1;
}

void RegisterVirtualBoxGuestMemo() {
  engine::RegisterContainer({u"VirtualBoxGuestMemo", engine::ContainerLifetime::Kept, std::monostate{},
                             [] { GMemo = 0; }, [] { return GMemo == 0; }});
}

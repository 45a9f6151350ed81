#include "platform/fake/FakeShellIcons.h"

#include "platform/fake/NameRules.h"

namespace platform {

Status FakeShellIcons::LargeIcon(std::u16string_view path, IconPixels& icon) {
  ++FRequests;
  icon = {};
  if (!FFiles.HoldsFile(path)) return Status::NotFound;
  const auto found = FIcons.find(FoldName(path));
  if (found == FIcons.end()) return Status::Failed;
  icon = found->second;
  return Status::Ok;
}

void FakeShellIcons::SetIcon(std::u16string_view path, IconPixels icon) { FIcons[FoldName(path)] = std::move(icon); }

}  // namespace platform

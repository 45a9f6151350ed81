#include "platform/fake/FakeShellLinks.h"

#include "platform/fake/ShellLinkFormat.h"

namespace platform {

Status FakeShellLinks::Read(std::u16string_view linkPath, ShellLinkInfo& info) {
  std::string bytes;
  Status status = FFiles.ReadFileBytes(linkPath, bytes);
  if (status != Status::Ok) return status;
  bool ok = ParseShellLinkBytes(bytes, [&](const std::string& ansi) { return FEnv.AnsiToText(ansi); }, info);
  return ok ? Status::Ok : Status::Failed;
}

Status FakeShellLinks::Write(std::u16string_view linkPath, const ShellLinkInfo& info) {
  auto bytes = WriteShellLinkBytes(info, [&](std::u16string_view text) { return FEnv.TextToAnsi(text); });
  return bytes ? FFiles.WriteFileBytes(linkPath, *bytes) : Status::Failed;
}

}  // namespace platform

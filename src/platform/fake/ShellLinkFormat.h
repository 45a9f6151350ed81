#pragma once
// The ".lnk" file format, as far as the fake machine needs it: writing a link
// that Windows loads, and reading target, arguments and "Start in" back from
// links written by Windows or by the writer.
#include <functional>
#include <optional>
#include <string>

#include "platform/ShellLinks.h"

namespace platform {

// A link without an item-id list: the target as local base path (ANSI and
// UTF-16), arguments and working folder as UTF-16 strings. Nothing for
// arguments or a working folder longer than the format's 65,535 characters.
std::optional<std::string> WriteShellLinkBytes(const ShellLinkInfo& info, const std::function<std::string(std::u16string_view)>& toAnsi);
// False for bytes that are no link.
bool ParseShellLinkBytes(std::string_view bytes, const std::function<std::u16string(const std::string&)>& fromAnsi,
                         ShellLinkInfo& info);

}  // namespace platform

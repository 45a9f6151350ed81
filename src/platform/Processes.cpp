/*
 * Judges a program path by its spelling alone, without asking the file system.
 */
#include "platform/Processes.h"

namespace platform {

bool IsAbsoluteProgramPath(std::u16string_view path) {
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  // Four units at least, so the bare root "C:\" fails.
  if (path.size() >= 4 && letter(path[0]) && path[1] == u':' && path[2] == u'\\') return true;
  // The third character rules out prefixes such as "\\?\" and "\\.\" here.
  return path.size() >= 5 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\' && path[2] != u'?' &&
         path[2] != u'.';
}

}  // namespace platform

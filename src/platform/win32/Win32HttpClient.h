#pragma once
#include <string>
#include <string_view>

namespace platform {

// A GET of `url` with redirects followed (never from HTTPS to HTTP), the body
// in memory; false on any failure. Safe across threads.
bool WinHttpGet(std::u16string_view url, std::string& body);

}  // namespace platform

#pragma once
// UTF-16 crosses into the API here: on Windows wchar_t is one UTF-16 code unit.
#include <string>

namespace platform {

static_assert(sizeof(wchar_t) == 2, "the Win32 layer needs 16-bit wchar_t");

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string_view WideView(const wchar_t* text, size_t length) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text), length);
}
inline std::u16string FromWide(const wchar_t* text, size_t length) { return std::u16string(WideView(text, length)); }
inline std::u16string FromWide(const std::wstring& text) { return FromWide(text.data(), text.size()); }

}  // namespace platform

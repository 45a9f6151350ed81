/*
 * Puts text on the system clipboard and reads it back, each call opening the clipboard through
 * Open and closing it before it returns. The text travels in a global memory block whose owner
 * changes once the clipboard accepts it.
 */
#include "ui/window/win32/Win32Clipboard.h"

#include <cstring>

namespace ui::win32 {

namespace {
// Ten tries with 20 ms pauses: a clipboard held elsewhere blocks the caller for about 200 ms
// before Open gives up.
constexpr int kOpenAttempts = 10;
constexpr DWORD kRetryPauseMs = 20;
}  // namespace

Win32Clipboard::Win32Clipboard() {
  FOwner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

Win32Clipboard::~Win32Clipboard() {
  if (FOwner != nullptr) DestroyWindow(FOwner);
}

bool Win32Clipboard::Open() {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (OpenClipboard(FOwner)) return true;
    Sleep(kRetryPauseMs);
  }
  return false;
}

bool Win32Clipboard::SetAsText(TextView text) {
  // One unit more for the ending NUL: "abc" takes 8 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, text.data(), text.size() * sizeof(char16_t));
    static_cast<char16_t*>(target)[text.size()] = 0;
    GlobalUnlock(memory);
  }
  // Until SetClipboardData succeeds the block is ours to free.
  if (!Open()) {
    GlobalFree(memory);
    return false;
  }
  // Emptying also makes FOwner the clipboard's owner.
  EmptyClipboard();
  // On success the clipboard owns the memory.
  const bool stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!stored) GlobalFree(memory);
  return stored;
}

// No value means no text or no access.
std::optional<Text> Win32Clipboard::AsText() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !Open()) return std::nullopt;
  std::optional<Text> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      // Never past the block, even when its text lacks the ending NUL.
      const size_t limit = GlobalSize(data) / sizeof(char16_t);
      size_t length = 0;
      while (length < limit && chars[length] != 0) ++length;
      text = Text(chars, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace ui::win32

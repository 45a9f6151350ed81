#include "platform/Utf16Bytes.h"

#include <cstdint>

namespace platform {

std::u16string TextFromUtf16Bytes(const void* bytes, size_t size, ByteOrder order) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  const size_t lo = order == ByteOrder::LittleEndian ? 0 : 1;
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(p[2 * i + lo] | (p[2 * i + 1 - lo] << 8));
  return text;
}

}  // namespace platform

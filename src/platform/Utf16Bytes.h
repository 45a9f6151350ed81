#pragma once
// UTF-16 text stored as bytes: registry data, ".reg" exports, text files.
#include <cstddef>
#include <string>

namespace platform {

enum class ByteOrder { LittleEndian, BigEndian };

// Each pair of bytes is one code unit; an odd last byte is no code unit and is dropped.
std::u16string TextFromUtf16Bytes(const void* bytes, size_t size, ByteOrder order = ByteOrder::LittleEndian);

}  // namespace platform

#include "platform/RegData.h"

#include <algorithm>

#include "platform/Utf16Bytes.h"

namespace platform {

namespace {

std::u16string UpToNull(std::u16string text) {
  text.resize(std::min(text.find(u'\0'), text.size()));
  return text;
}

std::vector<std::u16string> StringList(const std::u16string& all) {
  std::vector<std::u16string> strings;
  size_t start = 0;
  while (start < all.size() && all[start] != 0) {
    size_t end = std::min(all.find(u'\0', start), all.size());
    strings.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return strings;
}

// Registry numbers are little-endian, as are the machines that store them.
template <typename Number>
Number LittleEndianNumber(const uint8_t* data) {
  Number n = 0;
  for (size_t i = sizeof(Number); i-- > 0;) n = static_cast<Number>((n << 8) | data[i]);
  return n;
}

}  // namespace

RegValue DecodeRegData(std::u16string name, uint32_t type, const uint8_t* data, size_t size) {
  RegValue value;
  value.name = std::move(name);
  value.type = static_cast<RegType>(type);
  switch (value.type) {
    case RegType::Sz:
    case RegType::ExpandSz: value.text = UpToNull(TextFromUtf16Bytes(data, size)); return value;
    case RegType::MultiSz: value.strings = StringList(TextFromUtf16Bytes(data, size)); return value;
    case RegType::Dword:
      if (size >= 4) {
        value.number = LittleEndianNumber<uint32_t>(data);
        return value;
      }
      break;
    case RegType::Qword:
      if (size >= 8) {
        value.number = LittleEndianNumber<uint64_t>(data);
        return value;
      }
      break;
    default: break;
  }
  if (size > 0) value.bytes.assign(data, data + size);
  return value;
}

}  // namespace platform

#include "platform/Registry.h"

namespace platform {

RegValue RegValue::Sz(std::u16string name, std::u16string text, RegType type) {
  RegValue v;
  v.name = std::move(name);
  v.type = type;
  v.text = std::move(text);
  return v;
}

RegValue RegValue::MultiSz(std::u16string name, std::vector<std::u16string> strings) {
  RegValue v;
  v.name = std::move(name);
  v.type = RegType::MultiSz;
  v.strings = std::move(strings);
  return v;
}

RegValue RegValue::Dword(std::u16string name, uint32_t number) {
  RegValue v;
  v.name = std::move(name);
  v.type = RegType::Dword;
  v.number = number;
  return v;
}

RegValue RegValue::Qword(std::u16string name, uint64_t number) {
  RegValue v;
  v.name = std::move(name);
  v.type = RegType::Qword;
  v.number = number;
  return v;
}

RegValue RegValue::Binary(std::u16string name, std::vector<uint8_t> bytes) {
  RegValue v;
  v.name = std::move(name);
  v.type = RegType::Binary;
  v.bytes = std::move(bytes);
  return v;
}

}  // namespace platform

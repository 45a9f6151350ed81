#include "platform/fake/FakeEnvironment.h"

#include "platform/fake/NameRules.h"

namespace platform {

namespace {

// cp1252's 0x80..0x9F; the five undefined bytes map to themselves, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::optional<std::u16string> FakeEnvironment::Get(std::u16string_view name) {
  auto it = FVariables.find(FoldName(name));
  if (it == FVariables.end()) return std::nullopt;
  return it->second;
}

void FakeEnvironment::Set(std::u16string_view name, std::u16string value) { FVariables[FoldName(name)] = std::move(value); }

void FakeEnvironment::Unset(std::u16string_view name) { FVariables.erase(FoldName(name)); }

std::u16string FakeEnvironment::AnsiToText(const std::string& bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) out += (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
  return out;
}

bool FakeEnvironment::TextToAnsiExact(std::u16string_view text, std::string& bytes) {
  bytes = TextToAnsi(text);
  if (AnsiToText(bytes) == text) return true;
  bytes.clear();
  return false;
}

std::string FakeEnvironment::TextToAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
      continue;
    }
    char mapped = '?';
    for (int i = 0; i < 32; ++i)
      if (kCp1252High[i] == c) mapped = char(0x80 + i);
    out += mapped;
  }
  return out;
}

}  // namespace platform

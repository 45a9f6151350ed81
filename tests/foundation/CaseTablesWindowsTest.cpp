// The generated case maps against Windows' own buffer conversion on the
// scripts that matter for program names and paths.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "foundation/text/FastStringCaseUtils.h"

namespace {

struct Range {
  char16_t first, last;
};

constexpr Range kRanges[] = {
    {0x0000, 0x00FF},  // ASCII and Latin-1
    {0x0100, 0x017F},  // Latin Extended-A
    {0x0370, 0x03FF},  // Greek
    {0x0400, 0x04FF},  // Cyrillic
};

std::vector<char16_t> Converted(bool upper) {
  std::vector<wchar_t> buffer(65536);
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<wchar_t>(i);
  static_assert(sizeof(wchar_t) == 2);
  if (upper)
    CharUpperBuffW(buffer.data(), static_cast<DWORD>(buffer.size()));
  else
    CharLowerBuffW(buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::vector<char16_t>(buffer.begin(), buffer.end());
}

TEST(CaseTablesWindows, AgreeWithCharUpperBuffAndCharLowerBuff) {
  const auto upper = Converted(true);
  const auto lower = Converted(false);
  for (const Range& r : kRanges) {
    for (uint32_t c = r.first; c <= r.last; ++c) {
      EXPECT_EQ(int(GLOB_UpperCaseTable[c]), int(upper[c])) << "upper of U+" << std::hex << c;
      EXPECT_EQ(int(GLOB_LowerCaseTable[c]), int(lower[c])) << "lower of U+" << std::hex << c;
    }
  }
}

}  // namespace
#endif

#pragma once
// Shows UTF-16 texts in test failures as readable UTF-8, with control codes,
// lone surrogates and other invisible code units escaped as \uXXXX.
// The test build force-includes this header into every test source, so that
// the printers are known before any assertion instantiates gtest's defaults.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace sweepnova_test {
void PrintText(std::u16string_view text, std::ostream* os);
}

namespace testing::internal {

template <>
class UniversalPrinter<std::u16string> {
 public:
  static void Print(const std::u16string& value, std::ostream* os) { sweepnova_test::PrintText(value, os); }
};

template <>
class UniversalPrinter<std::u16string_view> {
 public:
  static void Print(std::u16string_view value, std::ostream* os) { sweepnova_test::PrintText(value, os); }
};

}  // namespace testing::internal

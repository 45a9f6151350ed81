// Our natural order against the system's own, on the names it is used for.
#ifdef _WIN32
#include <windows.h>
// shlwapi.h needs the types of windows.h.
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "foundation/text/NaturalCompare.h"

// SystemOrder reads char16_t text through wchar_t pointers, which needs both types to have the
// same size; where they differ, the build stops here.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

// Reduces a result to -1, 0 or 1, so two comparers agree when their order agrees, whatever the
// size of the number: 5 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

int SystemOrder(const Text& a, const Text& b) {
  return Sign(StrCmpLogicalW(reinterpret_cast<const wchar_t*>(a.c_str()), reinterpret_cast<const wchar_t*>(b.c_str())));
}

}  // namespace

TEST(NaturalCompareWin32, AgreesWithStrCmpLogicalWOnVersionAndNumberNames) {
  const Text names[] = {
      u"",
      u"a",
      u"A",
      u"file",
      u"file1",
      u"file2",
      u"File10",
      u"file10a",
      u"file10b",
      u"file 2",
      u"1.2",
      u"1.10",
      u"1.9.2",
      u"1.10.0",
      u"2.0",
      u"10.0",
      u"v1.2.3",
      u"V1.2.10",
      u"App 9",
      u"app 10",
      u"App 10 Beta",
      u"Setup_x64",
      u"setup_x86",
      u"setup64",
      u"123",
      u"99",
      u"a1b2",
      u"a1b10",
      u"a12b",
      u"Contoso Editor 2.1.0",
      u"Contoso Editor 2.10.0",
      u"Tool (x86)",
      u"Tool (x64)",
      u"log_2024_1",
      u"log_2024_12",
      u"zeta",
      u"Alpha",
      u"alpha2",
      u"alpha.txt",
      u"alpha1.txt",
      u"a-b",
      u"a.b",
      u"a_b",
      u"ab",
      u"a b",
      u"a2-1",
      u"a2.1",
  };
  // Each pair is met in both orders and each name also meets itself, so an order that contradicts
  // itself when the arguments are swapped fails here too.
  for (const Text& a : names)
    for (const Text& b : names)
      EXPECT_EQ(Sign(CompareTextLogical(a, b)), SystemOrder(a, b))
          << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}
#endif

#include <gtest/gtest.h>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/runtime/Startup.h"

// The test main has started the foundation; a second start must change nothing.
TEST(Startup, TablesAreReadyAndAStartAgainKeepsThem) {
  EXPECT_EQ(GLOB_LowerCaseTable[u'A'], u'a');
  InitFoundation();
  EXPECT_EQ(GLOB_LowerCaseTable[u'A'], u'a');
  EXPECT_EQ(GLOB_UpperCaseTable[u'z'], u'Z');
}

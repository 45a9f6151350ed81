// The one spelling of an item on the real machine under Wine: the short names
// the system gives and the aliases its API opens as a protected folder.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "RealMachineFixture.h"

#include <windows.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/CanonicalItemPath.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "foundation/runtime/Startup.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

using CanonicalItemPathOnWindows = RealMachineEngineTest;

// The casts in ShortPath and in the alias test reinterpret text units between wchar_t and char16_t
// without converting them, which works only while both types have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Gives empty text on failure. GetShortPathNameW returns 0 when it fails and the needed size when
// the buffer is too small, so a count of MAX_PATH or more means the buffer holds no usable path.
Text ShortPath(const wchar_t* path) {
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetShortPathNameW(path, buffer, MAX_PATH);
  return n == 0 || n >= MAX_PATH ? Text() : Text(reinterpret_cast<const char16_t*>(buffer), n);
}

TEST_F(CanonicalItemPathOnWindows, TheSystemsShortNamesExpandToTheLongOnes) {
  const Text shortDocs = ShortPath(L"C:\\SweepnovaContract\\Docs and Guides\\");
  ASSERT_FALSE(shortDocs.empty());
  // Where a volume keeps no short names, the call hands the long path back. The test stops here
  // then, since there would be nothing to expand.
  ASSERT_EQ(shortDocs.find(u"Docs and Guides"), Text::npos) << TextToUtf8(shortDocs);
  Text canonical;
  ASSERT_EQ(CanonicalItemPath(shortDocs, canonical), TItemPathForm::Rewritten) << TextToUtf8(shortDocs);
  EXPECT_TRUE(FastSameText(canonical, u"C:\\SweepnovaContract\\Docs and Guides\\")) << TextToUtf8(canonical);

  const Text shortProgramFiles = ShortPath(L"C:\\Program Files\\");
  ASSERT_FALSE(shortProgramFiles.empty());
  // Either list may claim the folder: what matters is that its short spelling does not slip past
  // both.
  EXPECT_TRUE(IsCommonSharedDataPath(shortProgramFiles) || IsDangerousPath(shortProgramFiles))
      << TextToUtf8(shortProgramFiles);
}

// What the API opens as System32 is judged as System32.
TEST_F(CanonicalItemPathOnWindows, AliasesTheSystemOpensAreProtected) {
  for (const char16_t* alias : {u"C:\\Windows.\\System32\\", u"C:/Windows/System32/", u"\\\\?\\C:\\Windows\\System32\\",
                                u"C:\\Windows\\\\System32\\"}) {
    SCOPED_TRACE(TextToUtf8(alias));
    EXPECT_NE(GetFileAttributesW(reinterpret_cast<const wchar_t*>(alias)), INVALID_FILE_ATTRIBUTES)
        << "the system opens it";
    EXPECT_TRUE(IsCommonSharedDataPath(alias) || IsDangerousPath(alias));
  }
}

}  // namespace
#endif

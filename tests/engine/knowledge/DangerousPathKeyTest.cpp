#include <gtest/gtest.h>

#include "engine/knowledge/paths/DangerousPathKey.h"

namespace {

TEST(GetDangerousPathKey, FoldsWhatTheKeyIgnores) {
  EXPECT_EQ(GetDangerousPathKey(u""), u"");
  struct Same {
    const char16_t* a;
    const char16_t* b;
  };
  const Same same[] = {
      {u"c:\\users\\anna\\appdata\\local", u"c:\\users\\x\\appdata\\local"},
      {u"d:\\windows\\system32", u"c:\\windows\\system32"},
      {u"c:\\program files (x86)\\common files", u"c:\\program files\\common files"},
      {u"c:\\users\\anna", u"c:\\users\\bob"},
      {u"hkey_local_machine\\software\\wow6432node\\classes", u"hkey_local_machine\\software\\classes"},
      {u"HKEY_LOCAL_MACHINE\\Software", u"hkey_local_machine\\software"},
  };
  for (const Same& s : same) EXPECT_EQ(GetDangerousPathKey(s.a), GetDangerousPathKey(s.b));
}

TEST(GetDangerousPathKey, KeepsDistinctPathsApart) {
  const char16_t* paths[] = {
      u"c:\\users",           u"c:\\users\\x",        u"c:\\windows",          u"c:\\windowt",
      u"c:\\windows\\temp",   u"c:\\windows|temp",    u"hkey_local_machine\\software",
      u"hkey_classes_root\\software", u"c:\\software", u"c:\\program files\\a1", u"c:\\program files\\a2",
  };
  for (const char16_t* a : paths)
    for (const char16_t* b : paths)
      if (a != b) {
        EXPECT_NE(GetDangerousPathKey(a), GetDangerousPathKey(b));
      }
  // The plain text does not show through.
  EXPECT_EQ(GetDangerousPathKey(u"c:\\windows").find(u"windows"), Text::npos);
}

// Letters and digits move on by their position's step, wrapping within their
// alphabet, past the 21 positions after which the steps repeat.
TEST(GetDangerousPathKey, EncodesEveryPositionAsTheBuiltInListExpects) {
  EXPECT_EQ(GetDangerousPathKey(u"C:\\Program Files (x86)\\ZYX 9870|q.exe"), u"e\\\\|ruslxhn imqkz|bbb 1182\\u.kef");
  EXPECT_EQ(GetDangerousPathKey(u"c:\\windows\\system32\\drivers\\etc"), u"cm\\|ylriudt|vcxzln44|ixpwguw|kad");
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/knowledge/paths/DangerousPathKey.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// A path and the path or key it is set beside.
struct PathPair {
  const char16_t* path;
  const char16_t* other;
};

TEST(GetDangerousPathKey, FoldsWhatTheKeyIgnores) {
  EXPECT_EQ(GetDangerousPathKey(u""), u"");
  const PathPair same[] = {
      {u"c:\\users\\anna\\appdata\\local", u"c:\\users\\x\\appdata\\local"},
      {u"d:\\windows\\system32", u"c:\\windows\\system32"},
      {u"c:\\program files (x86)\\common files", u"c:\\program files\\common files"},
      {u"c:\\users\\anna", u"c:\\users\\bob"},
      {u"hkey_local_machine\\software\\wow6432node\\classes", u"hkey_local_machine\\software\\classes"},
      {u"HKEY_LOCAL_MACHINE\\Software", u"hkey_local_machine\\software"},
  };
  for (const PathPair& s : same) EXPECT_EQ(GetDangerousPathKey(s.path), GetDangerousPathKey(s.other));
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

// The key of a text with nothing to cut, position by position as the steps say.
Text KeyByTheSteps(TextView plain) {
  const Text folded = FastLowerCase(plain);
  const size_t n = folded.size();
  Text key{folded[n - 1], folded[n / 2], folded[0]};
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = folded[i];
    if (c >= u'a' && c <= u'z') {
      key += static_cast<char16_t>(u'a' + (c - u'a' + i % 7 + 1) % 26);
    } else if (c >= u'0' && c <= u'9') {
      key += static_cast<char16_t>(u'0' + (c - u'0' + i % 3 + 1) % 10);
    } else {
      key += c == u'\\' ? u'|' : c == u'|' ? u'\\' : c;
    }
  }
  return key;
}

// Long texts are encoded many units a step: every unit at the alphabets' edges
// and beyond ASCII, at every place of texts of every length past a few steps.
TEST(GetDangerousPathKey, EncodesLongTextsAsUnitByUnit) {
  const char16_t units[] = {u'`', u'a', u'm', u'z', u'{', u'/', u'0', u'5', u'9',
                            u'\\', u'|', u'A', u'Z', 0x7F, 0x80, 0x416, 0xFF21};
  uint32_t state = 12345;
  for (size_t length = 1; length <= 60; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const char16_t unit : units) {
        Text text;
        for (size_t i = 0; i < length; ++i) {
          state = state * 1103515245u + 12345u;
          text += units[(state >> 16) % std::size(units)];
        }
        text[0] = u'x';  // neither a drive nor a hive, and no blank at either end
        text.back() = u'y';
        if (at > 0 && at + 1 < length) text[at] = unit;
        ASSERT_EQ(GetDangerousPathKey(text), KeyByTheSteps(text)) << testing::PrintToString(text);
      }
    }
  }
}

// Keys as the built-in list was made with: every cut ("(x86)" tags, repeated
// and back to back Wow6432Node elements, user names, hive names) at the
// start, middle and end of a path, and paths cut down to nothing but blanks.
TEST(GetDangerousPathKey, CutsEveryIgnoredPartWhereverItStands) {
  const PathPair cases[] = {
      {u"C:\\Program Files (x86)\\Common Files (X86)\\app.exe", u"em\\|ruslxhn imqkz|erqruu hlpjy|brs.jdl"},
      {u"c:\\users\\anna", u"uuuv"},
      {u"c:\\users\\anna\\appdata\\local\\vendor (x86) (x86)", u"rouv|dtujhuc|ptihm|yisjvs"},
      {u"c:\\users (x86)\\bob\\desktop", u"psuv|gixqapr"},
      {u"c:\\ ", u"\\\\\\|"},
      {u"hkey_local_machine\\software\\wow6432node\\wow6432node\\vendor", u"r6op|vskzdbth|bud9555sukf|yisjvs"},
      {u"HKEY_CURRENT_USER\\Software\\Wow6432Node\\Classes\\wow6432node\\x", u"x\\uv|vskzdbth|hrhtuhw|d"},
      {u"hkey_users\\s-1-5-21\\software", u"e1st|v-3-6-52|xumuydvj"},
      {u"hkey_cr\\x", u"x\\rs|a"},
      {u"hkey_classes_root", u"lllm"},
      {u"hkey_local_machine\\wow6432node\\", u"\\\\op|"},
  };
  for (const PathPair& c : cases) {
    EXPECT_EQ(GetDangerousPathKey(c.path), Text(c.other)) << testing::PrintToString(Text(c.path));
  }
}

}  // namespace

/*
 * Checks the functions that judge by its units alone whether a text has the shape of a drive path,
 * UNC path, registry key or registry value. Most tests hold fixed examples for the full check, the
 * quick check and command lines. The last test builds pseudo-random texts and compares the full
 * checks with plain reference loops, defined before it, that state the same rules one position at
 * a time.
 */
#include <gtest/gtest.h>

#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/Text.h"

// Elements that are exactly "." or ".." are refused when a backslash follows, while "..." passes.
// A blank or a backslash right before another backslash is refused, but a single closing backslash
// is fine.
TEST(PathValidity, FilePathShape) {
  struct Case {
    Text path;
    bool valid;
  } cases[] = {
      {u"c:\\", true},          {u"Z:\\Program Files\\App\\a.txt", true},
      {u"c:\\a<b", true},  // angle brackets are not refused
      {u"c:\\a\\b\\", true},    {u"c:\\a\\...\\b", true},
      {u"c:", false},           {u"c:\\\\x", false},
      {u"c::x", false},         {u"c:\\:x", false},
      {u"1:\\x", false},        {u"c:\\a\\.\\b", false},
      {u"c:\\a\\..\\b", false}, {u"c:\\a \\b", false},
      {u"c:\\a\\\\b", false},   {u"c:\\a*b", false},
      {u"c:\\a?b", false},      {u"c:\\a|b", false},
      {u"c:\\a/b", false},      {u"c:\\a:b", false},
      {u"c:\\a\"b", false},     {u"c:\\a\tb", false},
  };
  // The first bool lets the check stop at ".exe" and the second asks for the quick check. Both are
  // off here, so the units after the root are read to the end.
  for (const Case& c : cases)
    EXPECT_EQ(IsValidFilePathEx(c.path, false, false), c.valid) << ::testing::PrintToString(c.path);
  // The quick check looks at the root only.
  EXPECT_TRUE(IsValidFilePathEx(u"c:\\a*b", false, true));
  // A second backslash straight after the root still counts as part of what the quick check looks
  // at.
  EXPECT_FALSE(IsValidFilePathEx(u"c:\\\\", false, true));
}

TEST(PathValidity, CommandLinesStopAfterTheProgram) {
  EXPECT_TRUE(IsValidFilePath(u"\"C:\\Program Files\\App\\app.exe\" /S", true, false));
  EXPECT_TRUE(IsValidFilePath(u"  \"C:\\App\\app.exe\"", true, false));
  EXPECT_TRUE(IsValidFilePath(u"C:\\App\\app.exe /S", true, false));
  // The "|" comes after ".EXE", where the answer is already given; the extension matches in either
  // letter case.
  EXPECT_TRUE(IsValidFilePath(u"C:\\App\\APP.EXE /S|x", true, false));
  EXPECT_FALSE(IsValidFilePath(u"C:\\App\\app.exe /S", false, false));
  // There is no ".exe" to stop at, so the "/" of the switch is read as part of the path and
  // refused.
  EXPECT_FALSE(IsValidFilePath(u"C:\\App\\setup.msi /S", true, false));
  EXPECT_TRUE(IsValidFileOrUncPath(u"\\\\server\\share\\a.txt"));
  EXPECT_FALSE(IsValidFileOrUncPath(u"\\\\server\\\\a.txt"));
  EXPECT_TRUE(IsValidFileOrUncPath(u"d:\\x"));
}

TEST(PathValidity, RegistryRootNames) {
  EXPECT_TRUE(IsRegistryRootName(u"HKEY_USERS"));
  EXPECT_TRUE(IsRegistryRootName(u"hkey_local_machine"));
  EXPECT_TRUE(IsRegistryRootName(u"Hkey_Classes_Root"));
  EXPECT_TRUE(IsRegistryRootName(u"hkey_users1234567"));  // 17 code units beginning with a root
  EXPECT_FALSE(IsRegistryRootName(u"hkey_user"));
  // This root is not among the accepted names, so paths below it fail as well.
  EXPECT_FALSE(IsRegistryRootName(u"hkey_current_config"));
  EXPECT_FALSE(IsRegistryRootName(u""));
}

TEST(PathValidity, RegistryPaths) {
  const Text value = u"hkey_local_machine\\software\\App\\ : Path";
  const Text key = u"hkey_local_machine\\software\\App\\";
  EXPECT_TRUE(IsValidRegistryPath(value, 0, false));
  EXPECT_FALSE(IsValidRegistryPath(value, 1, false));
  EXPECT_TRUE(IsValidRegistryPath(value, 2, false));
  EXPECT_FALSE(IsValidRegistryPath(key, 0, false));
  EXPECT_TRUE(IsValidRegistryPath(key, 1, false));
  EXPECT_TRUE(IsValidRegistryPath(key, 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\hkey_users\\x", 2, false));
  // A second root name right after the first is refused even by the quick check, whereas the blank
  // before a backslash two lines further down is noticed by the full check only.
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\hkey_users\\x", 2, true));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\software \\x", 2, false));
  EXPECT_TRUE(IsValidRegistryPath(u"hkey_local_machine\\software \\x", 2, true));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\a\\\\b", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\App \\ : x", 0, false));
  // Only the key before the value's first separator is read unit by unit.
  EXPECT_TRUE(IsValidRegistryPath(u"hkey_local_machine\\a\\ : x\x01y", 0, false));
  EXPECT_TRUE(IsValidRegistryPath(u"hkey_local_machine\\a\\ : x\\\\ : y", 0, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\a\\\\ : x", 0, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\a\x01\\ : x", 0, false));
  // The control unit is built apart because a hex escape takes in every hex digit after it:
  // "\x01b" would be the single unit 0x1B.
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\a" + Text(1, char16_t(1)) + u"b", 2, false));
  // The tab is the one unit below 0x20 that a key may hold.
  EXPECT_TRUE(IsValidRegistryPath(u"hkey_local_machine\\a\tb", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_localmachine\\x", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_users", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"software\\x\\y", 2, false));
}

// The key's units are read a block at a time: a fault or a value mark must be
// found wherever it falls, in a full block or in the short tail after the last.
TEST(PathValidity, RegistryKeyFaultsAtEveryPlace) {
  // The head has 27 units, so the unit right after the filler moves from index 28 to index 47, one
  // step a round. Twenty places in a row reach every offset within a block of up to twenty units.
  const Text head = u"hkey_current_user\\software\\";
  for (size_t filler = 1; filler <= 20; ++filler) {
    const Text key = head + Text(filler, u'k');
    SCOPED_TRACE(filler);
    EXPECT_TRUE(IsValidRegistryPath(key + u"\\x", 1, false));
    EXPECT_TRUE(IsValidRegistryPath(key + u"\tx", 1, false));
    EXPECT_FALSE(IsValidRegistryPath(key + Text(1, char16_t(0x1F)) + u"x", 2, false));
    EXPECT_FALSE(IsValidRegistryPath(key + u"\\\\x", 2, false));
    EXPECT_FALSE(IsValidRegistryPath(key + u" \\x", 2, false));
    // The control unit stands in the value's name, past the mark, where units are not checked.
    EXPECT_TRUE(IsValidRegistryPath(key + u"\\ : v\x01", 0, false));
    // The same mark makes the text a value, so a request for a key must fail wherever the mark
    // falls.
    EXPECT_FALSE(IsValidRegistryPath(key + u"\\ : v", 1, false));
  }
}

// A registry path needs at least two units after the root's backslash, so "hkey_local_machine\ab"
// passes and "hkey_local_machine\a" does not; for a drive path one unit is enough.
TEST(PathValidity, QuickShapeOfFileOrRegistryPath) {
  struct Case {
    Text path;
    bool valid;
  } cases[] = {
      {u"\\\\srv\\x", true},
      {u"d:\\x", true},
      {u"HKEY_USERS\\.DEFAULT", true},
      {u"hkey_users\\x", false},
      {u"c:\\", false},
      {u"c:\\ x", false},
      {u"\\\\\\x", false},
      {u"1:\\x", false},
      {u"c:\\\"x", false},
      {u"hkey_current_config\\ab", false},
      {u"HKEY_CLASSES_ROOT\\ab", true},
      {u"hkey_Current_User\\ab", true},
      {u"hkey_local_machine\\ab", true},
      {u"hkey_local_machine\\a", false},
      {u"hkey_current_userx\\ab", false},
      {u"hkey_classes_roo\\abc", false},
      {u"hkey_usersx", false},
      {u"ab", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFileOrRegistryPath(c.path), c.valid) << ::testing::PrintToString(c.path);
}

// The first bool admits a command line and the second asks for the quick check. Registry keys and
// values pass alike, and a text with neither a drive nor a registry root is refused.
TEST(PathValidity, ItemPathDispatchesOnShape) {
  EXPECT_TRUE(IsValidItemPath(u"hkey_current_user\\Software\\App\\", false, false));
  EXPECT_TRUE(IsValidItemPath(u"hkey_current_user\\Software\\App\\ : x", false, false));
  EXPECT_FALSE(IsValidItemPath(u"App", false, false));
  EXPECT_TRUE(IsValidItemPath(u"c:\\a\\b", false, false));
  EXPECT_FALSE(IsValidItemPath(u"c:\\a.exe /S", false, false));
  EXPECT_TRUE(IsValidItemPath(u"c:\\a.exe /S", true, false));
  EXPECT_TRUE(IsValidItemPath(u"\"c:\\a b\\a.exe\" /S", true, false));
  // A UNC item goes to the drive-path test, which refuses it.
  EXPECT_FALSE(IsValidItemPath(u"\\\\srv\\share", false, false));
}

// The full check passes only what the quick one passes: a caller that ran the
// full one may skip the quick one.
TEST(PathValidity, FullItemCheckImpliesTheQuickOne) {
  const TextView paths[] = {u"c:\\a\\b",
                            u"C:\\",
                            u"c:\\\\a",
                            u"c::\\a",
                            u"1:\\a",
                            u"\u00E9:\\a",
                            u"c:\\a b\\c.exe",
                            u"\\\\srv\\share",
                            u" c:\\a",
                            u"hkey_local_machine\\software\\x\\",
                            u"HKEY_CLASSES_ROOT\\CLSID\\{0}\\ : x",
                            u"hkey_users\\hkey_users\\x",
                            u"hkey_local_machine\\a \\b",
                            u"hkey_nowhere\\software\\x",
                            u"hkey_current_user\\"};
  int fullyValid = 0;
  for (const TextView path : paths) {
    // A text the full check refuses says nothing about the implication, so it is left out.
    if (!IsValidItemPath(path, false, false)) continue;
    ++fullyValid;
    EXPECT_TRUE(IsValidItemPath(path, false, true)) << ::testing::PrintToString(Text(path));
  }
  // Without this count the test would pass with nothing compared if the full check came to refuse
  // everything.
  EXPECT_GE(fullyValid, 5);
}

namespace {

// The per-character checks as first written, on 1-based positions, against
// which the indexed loops are compared.
bool ReferenceFileChars(TextView path, bool stopAtExe) {
  const int32_t n = Length(path);
  // Units 1 to 3 are the root, which the caller must have made valid. Starting at 4 also keeps the
  // three positions looked back at below within the text.
  for (int32_t i = 4; i <= n; ++i) {
    const char16_t c = CharAt(path, i);
    if (c < 0x20 || c == u'*' || c == u'?' || c == u'|' || c == u'/' || c == u':' || c == u'"') return false;
    if (c == u'\\') {
      const char16_t b1 = CharAt(path, i - 1), b2 = CharAt(path, i - 2), b3 = CharAt(path, i - 3);
      if (b1 == u' ' || b1 == u'\\') return false;
      if (b2 == u'\\' && b1 == u'.') return false;
      // In "c:\a\..\b" the backslash at 8 finds "." at 7 and 6 and a backslash at 5, so it fails.
      // With "..." the third unit back is a "." and the path passes. Only a closing backslash
      // triggers this, so a path ending in "\.." passes too.
      if (b3 == u'\\' && b2 == u'.' && b1 == u'.') return false;
    } else if (c == u'.' && stopAtExe && FastSameText(Copy(path, i + 1, 3), u"exe")) {
      // Faults before the ".exe" have already returned false and nothing after it is read:
      // "c:\a.exe*" passes, "c:\a*.exe" does not.
      return true;
    }
  }
  return true;
}

bool ReferenceKeyChars(TextView keyPart) {
  for (int32_t i = 4; i <= Length(keyPart); ++i) {
    const char16_t c = CharAt(keyPart, i);
    // Keys are freer than file names: units such as "*", "?" and ":" are allowed.
    if (c < 0x20 && c != u'\t') return false;
    if (c == u'\\' && (CharAt(keyPart, i - 1) == u' ' || CharAt(keyPart, i - 1) == u'\\')) return false;
  }
  return true;
}

// The registry path's checks past its root, step by step: where the value's
// "\ :" is, what each kind asks of it, the unit before it and the key's units.
bool ReferenceRegistryChars(TextView path, int32_t kind) {
  const int32_t v = FastPosText(u"\\ :", path);
  // A value needs the mark and a key must not have it; kind 2 passes both lines.
  if (kind == 0 && v < 5) return false;
  if (kind == 1 && v > 1) return false;
  TextView keyPart = path;
  if (v > 5) {
    // The key is cut before the mark's backslash, so ReferenceKeyChars never meets that backslash
    // and the unit before it has to be tested here.
    if (CharAt(path, v - 1) == u'\\' || CharAt(path, v - 1) == u' ') return false;
    keyPart = path.substr(0, static_cast<size_t>(v - 1));
  }
  return ReferenceKeyChars(keyPart);
}

}  // namespace

// Short texts of the units the checks look at, every root form, trailing
// separators, non-Latin letters: the indexed loops answer as the positional ones.
TEST(PathValidity, IndexedChecksAnswerAsThePositionalOnes) {
  const char16_t units[] = {u'a', u'\\', u'.', u' ', u'e', u'x', u'E', u':', u'\t', u'\u0416', u'*', u'\x01'};
  // A fixed seed gives the same texts in each run, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 40000; ++round) {
    Text tail;
    const uint32_t length = next() % 10;
    // The low bits of such a generator repeat after few steps, so they are shifted out before a
    // unit is picked.
    for (uint32_t k = 0; k < length; ++k) tail += units[(next() >> 8) % std::size(units)];
    const bool stopAtExe = (next() >> 9) % 2 == 1;
    // Every third text puts the tail straight after the root, so that a backslash or a blank can
    // also fall on the first unit checked.
    const Text file = (round % 3 == 0 ? u"C:\\" : u"c:\\a") + tail;
    EXPECT_EQ(IsValidFilePathEx(file, stopAtExe, false), ReferenceFileChars(file, stopAtExe))
        << testing::PrintToString(file) << stopAtExe;
    const Text key = u"hkey_local_machine\\software\\" + tail;
    for (int32_t kind = 0; kind <= 2; ++kind)
      EXPECT_EQ(IsValidRegistryPath(key, kind, false), ReferenceRegistryChars(key, kind))
          << testing::PrintToString(key) << kind;
  }
}

/*
 * Checks three ways of getting a path out of free text: cutting the arguments off a path, finding
 * the program in a command line, and finding a file path or registry key in any text. Each table
 * pairs an input with the exact result, and an empty result means that nothing usable was found.
 */
#include <gtest/gtest.h>

#include "foundation/paths/CommandLinePaths.h"
#include "foundation/TextCases.h"

// A slash, an asterisk, a quote or a second colon ends the path, and spaces around the result go.
// A hyphen does not, so " -x" stays. In "C:\a.exe C:\b" the cut falls at the second colon and
// leaves the stray "C".
TEST(CommandLinePaths, CutPathAtArguments) {
  ExpectTextCases(CutPathAtArguments, {
                                          {u"C:\\App\\app.exe /S", u"C:\\App\\app.exe"},
                                          {u"C:\\App\\app.exe -x", u"C:\\App\\app.exe -x"},
                                          {u"C:\\a.exe C:\\b", u"C:\\a.exe C"},
                                          {u"C:\\a\\*.txt", u"C:\\a\\"},
                                          {u" \"C:\\a.exe\"", u""},
                                          {u"C:\\a.exe \\x", u"C:\\a.exe"},
                                          {u"C:\\a\\.\\b", u"C:\\a\\"},
                                          {u"  C:\\a b\\  ", u"C:\\a b\\"},
                                          {u"C:\\Program Files\\a.b\\c.exe \\x", u"C:\\Program Files\\a.b\\c.exe"},
                                          {u"C:\\Program Files\\a.b\\c.exe:1", u"C:\\Program Files\\a.b\\c.exe"},
                                      });
}

// The result starts at a drive letter, so "MsiExec.exe /X{1}" gives nothing. It ends after ".exe"
// in any case; without one, a comma inside stays while a trailing comma and space are dropped.
TEST(CommandLinePaths, ExtractExePathFromCommandLine) {
  ExpectTextCases(ExtractExePathFromCommandLine,
                  {
                      {u"\"C:\\Program Files\\App\\unins000.exe\" /SILENT", u"C:\\Program Files\\App\\unins000.exe"},
                      {u"MsiExec.exe /X{1}", u""},
                      {u"rundll32 C:\\x\\y.dll,Entry", u"C:\\x\\y.dll,Entry"},
                      {u"C:\\App\\APP.EXE.bak", u"C:\\App\\APP.EXE"},
                      {u"C:\\App\\app.exe|more", u"C:\\App\\app.exe"},
                      {u"C:\\App\\x.dll C:\\y", u"C:\\App\\x.dll C"},
                      {u"C:\\App\\tool, ", u"C:\\App\\tool"},
                  });
}

// Registry keys come back ending in a backslash: an unquoted "hkey_current_user\Software\App"
// loses its last part, while the quoted key keeps ".txt" and gains the backslash. An unclosed
// "%TEMP" gives nothing even when variables are allowed.
TEST(CommandLinePaths, ExtractPathFromText) {
  struct PathCase {
    Text input;
    bool allowEnvVars;
    Text expected;
  } cases[] = {
      {u"%ProgramFiles%\\App\\app.exe -u", true, u"%ProgramFiles%\\App\\app.exe"},
      {u"%ProgramFiles%\\App\\app.exe -u", false, u"%ProgramFiles%\\App\\app.exe"},
      {u"x %TEMP\\a", true, u""},
      {u"HKEY_LOCAL_MACHINE\\Software\\App\\ : Path", false, u"HKEY_LOCAL_MACHINE\\Software\\App\\"},
      {u"app.exe /S", false, u"app.exe"},
      {u"\"C:\\Program Files\\App\\app.exe\" /uninstall", false, u"C:\\Program Files\\App\\app.exe"},
      {u"C:\\App\\app.exe.config", false, u"C:\\App\\app.exe"},
      {u"C:\\App\\Data\\;C:\\Other", false, u"C:\\App\\Data\\"},
      {u"C:\\App\\Data\\", false, u"C:\\App\\Data\\"},
      {u"hkey_current_user\\Software\\App", false, u"hkey_current_user\\Software\\"},
      {u"reg \"HKEY_CLASSES_ROOT\\.txt\" x", false, u"HKEY_CLASSES_ROOT\\.txt\\"},
      {u"HKEY_USERS\\x\\ : C:\\path", false, u"HKEY_USERS\\x\\"},  // the key comes first
      {u"C:\\x HKEY_USERS\\y", false, u"C:\\x HKEY_USERS\\y"},
      {u"ab", false, u""},
      {u"no path here", false, u""},
      // The program after the nearest quote, slash or pipe before ".exe".
      {u"run \"app.exe\" /S", false, u"app.exe"},
      {u"a|b.exe", false, u"b.exe"},
      {u"x/tool.exe", false, u"tool.exe"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(ExtractPathFromText(c.input, c.allowEnvVars), c.expected) << ::testing::PrintToString(c.input);
}

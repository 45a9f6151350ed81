#include "removal/scripts/BatchScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The script's bytes as the interpreter reads them: its first lines, then the row in UTF-8.
std::string ScriptBytes(std::string_view row) {
  return "@setlocal DisableDelayedExpansion\r\n@chcp 65001 >nul\r\n" + std::string(row) + "\r\n";
}

TEST(BatchScript, HostileArgumentsStayInertInTheScriptsBytes) {
  struct Case {
    TextView pattern;
    std::vector<Text> args;
    std::string bytes;  // the row as written; empty: refused
  } cases[] = {
      // Between quotes only "%" acts; "&", "^", parentheses, ",", ";" and blanks stay one literal path.
      {u"@if exist \"{1}\" @rmdir /Q /S \"{1}\" >nul 2>nul", {u"C:\\A&B (x86)^%TEMP%"},
       "@if exist \"C:\\A&B (x86)^%%TEMP%%\" @rmdir /Q /S \"C:\\A&B (x86)^%%TEMP%%\" >nul 2>nul"},
      {u"@rmdir /S /Q \"{1}\"", {u"C:\\x\\a ,drivers"}, "@rmdir /S /Q \"C:\\x\\a ,drivers\""},
      {u"@del /F /Q \"{1}\"", {u"C:\\x\\a;C:\\Windows\\win.ini"}, "@del /F /Q \"C:\\x\\a;C:\\Windows\\win.ini\""},
      // Delayed expansion is off in every script: "!" is a plain character.
      {u"@del /F /Q \"{1}\"", {u"C:\\x\\!windir!.txt"}, "@del /F /Q \"C:\\x\\!windir!.txt\""},
      // A trailing backslash would make "\"" a literal quote for the program and swallow what follows.
      {u"@reg delete \"{1}\" /f", {u"HKLM\\Software\\Vendor\\"}, "@reg delete \"HKLM\\Software\\Vendor\\\\\" /f"},
      {u"@reg delete \"{1}\" /f", {u"HKLM\\Software\\Vendor\\\\"}, "@reg delete \"HKLM\\Software\\Vendor\\\\\\\\\" /f"},
      {u"@rmdir \"{1}\\sub\"", {u"C:\\x\\"}, "@rmdir \"C:\\x\\\\sub\""},
      // The doubling looks at what stands before the quote, past an empty argument.
      {u"x \"{1}{2}\" y", {u"C:\\Old\\", u""}, "x \"C:\\Old\\\\\" y"},
      {u"x \"{1}{2}\" y", {u"C:\\Old\\", u"\\"}, "x \"C:\\Old\\\\\\\\\" y"},
      {u"x \"{1}{2}\" y", {u"C:\\Old\\", u"a"}, "x \"C:\\Old\\a\" y"},
      // Every character exactly, in UTF-8: never a "?" that del would read as a wildcard.
      {u"@del /F /Q \"{1}\"", {u"C:\\\u0416\u00e9\u4e2d\\\U0001F600.txt"},
       "@del /F /Q \"C:\\\xD0\x96\xC3\xA9\xE4\xB8\xAD\\\xF0\x9F\x98\x80.txt\""},
      // The pattern is the script's own: its "%" and redirections stay; an argument's placeholders do not expand.
      {u"@icacls \"{1}\" /grant %username%:F /q >nul", {u"{1}"}, "@icacls \"{1}\" /grant %username%:F /q >nul"},
      {u"@echo \"{1}\" \"{2}\"%%", {u"{2}", u"50"}, "@echo \"{2}\" \"50\"%%"},
      // Refused: a placeholder outside quotes, whatever the argument, even a harmless one.
      {u"@rmdir /S /Q {1}", {u"C:\\x\\a ,drivers"}, ""},
      {u"@del /F /Q {1}", {u"C:\\x\\a;C:\\Windows\\win.ini"}, ""},
      {u"@echo {1}", {u"plain"}, ""},
      {u"@echo \"{1}\" {2}", {u"a", u"b"}, ""},
      {u"@echo \"\"{1}", {u"a"}, ""},
      // Refused: what would leave its quotes or its line, or has no exact form.
      {u"@echo \"{1}\"", {u"name\r\ndel /q C:\\*"}, ""},
      {u"@echo \"{1}\"", {u"name\ncalc"}, ""},
      {u"@echo \"{1}\"", {u"name\rcalc"}, ""},
      {u"@echo \"{1}\"", {Text(u"a\0b", 3)}, ""},
      {u"@echo \"{1}\"", {u"a\x1A" u"b"}, ""},
      {u"@del /F /Q \"{1}\"", {u"C:\\x\" & calc & \""}, ""},
      {u"@del /F /Q \"{1}\"", {Text(1, char16_t(0xD83D)) + u".txt"}, ""},
      {u"@del /F /Q \"{1}\"", {Text(1, char16_t(0xDE00))}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.pattern) + " | " + TextToUtf8(c.args[0]));
    TBatchScript script;
    const bool added = script.Add(c.pattern, std::span<const Text>(c.args));
    EXPECT_EQ(added, !c.bytes.empty());
    EXPECT_EQ(BatchLine(c.pattern, c.args).has_value(), !c.bytes.empty());
    if (!added) {
      EXPECT_EQ(script.Rows().Count(), 0);
      continue;
    }
    EXPECT_EQ(script.GetBytes(), ScriptBytes(c.bytes));
  }
}

TEST(BatchScript, ARowTheInterpreterCannotReadWholeIsRefused) {
  // A folder row names its path twice; 8,191 characters is the longest line read whole.
  const TextView pattern = u"@if exist \"{1}\" @rmdir /Q /S \"{1}\"";
  const size_t fixed = pattern.size() - 6;
  const Text fits = u"C:\\" + Text((8191 - fixed) / 2 - 3, u'a');
  const Text longer = fits + u"aa";
  const auto row = BatchLine(pattern, std::vector<Text>{fits});
  ASSERT_TRUE(row.has_value());
  EXPECT_GE(row->size(), 8190u);
  EXPECT_FALSE(BatchLine(pattern, std::vector<Text>{longer}).has_value());
  // A doubled "%" counts twice, as the line stands in the file.
  EXPECT_FALSE(BatchLine(pattern, std::vector<Text>{fits.substr(0, fits.size() - 1) + u"%"}).has_value());
}

TEST(BatchScript, RowsAreWrittenInOrderAfterTheScriptsOwnFirstLines) {
  TBatchScript script;
  ASSERT_TRUE(script.Add(u"@echo off\r\n"));
  ASSERT_TRUE(script.Add(u"echo \"{1}\"", {u"Bitte warten & <nicht> schlie\u00dfen"}));
  ASSERT_TRUE(script.Add(u"echo."));
  EXPECT_EQ(script.GetText(), u"@setlocal DisableDelayedExpansion\r\n@chcp 65001 >nul\r\n@echo off\r\n\r\n"
                              u"echo \"Bitte warten & <nicht> schlie\u00dfen\"\r\necho.\r\n");
  EXPECT_EQ(script.Rows().Count(), 3);
}

}  // namespace

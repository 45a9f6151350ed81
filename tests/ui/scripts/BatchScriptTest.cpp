/*
 * Checks how names are put into the lines of a batch file without being able to act as commands.
 * BatchLine fills the numbered placeholders of a pattern, escaping by whether the placeholder
 * stands between quotes, and gives no line for an argument that could break out of it.
 * TBatchScript refuses such arguments too, and joins the accepted lines into the text of the
 * script.
 */
#include "ui/scripts/BatchScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BatchScript, HostileNamesStayInertWhereTheyStand) {
  struct Case {
    TextView pattern;
    std::vector<Text> args;
    TextView expected;
  } cases[] = {
      // Outside quotes: every character the interpreter acts on is escaped, "%" doubled.
      {u"@echo {1}", {u"Evil & del /q C:\\* | x > y < z ^ w"}, u"@echo Evil ^& del /q C:\\* ^| x ^> y ^< z ^^ w"},
      {u"@echo {1}", {u"100% %PATH% !x!"}, u"@echo 100%% %%PATH%% !x!"},
      {u"@echo {1}", {u"a\"&calc\"(b)"}, u"@echo a^\"^&calc^\"^(b^)"},
      // Between quotes only "%" acts; a caret there would be taken literally.
      {u"@if exist \"{1}\" @rmdir /Q /S \"{1}\" >nul 2>nul", {u"C:\\A&B (x86)^%TEMP%"},
       u"@if exist \"C:\\A&B (x86)^%%TEMP%%\" @rmdir /Q /S \"C:\\A&B (x86)^%%TEMP%%\" >nul 2>nul"},
      // The pattern is the script's own: its "%" and redirections stay; an argument's placeholders do not expand.
      {u"@icacls \"{1}\" /grant %username%:F /q >nul", {u"{1}"}, u"@icacls \"{1}\" /grant %username%:F /q >nul"},
      {u"@echo {1} {2}%%", {u"{2}", u"50"}, u"@echo {2} 50%%"},
  };
  for (const Case& c : cases) {
    auto line = BatchLine(c.pattern, c.args);
    ASSERT_TRUE(line.has_value()) << TextToUtf8(c.pattern);
    EXPECT_EQ(*line, c.expected) << TextToUtf8(c.pattern);
  }
}

TEST(BatchScript, ArgumentsThatCouldEscapeTheirLineAreRefused) {
  // The text with a null is given its length, as it would otherwise end at the null. The literal
  // after \x1A is split, because the "b" would be read as another hex digit.
  struct Case {
    TextView pattern;
    Text arg;
  } cases[] = {
      {u"@echo {1}", u"name\r\ndel /q C:\\*"},
      {u"@echo {1}", u"name\ncalc"},
      {u"@echo {1}", u"name\rcalc"},
      {u"@echo {1}", Text(u"a\0b", 3)},
      {u"@echo {1}", u"a\x1A" u"b"},
      {u"@del /F /Q \"{1}\"", u"C:\\x\" & calc & \""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(BatchLine(c.pattern, std::span<const Text>(&c.arg, 1)).has_value()) << TextToUtf8(c.arg);
    TBatchScript script;
    EXPECT_FALSE(script.Add(c.pattern, {c.arg}));
    // A refused line leaves nothing behind, not even an empty row.
    EXPECT_EQ(script.Rows().Count(), 0);
  }
}

TEST(BatchScript, RowsAreWrittenInOrderAndTheScriptsOwnLineBreaksStay) {
  TBatchScript script;
  ASSERT_TRUE(script.Add(u"@echo off\r\n"));
  ASSERT_TRUE(script.Add(u"echo {1}", {u"Bitte warten & <nicht> schlie\u00dfen"}));
  ASSERT_TRUE(script.Add(u"echo."));
  // Each row gets its own line end, so the break already inside the first row shows up as an empty
  // line.
  EXPECT_EQ(script.GetText(), u"@echo off\r\n\r\necho Bitte warten ^& ^<nicht^> schlie\u00dfen\r\necho.\r\n");
}

}  // namespace

// The search terms of found items: what an owner text is reduced to, which
// terms are tried again spaced, and where the blanks go.
#include <gtest/gtest.h>

#include "engine/model/attribution/AttributionTerms.h"

namespace {

struct TTermCase {
  Text FInput;
  Text FExpected;
};

// The short inputs mark a limit: abc comes back empty and abcd unchanged, yet a three-letter rest
// such as Foo from Foo.5 is kept. Versions differ by their separator, as Foo 2.5 stays whole while
// Foo.5 loses its number.
TEST(GetAppNameFromDataTest, ShapesOfOwnerTexts) {
  const TTermCase cases[] = {
      {u"C:\\Program Files\\Foo\\foo.exe,0", u"C:\\Program Files\\Foo\\foo.exe"},
      {u"\"C:\\Program Files\\Foo\\foo.exe\" ,0", u"C:\\Program Files\\Foo\\foo.exe"},
      {u"C:\\Windows\\Prefetch\\NOTEPAD.EXE-D8414F97.pf", u"NOTEPAD.EXE"},
      {u"open with Foo Editor", u"Foo Editor"},
      {u"FooFoo", u"Foo"},
      {u"foo.foo", u"foo"},
      {u"foo.exe.exe", u"foo.exe"},
      {u"Foo 2.5", u"Foo 2.5"},
      {u"Foo.5", u"Foo"},
      {u"abc", u""},
      {u"abcd", u"abcd"},
      {u"--ab", u""},
      {u"{ABC-123}", u"{ABC-123}"},
      {u"C:\\Foo\\", u"C:\\Foo\\"},
      {u"Foo.AssocFile.ab", u"Foo"},
      {u"Foo.AssocFile.abc", u"Foo"},
      {u"Foo_assoc", u"Foo"},
      {u"%ProgramFiles%\\Foo", u"%ProgramFiles%\\Foo"},
      {u"c:\\users\\x\\AppData\\Local\\Packages\\P\\LocalState\\AppIconCache\\100\\{6D809377}_Foo_Bar_exe",
       u"Foo.Bar.exe"},
  };
  // EXPECT lets the loop go on after a mismatch, so the input is streamed to tell which row
  // failed.
  for (const TTermCase& c : cases) EXPECT_EQ(GetAppNameFromData(c.FInput), c.FExpected) << TextToUtf8(c.FInput);
}

// The rejected rows include paths, braces and some prefixes that hold a joined capitalised word
// all the same: FooBar fails after C:\, hkey, microsoft or Appx, but passes after x or 1.
TEST(IsCamelCaseTermTest, JoinedCapitalisedWordsOnly) {
  const std::pair<Text, bool> cases[] = {
      {u"AdobeReader", true}, {u"myApp", true},         {u"xFooBar", true},          {u"Adobe", false},
      {u"ADOBE", false},      {u"adobe", false},        {u"C:\\FooBar", false},      {u"hkeyFooBar", false},
      {u"microsoftFooBar", false}, {u"AppxFooBar", false}, {u"{FooBar}", false},   {u"\\\\FooBar", false},
      {u"FoBa", false},       {u"1FooBar", true},       {u"12345", false},
  };
  for (const auto& [term, expected] : cases) EXPECT_EQ(IsCamelCaseTerm(term), expected) << TextToUtf8(term);
}

// In XMLReader the blank goes before the R, the capital that starts the lower-case word, so XML
// stays together.
TEST(InsertSpacesAtCaseChangesTest, BlanksBeforeCapitalsAndNumbers) {
  const TTermCase cases[] = {
      {u"AdobeReader", u"Adobe Reader"}, {u"XMLReader", u"XML Reader"}, {u"eFooBar", u"eFoo Bar"},
      {u"ABc", u"ABc"},                  {u"ABCDEF", u"ABC D EF"},      {u"aB", u"a B"},
      {u"Fix2Pro", u"Fix2 Pro"},         {u"", u""},                    {u"ÄrgerÜber", u"Ärger Über"},
  };
  for (const TTermCase& c : cases)
    EXPECT_EQ(InsertSpacesAtCaseChanges(c.FInput, false), c.FExpected) << TextToUtf8(c.FInput);
  // The second argument also splits off numbers: with false the table leaves Fix2 joined, with
  // true it becomes Fix 2.
  EXPECT_EQ(InsertSpacesAtCaseChanges(u"Fix2Pro", true), u"Fix 2 Pro");
  EXPECT_EQ(InsertSpacesAtCaseChanges(u"Tool22", true), u"Tool 22") << "one blank before a run of digits";
}

}  // namespace

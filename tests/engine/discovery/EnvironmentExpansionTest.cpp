#include "engine/knowledge/paths/EnvironmentExpansion.h"

#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/helpers/TextFiles.h"

namespace {

using EnvironmentExpansion = DiscoveryTest;

TEST_F(EnvironmentExpansion, ExpandsVariablesAndCompletesSystemExecutables) {
  m.fs.AddFile(u"C:\\Windows\\notepad.exe", "x");
  m.fs.AddFile(u"C:\\Windows\\System32\\calc.exe", "x");
  m.env.Set(u"Self", u"%Self%");
  m.env.Set(u"Padded", u"  C:\\Padded  ");
  m.env.Set(u"WINNT", u"C:\\WINN");  // exactly as long as "%WINNT%"
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"%SystemRoot%\\notepad.exe", u"C:\\Windows\\notepad.exe"},
      {u"  %ProgramFiles%\\App\\%SystemRoot%  ", u"C:\\Program Files\\App\\C:\\Windows"},
      {u"%Padded%\\x", u"C:\\Padded\\x"},
      {u"%WINNT%\\%SystemRoot%\\a.exe", u"C:\\WINN\\C:\\Windows\\a.exe"},
      {u"notepad.exe %1", u"c:\\windows\\notepad.exe %1"},
      {u"calc.exe", u"c:\\windows\\system32\\calc.exe"},
      {u"missing.exe /x", u"missing.exe /x"},
      // An unknown first variable ends the expansion, later ones included.
      {u"%NoSuchVariable%\\a\\%SystemRoot%", u"%NoSuchVariable%\\a\\%SystemRoot%"},
      {u"%Self%\\a", u"%Self%\\a"},
      {u"regedit", u"regedit"},
      {u"hkey_local_machine\\notepad.exe", u"hkey_local_machine\\notepad.exe"},
      {u"a|notepad.exe", u"a|notepad.exe"},
      {u".exe", u".exe"},
  };
  for (auto& c : cases) EXPECT_EQ(ExpandEnvVars(c.in), c.out) << testing::PrintToString(Text(c.in));
}

TEST_F(EnvironmentExpansion, APathThatExistsAsWrittenIsLeftAsWritten) {
  m.env.Set(u"PATH", u"C:\\Windows");
  m.fs.AddFile(u"C:\\Program Files\\Tool %PATH% x\\uninst.exe", "MZ");
  const std::pair<TextView, TextView> cases[] = {
      {u"C:\\Program Files\\Tool %PATH% x\\", u"C:\\Program Files\\Tool %PATH% x\\"},
      {u"\"C:\\Program Files\\Tool %PATH% x\\uninst.exe\" /S", u"\"C:\\Program Files\\Tool %PATH% x\\uninst.exe\" /S"},
      // Not there as written: the variable is one.
      {u"C:\\Program Files\\Other %PATH% x\\", u"C:\\Program Files\\Other C:\\Windows x\\"},
      {u"%ProgramFiles%\\Tool %PATH% x\\", u"C:\\Program Files\\Tool C:\\Windows x\\"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExpandEnvVars(in), out) << testing::PrintToString(Text(in));
}

TEST_F(EnvironmentExpansion, VariablesAreReadOncePerScan) {
  m.env.Set(u"Tool", u"  first  ");
  EXPECT_EQ(GetEnvVar(u"TOOL"), u"first");
  m.env.Set(u"Tool", u"second");
  m.env.Set(u"Later", u"set");
  EXPECT_EQ(GetEnvVar(u"tool"), u"first");
  EXPECT_EQ(GetEnvVar(u"Unset"), u"");
  m.env.Set(u"Unset", u"now set");
  EXPECT_EQ(GetEnvVar(u"Unset"), u"") << "an unset variable is remembered as empty";
  InstalledApps_ClearAll();
  EXPECT_EQ(GetEnvVar(u"Tool"), u"second");
}

TEST_F(EnvironmentExpansion, PathsAndTheirFolders) {
  struct Case {
    const char16_t* in;
    const char16_t* path;
    const char16_t* dir;
  } cases[] = {
      {u"\"%ProgramFiles%\\App\\app.exe\" /uninstall", u"C:\\Program Files\\App\\app.exe", u"C:\\Program Files\\App\\"},
      {u"C:\\Data\\App\\", u"C:\\Data\\App\\", u"C:\\Data\\App\\"},
      {u"no path here", u"", u""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(ExpandPath(c.in), c.path) << testing::PrintToString(Text(c.in));
    EXPECT_EQ(ExpandPathDir(c.in), c.dir) << testing::PrintToString(Text(c.in));
  }
  const Text value = u"hkey_local_machine\\software\\app\\ : some value";
  EXPECT_EQ(ExpandPathDir(value), ExpandPath(value));
}

TEST_F(EnvironmentExpansion, TextFilesInEveryEncoding) {
  struct Case {
    const char* what;
    std::string bytes;
    Text text;
  } cases[] = {
      {"UTF-8", "caf\xc3\xa9\nline 2", u"café\r\nline 2\r\n"},
      {"UTF-8 with its mark", "\xef\xbb\xbf\xce\xa9\r\n", u"Ω\r\n"},
      {"ANSI", "caf\xe9 \x80\r\nx", u"café €\r\nx\r\n"},
      {"UTF-16 with its mark", std::string("\xff\xfe" "a\0\r\0\n\0b\0", 10), u"a\r\nb\r\n"},
      {"empty", "", u""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    m.fs.AddFile(u"C:\\Data\\file.txt", c.bytes);
    EXPECT_EQ(ReadTextFile(u"C:\\Data\\file.txt"), c.text);
  }
  EXPECT_EQ(ReadTextFile(u"C:\\Data\\missing.txt"), u"");
}

}  // namespace

// The names Windows gives to the traces of programs, read back as program names.
#include <gtest/gtest.h>

#include "engine/discovery/passes/traces/TraceNames.h"

namespace {

// WerReportTerms drops a leading "AppCrash_", "AppHang_" or "Critical_" and reads up to ".exe".
// "Critical_acme_sync.exe_1234" gives acme_sync.exe, then sync.exe after its first underscore,
// then the bare name sync. "NonCritical_" is not dropped, and foo2.exe loses its extension and its
// digit to give foo.
TEST(TraceNames, CrashReportFolders) {
  struct TCase {
    const char16_t* FFolder;
    const char16_t* FExe;
    const char16_t* FAfterUnderscore;
    const char16_t* FApp;
  } cases[] = {
      {u"AppCrash_acmewriter.exe_3f1e5c9b2a7d4e6f8a0b1c2d3e4f5a6b7c8d9e0_1a2b3c4d_0123abcd", u"acmewriter.exe", u"",
       u"acmewriter"},
      {u"AppHang_Blue Viewer.exe_8c9d0e1f2a3b4c5d_abcdef01", u"Blue Viewer.exe", u"", u"Blue Viewer"},
      {u"Critical_acme_sync.exe_1234", u"acme_sync.exe", u"sync.exe", u"sync"},
      {u"NonCritical_foo2.exe_99", u"NonCritical_foo2.exe", u"foo2.exe", u"foo"},
      {u"AppCrash_a.exe_1", u"a.exe", u"", u"a"},
      {u"Kernel_141_a1b2c3", u"", u"", u""},  // no executable named
      {u".exe_1", u"", u"", u""},             // ".exe" before position 3
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FFolder));
    const TWerReportTerms terms = WerReportTerms(c.FFolder);
    EXPECT_EQ(terms.FExeName, c.FExe);
    // Without an executable name the other two terms are not compared, so the empty columns of
    // such rows claim nothing.
    if (terms.FExeName.empty()) continue;
    EXPECT_EQ(terms.FAfterFirstUnderscore, c.FAfterUnderscore);
    EXPECT_EQ(terms.FAppName, c.FApp);
  }
}

// Marks are trimmed at the ends, so inner underscores stay and "acmesetup[1]" keeps its "[1". The
// bracket term is cut from the trimmed name: "[1]acme" has already lost its "[" and stays
// "1]acme".
TEST(TraceNames, TempFilesAndFolders) {
  struct TCase {
    const char16_t* FName;
    const char16_t* FWhole;
    const char16_t* FBeforeBracket;
  } cases[] = {
      {u"acmesetup[1]", u"acmesetup[1", u"acmesetup"},
      {u"~acme_installer_log", u"acme_installer_log", u"acme_installer_log"},
      {u"[1]acme", u"1]acme", u"1]acme"},
      {u"__", u"", u""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FName));
    const TTempFileTerms terms = TempFileTerms(c.FName);
    EXPECT_EQ(terms.FName, c.FWhole);
    EXPECT_EQ(terms.FNameBeforeBracket, c.FBeforeBracket);
  }
  EXPECT_EQ(TempFolderTerm(u"c:\\users\\user\\appdata\\local\\temp\\_acme.tmp_\\"), u"acme.tmp");
}

// IconCacheName cuts a prefix such as a braced GUID, or eight hexadecimal digits and a semicolon,
// and a trailing "_exe". "notHex;" is no such prefix and stays. Windows' own items give an empty
// name.
TEST(TraceNames, IconCacheFileNames) {
  struct TCase {
    const char16_t* FFile;
    const char16_t* FName;
    const char16_t* FPath;
  } cases[] = {
      {u"c__program files_acme_acme_exe", u"c__program files_acme_acme", u"c:\\program files\\acme\\acme"},
      {u"{6D809377-6AF0-444B-8957-A3773F02200E}_Acme_Writer_writer_exe", u"Acme_Writer_writer", u""},
      {u"{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}_Blue Viewer_viewer_exe", u"Blue Viewer_viewer", u""},
      {u"1A2B3C4D;acme_sync", u"acme_sync", u""},
      {u"notHex;acme_sync", u"notHex;acme_sync", u""},
      {u"https_www_acme_com", u"acme", u""},
      {u"www_acmetools_net", u"acmetools", u""},
      {u"Contoso.Notes_8wekyb3d8bbwe!App", u"Contoso.Notes_8wekyb3d8bbwe!App", u""},
      {u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", u"", u""},
      {u"{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}_WindowsPowerShell_v1_0_powershell_exe", u"", u""},
      {u"{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}_compmgmt_msc", u"", u""},
      {u"{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}_abc", u"", u""},  // too short
      {u"_-1234abcd_exe", u"", u""},                              // hexadecimal only
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FFile));
    const Text name = IconCacheName(c.FFile);
    EXPECT_EQ(name, c.FName);
    // The path is decoded from the cleaned name, so it has no extension. The "c__" form carries a
    // drive, and the later underscores become backslashes.
    EXPECT_EQ(IconCacheEncodedPath(name), c.FPath);
  }
  EXPECT_EQ(IconCacheExeStem(u"Acme_Writer_writer.exe"), u"Acme_Writer_writer");
  EXPECT_EQ(IconCacheExeStem(u"acme-sync-exe"), u"acme-sync");
  // Spaces and underscores split words, while a hyphen or plus sign stays inside its word.
  EXPECT_EQ(IconCacheWords(u"Blue Viewer_viewer"), (std::vector<Text>{u"Blue", u"Viewer", u"viewer"}));
  EXPECT_EQ(IconCacheWords(u"acme-sync+ 2"), (std::vector<Text>{u"acme-sync+", u"2"}));
}

// A prefetch name loses its hash and then its extension, and "acme.exe.job" loses two extensions.
// Trailing words for the place of a shortcut go too.
TEST(TraceNames, TasksAndPrefetchFiles) {
  struct TCase {
    const char16_t* FFile;
    const char16_t* FName;
  } cases[] = {
      {u"FOO.EXE-1A2B3C4D", u"FOO"},
      {u"ACMEWRITER.EXE-0F1E2D3C", u"ACMEWRITER"},
      {u"Acme Writer Shortcut", u"Acme Writer"},
      {u"Acme Writer desktop_", u"Acme Writer"},
      {u"Acme Writer startmenu", u"Acme Writer"},
      {u"AcmeUpdateTaskMachineCore", u"AcmeUpdateTaskMachineCore"},
      {u"acme.exe.job", u"acme"},
      {u"Layout.mkd", u""},
  };
  for (const TCase& c : cases) EXPECT_EQ(WindowsTraceName(c.FFile), c.FName) << TextToUtf8(c.FFile);
}

TEST(TraceNames, PackedProductCodes) {
  // The first four groups and the last are treated differently: 5A1C3F2E is reversed whole to
  // E2F3C1A5, while 9C61 and the last group swap the digits of each pair, giving C916.
  EXPECT_EQ(PackedProductCode(u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}"), u"E2F3C1A5D4B7A8E4C916D2E3F4A5B6C7");
  EXPECT_EQ(PackedProductCode(u"{90160000-008C-0000-0000-0000000FF1CE}"), u"00006109C80000000000000000F01FEC");
  // One digit short, the right length without braces, a digit outside hexadecimal, and a plus sign
  // in place of a hyphen.
  for (const char16_t* notGuid : {u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7}", u"5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C12",
                                  u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7G}", u"{5A1C3F2E+7B4D-4E8A-9C61-2D3E4F5A6B7C}"})
    EXPECT_EQ(PackedProductCode(notGuid), u"") << TextToUtf8(notGuid);
}

// A name must begin and end at a word boundary, whatever its case. A shorter name inside a longer
// match is dropped, unless it also stands elsewhere in the path, as "Acme" does before "acme
// tools".
TEST(TraceNames, NamesAtPathElementBoundaries) {
  struct TCase {
    const char16_t* FPath;
    std::vector<Text> FNames;
    std::vector<Text> FFound;
  } cases[] = {
      {u"c:\\users\\administrator\\", {u"Admin"}, {}},
      {u"d:\\toolset\\bin\\", {u"Tools"}, {}},
      {u"c:\\admin\\", {u"Admin"}, {u"Admin"}},
      {u"c:\\program files\\acme-suite\\bin\\", {u"Acme"}, {u"Acme"}},
      {u"c:\\program files\\the acme\\", {u"Acme"}, {u"Acme"}},
      {u"c:\\program files\\reacme\\", {u"Acme"}, {}},
      {u"c:\\program files\\acme writer\\", {u"Acme", u"Acme Writer"}, {u"Acme Writer"}},
      {u"c:\\tools\\acmesoft\\widgetry\\", {u"Acmesoft", u"Widgetry", u"Acme"}, {u"Acmesoft", u"Widgetry"}},
      {u"c:\\tools\\Acme\\x\\acme tools\\", {u"Acme", u"Acme Tools"}, {u"Acme", u"Acme Tools"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(NamesInPath(c.FPath, c.FNames), c.FFound) << TextToUtf8(c.FPath);
}

}  // namespace

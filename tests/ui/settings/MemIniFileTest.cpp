/*
 * Checks an ini file that is held in memory: loading it from a fake file system in several
 * encodings, looking up values, changing them and writing them back. Section and key names match
 * in any case, and changed text keeps its order.
 */
#include "ui/settings/MemIniFile.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

class MemIniFileTest : public ::testing::Test {
 protected:
  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(MemIniFileTest, ReadsSectionsAndKeysIgnoringCase) {
  FMachine.fs.AddFile(u"C:\\a.ini",
                      "; comment\r\nstray=1\r\n[Settings]\r\n ScanMode = 2 \r\nDarkMode=3\r\ndarkmode=9\r\n\r\n[Other]\nX=\n[settings]\r\nLate=1");
  TMemIniFile ini;
  ASSERT_EQ(ini.Load(u"C:\\a.ini"), platform::Status::Ok);
  EXPECT_EQ(ini.LoadedEncoding(), TTextEncoding::Ansi);
  // The ends of the line and of the key are trimmed, but the blank after "=" belongs to the value:
  // " ScanMode = 2 " reads as " 2".
  EXPECT_EQ(ini.ReadString(u"SETTINGS", u"scanmode", u"-"), u" 2");
  // Of two keys that differ just in case, the first one wins.
  EXPECT_EQ(ini.ReadString(u"Settings", u"DarkMode", u"-"), u"3");
  // A section that appears again adds to the first, and a last line without a line end still
  // counts.
  EXPECT_EQ(ini.ReadString(u"Settings", u"Late", u"-"), u"1");
  EXPECT_TRUE(ini.ValueExists(u"Other", u"X"));
  EXPECT_EQ(ini.ReadString(u"Other", u"X", u"-"), u"");
  // A key above the first heading belongs to no section.
  EXPECT_FALSE(ini.ValueExists(u"Settings", u"stray"));
  EXPECT_EQ(ini.ReadString(u"Settings", u"Missing", u"-"), u"-");
}

TEST_F(MemIniFileTest, MissingFileIsEmptyButAnUnreadableOneIsAnError) {
  TMemIniFile ini;
  EXPECT_EQ(ini.Load(u"C:\\none.ini"), platform::Status::Ok);
  EXPECT_FALSE(ini.ValueExists(u"Settings", u"A"));
  FMachine.fs.AddFile(u"C:\\locked.ini", "[Settings]\r\nA=1\r\n");
  FMachine.fs.DenyAccess(u"C:\\locked.ini");
  // The error keeps a file that cannot be read apart from one that does not exist, which loads as
  // empty.
  EXPECT_EQ(ini.Load(u"C:\\locked.ini"), platform::Status::AccessDenied);
}

TEST_F(MemIniFileTest, EncodingFollowsTheByteOrderMark) {
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
  } cases[] = {
      {"[S]\r\nK=caf\xE9\r\n", TTextEncoding::Ansi},
      {"\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9\r\n", TTextEncoding::Utf8Bom},
      {std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0c\0a\0f\0\xE9\0", 22), TTextEncoding::Utf8Bom},
  };
  // The UTF-16 case is given its length of 22 bytes because it holds nulls, and it reports Utf8Bom
  // as its encoding.
  for (const Case& c : cases) {
    FMachine.fs.AddFile(u"C:\\e.ini", c.bytes);
    TMemIniFile ini;
    ASSERT_EQ(ini.Load(u"C:\\e.ini"), platform::Status::Ok);
    EXPECT_EQ(ini.LoadedEncoding(), c.encoding);
    EXPECT_EQ(ini.ReadString(u"S", u"K", u""), u"caf\u00e9");
  }
}

TEST_F(MemIniFileTest, WritesKeepOrderAndSurviveARoundTrip) {
  FMachine.fs.AddFolder(u"C:\\d");
  TMemIniFile ini;
  ini.WriteString(u"Settings", u"SearchPos", u"\u4e2d\u6587 \u0416");
  ini.WriteString(u"Settings", u"B", u"line1\r\nline2");
  // Replaces the first value in any case, keeping its place and the key's first spelling.
  ini.WriteString(u"settings", u"searchpos", u"again \u4e2d");
  ini.WriteString(u"Other", u"C", u"1");
  // Each character of the line break became a blank, so "line1\r\nline2" stays on one line, with
  // two blanks.
  EXPECT_EQ(ini.GetText(), u"[Settings]\r\nSearchPos=again \u4e2d\r\nB=line1  line2\r\n\r\n[Other]\r\nC=1\r\n");
  ASSERT_EQ(ini.UpdateFile(u"C:\\d\\s.ini", TTextEncoding::Utf8Bom), platform::Status::Ok);
  TMemIniFile back;
  ASSERT_EQ(back.Load(u"C:\\d\\s.ini"), platform::Status::Ok);
  EXPECT_EQ(back.ReadString(u"Settings", u"SearchPos", u""), u"again \u4e2d");
  EXPECT_EQ(back.LoadedEncoding(), TTextEncoding::Utf8Bom);
}

}  // namespace

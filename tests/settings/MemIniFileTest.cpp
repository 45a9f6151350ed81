#include "settings/MemIniFile.h"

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
  EXPECT_EQ(ini.ReadString(u"SETTINGS", u"scanmode", u"-"), u" 2");
  EXPECT_EQ(ini.ReadString(u"Settings", u"DarkMode", u"-"), u"3");
  EXPECT_EQ(ini.ReadString(u"Settings", u"Late", u"-"), u"1");
  EXPECT_TRUE(ini.ValueExists(u"Other", u"X"));
  EXPECT_EQ(ini.ReadString(u"Other", u"X", u"-"), u"");
  EXPECT_FALSE(ini.ValueExists(u"Settings", u"stray"));
  EXPECT_EQ(ini.ReadString(u"Settings", u"Missing", u"-"), u"-");
}

TEST_F(MemIniFileTest, MissingFileIsEmptyButAnUnreadableOneIsAnError) {
  TMemIniFile ini;
  EXPECT_EQ(ini.Load(u"C:\\none.ini"), platform::Status::Ok);
  EXPECT_FALSE(ini.ValueExists(u"Settings", u"A"));
  FMachine.fs.AddFile(u"C:\\locked.ini", "[Settings]\r\nA=1\r\n");
  FMachine.fs.DenyAccess(u"C:\\locked.ini");
  EXPECT_EQ(ini.Load(u"C:\\locked.ini"), platform::Status::AccessDenied);
  // "Can't tell" is not "missing": neither a file whose attributes cannot be read nor a lost share.
  FMachine.fs.AddFile(u"C:\\hidden.ini", "[Settings]\r\nA=1\r\n");
  FMachine.fs.DenyReading(u"C:\\hidden.ini");
  EXPECT_EQ(ini.Load(u"C:\\hidden.ini"), platform::Status::AccessDenied);
  FMachine.fs.AddFile(u"D:\\share\\s.ini", "[Settings]\r\nA=1\r\n");
  FMachine.fs.Disconnect(u"D:\\share");
  EXPECT_EQ(ini.Load(u"D:\\share\\s.ini"), platform::Status::Failed);
  EXPECT_EQ(ini.Load(u"C:\\NoFolder\\none.ini"), platform::Status::Ok);
}

TEST_F(MemIniFileTest, EncodingFollowsTheByteOrderMark) {
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
  } cases[] = {
      {"[S]\r\nK=caf\xE9\r\n", TTextEncoding::Ansi},
      {"\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9\r\n", TTextEncoding::Utf8Bom},
      {std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0c\0a\0f\0\xE9\0", 22), TTextEncoding::Utf8Bom},
      {std::string("\xFE\xFF\0[\0S\0]\0\n\0K\0=\0c\0a\0f\0\xE9", 22), TTextEncoding::Utf8Bom},
  };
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
  ini.WriteString(u"settings", u"searchpos", u"again \u4e2d");
  ini.WriteString(u"Other", u"C", u"1");
  EXPECT_EQ(ini.GetText(), u"[Settings]\r\nSearchPos=again \u4e2d\r\nB=line1  line2\r\n\r\n[Other]\r\nC=1\r\n");
  ASSERT_EQ(ini.UpdateFile(u"C:\\d\\s.ini", TTextEncoding::Utf8Bom), platform::Status::Ok);
  TMemIniFile back;
  ASSERT_EQ(back.Load(u"C:\\d\\s.ini"), platform::Status::Ok);
  EXPECT_EQ(back.ReadString(u"Settings", u"SearchPos", u""), u"again \u4e2d");
  EXPECT_EQ(back.LoadedEncoding(), TTextEncoding::Utf8Bom);
}

TEST_F(MemIniFileTest, OnlyAChangeWritesTheFileItWasLoadedFrom) {
  FMachine.fs.AddFolder(u"C:\\d");
  FMachine.fs.AddFile(u"C:\\d\\s.ini", "\xEF\xBB\xBF[Settings]\r\nA=1\r\n");
  struct Case {
    const char16_t* Value;
    const char16_t* Path;
    int32_t WritesToLoaded;
    const char* What;
  } cases[] = {
      {u"1", u"C:\\d\\s.ini", 0, "the same value: the file already holds it"},
      {u"1", u"C:\\d\\copy.ini", 0, "another file is written"},
      {u"2", u"C:\\d\\s.ini", 1, "a new value is written"},
      {u"2", u"C:\\d\\s.ini", 1, "and then holds"},
  };
  for (const Case& c : cases) {
    TMemIniFile ini;
    ASSERT_EQ(ini.Load(u"C:\\d\\s.ini"), platform::Status::Ok);
    ini.WriteString(u"Settings", u"A", c.Value);
    EXPECT_EQ(ini.UpdateFile(c.Path, TTextEncoding::Utf8Bom), platform::Status::Ok) << c.What;
    EXPECT_EQ(FMachine.fs.WritesTo(u"C:\\d\\s.ini"), c.WritesToLoaded) << c.What;
  }
  EXPECT_EQ(FMachine.fs.WritesTo(u"C:\\d\\copy.ini"), 1);

  // Set back after a write, the loaded value is no longer what the file holds.
  TMemIniFile ini;
  ASSERT_EQ(ini.Load(u"C:\\d\\s.ini"), platform::Status::Ok);
  for (const char16_t* value : {u"3", u"2"}) {
    ini.WriteString(u"Settings", u"A", value);
    ASSERT_EQ(ini.UpdateFile(u"C:\\d\\s.ini", TTextEncoding::Utf8Bom), platform::Status::Ok);
  }
  EXPECT_EQ(FMachine.fs.WritesTo(u"C:\\d\\s.ini"), 3);
  TMemIniFile again;
  ASSERT_EQ(again.Load(u"C:\\d\\s.ini"), platform::Status::Ok);
  EXPECT_EQ(again.ReadString(u"Settings", u"A", u""), u"2");
}

TEST_F(MemIniFileTest, BigEndianFileKeepsEveryKeyThroughAWrite) {
  FMachine.fs.AddFolder(u"C:\\d");
  std::string bytes = "\xFE\xFF";
  for (char c : std::string("[Settings]\r\nA=1\r\nB=2\r\n")) bytes += std::string(1, '\0') + c;
  FMachine.fs.AddFile(u"C:\\d\\be.ini", bytes);
  TMemIniFile ini;
  ASSERT_EQ(ini.Load(u"C:\\d\\be.ini"), platform::Status::Ok);
  EXPECT_EQ(ini.ReadString(u"Settings", u"B", u"-"), u"2");
  ini.WriteString(u"Settings", u"C", u"3");
  ASSERT_EQ(ini.UpdateFile(u"C:\\d\\be.ini", ini.LoadedEncoding()), platform::Status::Ok);
  TMemIniFile back;
  ASSERT_EQ(back.Load(u"C:\\d\\be.ini"), platform::Status::Ok);
  for (auto [key, value] : {std::pair{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}})
    EXPECT_EQ(back.ReadString(u"Settings", key, u"-"), value) << TextToUtf8(key);
}

TEST_F(MemIniFileTest, AFileThatDoesNotDecodeIsNeverRewritten) {
  FMachine.fs.AddFolder(u"C:\\d");
  const std::string cases[] = {
      "\xEF\xBB\xBF[Settings]\r\nA=\xC3\r\n",                              // marked UTF-8 that is not
      std::string("\xFF\xFE[\0S\0]\0\n\0A\0=\0\x01", 15),                   // an odd byte left over
      std::string("\xFF\xFE[\0S\0]\0\n\0A\0=\0\x00\xD8", 16),               // a lone surrogate
      std::string("\xFE\xFF\0[\0S\0]\0\n\0A\0=\xDC\x00", 16),               // the same, big endian
  };
  for (const std::string& bytes : cases) {
    FMachine.fs.AddFile(u"C:\\d\\bad.ini", bytes);
    TMemIniFile ini;
    ASSERT_EQ(ini.Load(u"C:\\d\\bad.ini"), platform::Status::Ok);
    ini.WriteString(u"Settings", u"New", u"1");
    EXPECT_NE(ini.UpdateFile(u"C:\\d\\bad.ini", TTextEncoding::Utf8Bom), platform::Status::Ok);
    std::string after;
    ASSERT_EQ(FMachine.fs.ReadFileBytes(u"C:\\d\\bad.ini", after), platform::Status::Ok);
    EXPECT_EQ(after, bytes);
  }
}

TEST_F(MemIniFileTest, LinesItDoesNotChangeAreWrittenAsTheyWere) {
  FMachine.fs.AddFolder(u"C:\\d");
  FMachine.fs.AddFile(u"C:\\d\\s.ini",
                      "; the other product's own notes\r\n[Settings]\r\nName=two words  \r\n; keep me\r\nOld=1\r\n"
                      "old=shadowed\r\nnot a key\r\n\r\n[Other]\r\nX=1\r\n");
  TMemIniFile ini;
  ASSERT_EQ(ini.Load(u"C:\\d\\s.ini"), platform::Status::Ok);
  ini.WriteString(u"settings", u"OLD", u"2");
  ini.WriteString(u"Settings", u"New", u"3");
  ini.WriteString(u"Third", u"Y", u"4");
  EXPECT_EQ(ini.GetText(),
            u"; the other product's own notes\r\n[Settings]\r\nName=two words  \r\n; keep me\r\nOld=2\r\nNew=3\r\n"
            u"old=shadowed\r\nnot a key\r\n\r\n[Other]\r\nX=1\r\n\r\n[Third]\r\nY=4\r\n");
}

}  // namespace

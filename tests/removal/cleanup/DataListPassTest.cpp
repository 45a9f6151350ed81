// Pass 4: the items of the data list as it stands, the typed temp-folder
// patterns, and the texts of the entry itself that must reach nothing.
#include "CleanupFixture.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

constexpr TextView kTypedTemp = u"C:\\Users\\Bob\\AppData\\Local\\Temp\\";

class DataListPass : public CleanupTest {
 protected:
  void SetUp() override {
    CleanupTest::SetUp();
    // Lower case on purpose: the typed patterns use kTypedTemp in mixed case, so finding their
    // folder in this list has to ignore case.
    GLOB_TempDirs->Add(u"c:\\users\\bob\\appdata\\local\\temp\\");
  }
  std::vector<Text> Saved(TextView tagFile) { return saved[Text(tagFile)]; }
};

// Covers each kind of item once: file, key, single value and a folder that does not exist.
// Data\a.dat has no line of its own, so it goes only if the folder named in the "Installation
// directory:" header line is deleted as well.
TEST_F(DataListPass, DeletesEveryItemTheListNames) {
  m.fs.AddFile(u"C:\\Program Files\\Acme\\acme.exe", "x");
  m.fs.AddFile(u"C:\\Program Files\\Acme\\Data\\a.dat", "x");
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Acme", RegValue::Sz(u"Path", u"x"));
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Run", RegValue::Sz(u"Acme", u"x"));
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Run", RegValue::Sz(u"Other", u"x"));
  Memo({u"Software: Acme", u"Installation directory: C:\\Program Files\\Acme\\", u"",
        u"C:\\Program Files\\Acme\\acme.exe", u"HKEY_CURRENT_USER\\Software\\Acme\\",
        u"HKEY_CURRENT_USER\\Software\\Run\\ : Acme", u"C:\\Program Files\\Gone\\"});
  Uninstall_PostProcess_All_FromMemo(run);
  EXPECT_FALSE(FileThere(u"C:\\Program Files\\Acme"));
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, u"Software\\Acme"));
  EXPECT_FALSE(ValueThere(RegRoot::CurrentUser, u"Software\\Run", u"Acme"));
  // The " : Acme" form names one value, so its key and the neighbouring value must survive.
  EXPECT_TRUE(ValueThere(RegRoot::CurrentUser, u"Software\\Run", u"Other"));
  EXPECT_EQ(model.FStats_FS_Fail->Count(), 0);
  EXPECT_EQ(model.FStats_REG_Fail->Count(), 0);
  EXPECT_EQ(CallsStarting(u"Uninstall_PostProcess_DelayIfNeeded").size(), 0u);
}

// Two groups of lines must do nothing. Those starting with "Software:" or "Publisher:" hold paths
// inside display texts. The last four have the form of real items but are refused for where they
// point, and the one with ".." would end at Common Files\shared.dll.
TEST_F(DataListPass, TheEntrysOwnTextsAndRefusedItemsTouchNothing) {
  m.fs.AddFile(u"C:\\Windows\\System32\\kernel32.dll", "x");
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows");
  m.fs.AddFile(u"C:\\Program Files\\Common Files\\shared.dll", "x");
  m.fs.AddFile(u"C:\\Users\\Bob\\Documents\\notes.txt", "x");
  // Names and publishers of a user's own uninstall entry, and what an edit could add.
  Memo({u"Software: Tool C:\\Windows\\System32\\", u"Publisher: hkey_local_machine\\software\\microsoft\\",
        u"Software: \"&calc&\" %PATH%", u"Publisher: C:\\Program Files\\Common Files\\",
        u"Software: Notes C:\\Users\\Bob\\Documents\\notes.txt", u"Publisher: C:\\Users\\Bob\\Documents\\notes.txt",
        u"C:\\Windows\\System32\\", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\",
        u"C:\\Program Files\\Common Files\\", u"C:\\Program Files\\Acme\\..\\Common Files\\shared.dll"});
  // Taken just before the pass, so the later comparison shows rows added by the pass alone.
  const int32_t batRows = model.FBatFile.Count();
  Uninstall_PostProcess_All_FromMemo(run);
  EXPECT_TRUE(FileThere(u"C:\\Windows\\System32\\kernel32.dll"));
  EXPECT_TRUE(KeyThere(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows"));
  EXPECT_TRUE(FileThere(u"C:\\Program Files\\Common Files\\shared.dll"));
  EXPECT_TRUE(FileThere(u"C:\\Users\\Bob\\Documents\\notes.txt"));
  EXPECT_EQ(model.FBatFile.Count(), batRows);
  // With no row to write, the pass must neither save a script nor start one.
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty());
  EXPECT_TRUE(CallsStarting(u"SaveScript").empty());
}

// The pattern acme* works on two roads: files get one del row, which is only recorded here, while
// the matching folder acmecache is deleted directly with its contents.
TEST_F(DataListPass, TypedTempPatternsTakeOnlyWhatIsDirectlyInTheTempFolder) {
  m.fs.AddFile(Text(kTypedTemp) + u"acme_1.log", "x");
  m.fs.AddFile(Text(kTypedTemp) + u"acmecache\\deep.bin", "x");
  m.fs.AddFile(Text(kTypedTemp) + u"other\\acme.log", "x");
  Memo({Text(kTypedTemp) + u"acme*"});
  Uninstall_PostProcess_All_FromMemo(run);
  // Not recursive: "other\acme.log" is no match of the pattern.
  EXPECT_EQ(model.FBatFile.Strings(),
            std::vector<Text>{u"@del /F /Q \"" + Text(kTypedTemp) + u"acme*\" >nul 2>nul"});
  // A del row with a pattern removes no folders, so this one has to be gone by the direct
  // deletion.
  EXPECT_FALSE(FileThere(Text(kTypedTemp) + u"acmecache"));
  EXPECT_TRUE(FileThere(Text(kTypedTemp) + u"other\\acme.log"));
}

TEST_F(DataListPass, HostileTypedPatternsReachNoRow) {
  m.fs.AddFolder(u"C:\\Users\\Bob\\Documents");
  // A quote would end the quoted path in the row, "%" would expand a variable, and "&" and "^"
  // have a meaning of their own in a batch file. ".." leaves the temp folder, a star is accepted
  // only at the end, and a bare star would match everything. The last three are well formed but
  // lie outside the temp folder.
  const Text lines[] = {
      Text(kTypedTemp) + u"\"&calc&\"*",
      Text(kTypedTemp) + u"acme\"*",
      Text(kTypedTemp) + u"..\\*",
      Text(kTypedTemp) + u"..\\acme*",
      Text(kTypedTemp) + u"%path%*",
      Text(kTypedTemp) + u"a&b*",
      Text(kTypedTemp) + u"a^b*",
      Text(kTypedTemp) + u"a*b*",
      Text(kTypedTemp) + u"*acme",
      Text(kTypedTemp) + u"*",
      u"C:\\Users\\Bob\\Documents\\acme*",
      u"C:\\Windows\\acme*",
      u"C:\\*",
  };
  for (const Text& line : lines) {
    SCOPED_TRACE(TextToUtf8(line));
    // Emptied for each line, so a row is blamed on the pattern that produced it. The recorded
    // calls are not emptied, which is why one check after the loop covers all the patterns.
    model.FBatFile.Clear();
    Memo({line});
    Uninstall_PostProcess_All_FromMemo(run);
    EXPECT_TRUE(model.FBatFile.Empty());
  }
  EXPECT_TRUE(FileThere(u"C:\\Users\\Bob\\Documents"));
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty());
}

// Denied access makes the direct deletion fail for one file and one key. Both must land in the
// failure list of their kind, spelled as in the data list, with the key's trailing backslash kept.
TEST_F(DataListPass, WhatResistsGoesToItsScriptAndTheFailureLists) {
  m.fs.AddFile(u"C:\\Program Files\\Acme\\locked.dll", "x");
  m.fs.DenyAccess(u"C:\\Program Files\\Acme\\locked.dll");
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Acme");
  m.reg.DenyAccess(RegRoot::CurrentUser, u"Software\\Acme");
  Memo({u"C:\\Program Files\\Acme\\locked.dll", u"HKEY_CURRENT_USER\\Software\\Acme\\"});
  Uninstall_PostProcess_All_FromMemo(run);
  EXPECT_GE(model.FStats_FS_Fail->IndexOf(u"C:\\Program Files\\Acme\\locked.dll"), 0);
  EXPECT_GE(model.FStats_REG_Fail->IndexOf(u"HKEY_CURRENT_USER\\Software\\Acme\\"), 0);
  EXPECT_EQ(CallsStarting(u"AddRegImportRow").size(), 1u);
  // Both items share one script, so two failures still mean a single run.
  EXPECT_EQ(CallsStarting(u"RunBatFile AllFromMemo.bat").size(), 1u);
}

}  // namespace

// The removal's helper scripts: rows character for character, hostile names
// through every builder, row keys, pruning, progress rows, saving and running.
#include "ReviewFixture.h"
#include "foundation/digest/Sha1.h"
#include "foundation/runtime/Win64bitDetector.h"

namespace {

// Pins down the batch and registry scripts that finish a removal. Init_HelperFile_Batch and
// Init_HelperFile_Reg write the header rows and choose the file name, the Batch_Delete builders
// append rows or refuse an item, the pruning calls tell whether a script still has work, and
// SaveScript and RunBatFile write and start it. File and folder rows go to the batch list, key and
// value rows to the registry list, which a batch row imports through reg.exe. Scripts are saved
// and run only from one folder under ProgramData that administrators alone may write to.
constexpr TextView kTakeown = u"\"C:\\Windows\\System32\\takeown.exe\"";
constexpr TextView kAttrib = u"\"C:\\Windows\\System32\\attrib.exe\"";
constexpr TextView kIcacls = u"\"C:\\Windows\\System32\\icacls.exe\"";
constexpr TextView kScriptFolder = u"C:\\ProgramData\\Sweepnova Scripts\\";

// Fixed values make the expected rows and file names exact: the error handler is the tail that
// silences each command, and the session ID becomes part of the script names. ProgramData exists
// beforehand because the script folder is created inside it.
class HelperScriptsTest : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    m.fs.AddFolder(u"C:\\ProgramData");
    m.fs.AddFolder(u"C:\\Old\\App");
    model.FBatErrorHandler = u" >nul 2>nul";
    model.FSessionID = u"2F4A61C0";
  }
  std::vector<Text> Rows(const TStringList& list) { return list.Strings(); }
  // A failed read marks the test as failed but does not stop it, so the comparisons that follow
  // then run on whatever bytes were returned.
  std::string FileBytes(TextView path) {
    std::string bytes;
    EXPECT_EQ(m.fs.ReadFileBytes(path, bytes), platform::Status::Ok);
    return bytes;
  }
};

Text Cat(std::initializer_list<TextView> parts) {
  Text out;
  for (TextView p : parts) out += p;
  return out;
}

// The tools get the folder without its trailing backslash, because a backslash before the closing
// quote would escape that quote in their argument parsing. The "if exist" guard ends in
// backslashes, so it asks for a folder. Ownership is taken again after attrib, just before the two
// rmdir rows.
TEST_F(HelperScriptsTest, FolderRowsActOnTheFolderAndKeepOwnershipOutOfLinks) {
  TStringList rows;
  model.Batch_Delete_Dir(u"C:\\Old\\App\\", rows);
  const Text takeown = Cat({u"@if exist \"C:\\Old\\App\\\\\" @", kTakeown, u" /F \"C:\\Old\\App\" /r /d y >nul 2>nul"});
  EXPECT_EQ(Rows(rows), (std::vector<Text>{
                            takeown,
                            Cat({u"@if exist \"C:\\Old\\App\\\\\" @", kAttrib, u" -H -S -R /D /L \"C:\\Old\\App\" >nul 2>nul"}),
                            takeown,
                            u"@if exist \"C:\\Old\\App\\\\\" @rmdir /Q /S \"C:\\Old\\App\" >nul 2>nul",
                            u"@if exist \"C:\\Old\\App\\\\\" @rmdir /Q /S \"C:\\Old\\App\\\\\" >nul 2>nul",
                        }));
  // A junction in the tree: ownership of the folder alone, never through the link into its target.
  m.fs.AddFile(u"C:\\Target\\keep.txt", "keep");
  // The link lies two levels down, so the whole tree has to be looked through, not just the
  // folder's direct children. Finding it removes "/r /d y" from both takeown rows, while the
  // number of rows stays five.
  m.fs.AddJunction(u"C:\\Old\\App\\Sub\\Link", u"C:\\Target");
  rows.Clear();
  model.Batch_Delete_Dir(u"C:\\Old\\App\\", rows);
  ASSERT_EQ(rows.Count(), 5);
  EXPECT_EQ(rows[0], Cat({u"@if exist \"C:\\Old\\App\\\\\" @", kTakeown, u" /F \"C:\\Old\\App\" >nul 2>nul"}));
  EXPECT_EQ(rows[2], rows[0]);
}

// The well-known SID S-1-5-32-544 names the Administrators group in any Windows language, where
// the group's name would be translated. The order matters: ownership comes first, since it allows
// the rights to be changed, and the attributes are cleared before del.
TEST_F(HelperScriptsTest, FileRowsActOnTheFileAloneAndGrantAdministratorsBySid) {
  TStringList rows;
  model.Batch_Delete_File(u"C:\\Old\\App\\a.txt", rows);
  const Text guard = u"@if exist \"C:\\Old\\App\\a.txt\" ";
  const Text takeown = Cat({guard, u"@", kTakeown, u" /F \"C:\\Old\\App\\a.txt\" >nul 2>nul"});
  EXPECT_EQ(Rows(rows),
            (std::vector<Text>{
                takeown,
                Cat({guard, u"@", kIcacls, u" \"C:\\Old\\App\\a.txt\" /grant *S-1-5-32-544:F /q >nul 2>nul"}),
                takeown,
                Cat({guard, u"@", kAttrib, u" -H -S -R \"C:\\Old\\App\\a.txt\" >nul 2>nul"}),
                Cat({guard, u"del /F /Q \"C:\\Old\\App\\a.txt\" >nul 2>nul"}),
            }));
  // No row names the user: a user name with a blank split "/grant %username%:F" in two.
  for (const Text& row : rows) EXPECT_EQ(row.find(u"%username%"), Text::npos);
}

// Every file-system builder: data stays inside its quotes, or the item gets no rows at all.
TEST_F(HelperScriptsTest, HostileFileSystemNamesStayInertOrAreRefused) {
  struct Case {
    TextView path;
    TextView inRows;  // written so in every row; empty: refused
  } cases[] = {
      {u"C:\\Old\\100%PATH%\\", u"C:\\Old\\100%%PATH%%"},
      {u"C:\\Old\\a&b\\x^y\\!v!\\", u"C:\\Old\\a&b\\x^y\\!v!"},
      {u"C:\\Old\\a ,drivers;b\\", u"C:\\Old\\a ,drivers;b"},
      // The batch script is UTF-8: every character reads back as itself.
      {u"C:\\Old\\\uff02q\uff02\\", u"C:\\Old\\\uff02q\uff02"},
      {u"C:\\Old\\\u65e5\u672c\\", u"C:\\Old\\\u65e5\u672c"},
      {u"C:\\Old\\a\"b\\", u""},
      {u"C:\\Old\\a\" & calc & \"\\", u""},
      {u"C:\\Old\\a\r\nb\\", u""},
      {u"C:\\Old\\a\nb\\", u""},
      {u"C:\\Old\\*\\", u""},
      {u"C:\\Old\\a?\\", u""},
      {u"C:\\Old\\..\\Windows\\", u""},
      {u"C:\\Old\\App\\.\\x\\", u""},
      {u"C:\\Old\\a.txt:stream\\", u""},
      {u"C:\\Old\\CON\\", u""},
      {u"C:\\Old\\nul\\", u""},
      {u"C:\\Old\\com1 \\", u""},
      {u"C:\\Old\\LPT9\\", u""},
      {u"C:\\Old\\console\\", u"C:\\Old\\console"},
      {u"C:\\Windows\\", u""},
      {u"C:\\Program Files\\", u""},
      {u"C:\\", u""},
      {u"\\\\server\\share\\x\\", u""},
      {u"Old\\App\\", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.path));
    TStringList dirRows, fileRows;
    model.Batch_Delete_Dir(c.path, dirRows);
    model.Batch_Delete_File(Text(c.path.substr(0, c.path.size() - 1)) + u".txt", fileRows);
    if (c.inRows.empty()) {
      EXPECT_EQ(dirRows.Count(), 0);
      EXPECT_EQ(fileRows.Count(), 0);
      continue;
    }
    ASSERT_EQ(dirRows.Count(), 5);
    ASSERT_EQ(fileRows.Count(), 5);
    // The guard with its two closing backslashes stands in each folder row, so this finds the
    // escaped path once per row whatever command follows.
    for (const Text& row : dirRows) EXPECT_NE(row.find(u"\"" + Text(c.inRows) + u"\\\\\""), Text::npos) << TextToUtf8(row);
    for (const Text& row : fileRows) EXPECT_NE(row.find(u"\"" + Text(c.inRows) + u".txt\""), Text::npos) << TextToUtf8(row);
  }
}

TEST_F(HelperScriptsTest, RegistryPathsAreEscapedAsImportReadsThem) {
  EXPECT_EQ(TShowDataModel::EscapeRegPath(u"HKEY_CURRENT_USER\\Software\\Old\\"), u"HKEY_CURRENT_USER\\\\Software\\\\Old");
  EXPECT_EQ(TShowDataModel::EscapeRegPath(u" \\HKEY_USERS\\S-1\\x \\ "), u"HKEY_USERS\\\\S-1\\\\x");
  // Two backslashes in a row become three, not four.
  EXPECT_EQ(TShowDataModel::EscapeRegPath(u"HKEY_USERS\\\\x"), u"HKEY_USERS\\\\\\x");
}

// A key row is "[-key]", which deletes the key with its subkeys on import. The key keeps its case
// and its single backslashes, and percent signs stay as they are because no batch interpreter
// reads this list. Short root names, a bare root and HKEY_LOCAL_MACHINE\Software itself are
// refused, while a program's key below it is accepted. The case with a line break shows why breaks
// are refused: the rest of the name would become a section of its own.
TEST_F(HelperScriptsTest, KeyRowsForValidKeysOnly) {
  struct Case {
    TextView key;
    TextView row;  // empty: refused
  } cases[] = {
      {u"HKEY_CURRENT_USER\\Software\\Old\\", u"[-HKEY_CURRENT_USER\\Software\\Old]"},
      {u" hkey_local_machine\\software\\wow6432node\\acme\\\t", u"[-hkey_local_machine\\software\\wow6432node\\acme]"},
      {u"HKEY_CURRENT_USER\\Software\\100%PATH%\\a&b\\", u"[-HKEY_CURRENT_USER\\Software\\100%PATH%\\a&b]"},
      // An empty element makes no valid key.
      {u"HKEY_CURRENT_USER\\Software\\\\Old\\", u""},
      {u"HKEY_CURRENT_CONFIG\\Software\\Old\\", u""},
      {u"HKEY_CURRENT_USER\\Software\\Ol\"d\\", u""},
      {u"HKEY_CURRENT_USER\\Software\\Old /f\\", u""},
      {u"HKEY_CURRENT_USER\\", u""},
      {u"hkcu\\x\\", u""},
      {u"HKEY_CURRENT_USER\\Software\\Old\r\n[-HKEY_LOCAL_MACHINE\\Software]\\", u""},
      {u"HKEY_CURRENT_USER\\Software\\\uff02Old\\", u""},
      {u"HKEY_CURRENT_USER\\Software\\\u65e5\u672c\\", u""},
      {u"HKEY_LOCAL_MACHINE\\Software\\", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.key));
    TStringList bat, reg;
    model.Batch_Delete_Key(c.key, bat, reg);
    // The batch list is passed along but gets no row for a key.
    EXPECT_EQ(bat.Count(), 0);
    EXPECT_EQ(Rows(reg), c.row.empty() ? std::vector<Text>{} : std::vector<Text>{Text(c.row)});
  }
}

TEST_F(HelperScriptsTest, ValueRowsQuoteEveryNameOrRefuseIt) {
  struct Case {
    TextView name;
    TextView line;  // empty: refused
  } cases[] = {
      {u"", u"\"\"=-"},
      {u"Plain", u"\"Plain\"=-"},
      {u"a\\b", u"\"a\\\\b\"=-"},
      {u"a\\\\b", u"\"a\\\\\\\\b\"=-"},
      {u"trailing\\", u"\"trailing\\\\\"=-"},
      {u"say \"hi\"", u"\"say \\\"hi\\\"\"=-"},
      {u"100%PATH%", u"\"100%PATH%\"=-"},
      {u"line\r\nbreak", u""},
      {u"tab\tname", u""},
      {u"\u65e5\u672c", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.name));
    TStringList bat, reg;
    model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\Old\\", c.name, bat, reg);
    EXPECT_EQ(bat.Count(), 0);
    if (c.line.empty()) {
      EXPECT_EQ(reg.Count(), 0);
      continue;
    }
    // The line break in front of the section row leaves a blank line between this block and what
    // stands above it.
    EXPECT_EQ(Rows(reg), (std::vector<Text>{u"\r\n[HKEY_CURRENT_USER\\Software\\Old]", Text(c.line)}));
  }
  // Two values of one key: each starts its own block.
  TStringList bat, reg;
  model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\Old\\", u"a", bat, reg);
  model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\Old\\", u"b", bat, reg);
  EXPECT_EQ(Rows(reg), (std::vector<Text>{u"\r\n[HKEY_CURRENT_USER\\Software\\Old]", u"\"a\"=-",
                                          u"\r\n[HKEY_CURRENT_USER\\Software\\Old]", u"\"b\"=-"}));
  // A refused key leaves the list untouched even if the value name is fine, so no value row can
  // end up under the section of an earlier key.
  TStringList noBat, noReg;
  model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\O\"ld\\", u"a", noBat, noReg);
  EXPECT_EQ(noReg.Count(), 0);
}

// The ideographic space U+3000 counts as a blank too, so "@echo x" with its 7 characters is what
// gets hashed. Rows that differ only in case or outer blanks share a key.
TEST_F(HelperScriptsTest, RowKeysAreTheTrimmedLowerCaseLengthAndDigest) {
  EXPECT_EQ(TShowDataModel::Batch_GetFileSystemDeleteRowHash(u" \t@Echo X\u3000\r\n"), u"7:" + Sha1HexOfText(u"@echo x"));
  EXPECT_EQ(TShowDataModel::Batch_GetFileSystemDeleteRowHash(u"@ECHO x"),
            TShowDataModel::Batch_GetFileSystemDeleteRowHash(u"@echo X"));
  EXPECT_EQ(TShowDataModel::Batch_GetFileSystemDeleteRowHash(u""), u"0:da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(HelperScriptsTest, RegistryPruningAnswersWhetherAnythingIsLeft) {
  TStringList reg;
  Text name;
  // The header alone is five rows, and true means that nothing is left to import. One deleted
  // value adds two rows and turns the answer to false.
  model.Init_HelperFile_Reg(reg, name, u"Main");
  EXPECT_TRUE(model.PruneRegRows(reg));
  EXPECT_EQ(reg.Count(), 5);
  TStringList bat;
  model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\Old\\", u"v", bat, reg);
  EXPECT_FALSE(model.PruneRegRows(reg));
  while (reg.Count() <= 20) reg.Add(u"; filler");
  EXPECT_FALSE(model.PruneRegRows(reg));
}

TEST_F(HelperScriptsTest, BatchPruningDropsRowsOfGonePathsOnly) {
  TStringList bat;
  Text name;
  model.Init_HelperFile_Batch(bat, name, u"Main");
  m.fs.AddFile(u"C:\\Old\\gone.txt", "x");
  model.Batch_Delete_Dir(u"C:\\Old\\App\\", bat);
  model.Batch_Delete_File(u"C:\\Old\\gone.txt", bat);
  // Eight header rows, five for the folder and five for the file.
  ASSERT_EQ(bat.Count(), 18);
  EXPECT_FALSE(model.PruneBatRows(bat));
  EXPECT_EQ(bat.Count(), 18) << "every path is still there";

  // With both paths gone their ten rows are dropped from the list in place. True then means that
  // the batch script has nothing left to run.
  m.fs.Remove(u"C:\\Old\\gone.txt");
  m.fs.Remove(u"C:\\Old\\App");
  EXPECT_TRUE(model.PruneBatRows(bat));
  EXPECT_EQ(bat.Count(), 8) << "the header stays";

  // Can't tell is present: a folder that cannot be looked at keeps its rows.
  m.fs.AddFolder(u"C:\\Old\\Locked\\Inner");
  model.Batch_Delete_Dir(u"C:\\Old\\Locked\\Inner\\", bat);
  // Access is denied on the parent, so whether Inner exists cannot be found out. Taking that for
  // "gone" would drop the rows of a folder that may still need deleting.
  m.fs.DenyAccess(u"C:\\Old\\Locked");
  ASSERT_EQ(bat.Count(), 13);
  EXPECT_FALSE(model.PruneBatRows(bat));
  EXPECT_EQ(bat.Count(), 13);

  // The import row is something to run, its tool named by its absolute path.
  TStringList importOnly;
  model.AddRegImportRow(importOnly, u"C:\\ProgramData\\Sweepnova Scripts\\x.reg");
  EXPECT_EQ(importOnly[0],
            u"@\"C:\\Windows\\System32\\reg.exe\" import \"C:\\ProgramData\\Sweepnova Scripts\\x.reg\" /reg:64 >nul 2>nul");
  // The import row has no "if exist" guard to test, so it is kept and one such row is enough to
  // make the script worth running.
  EXPECT_FALSE(model.PruneBatRows(importOnly));

  while (bat.Count() <= 50) bat.Add(u"echo filler");
  EXPECT_FALSE(model.PruneBatRows(bat));
}

TEST_F(HelperScriptsTest, ProgressRowsFollowTheRowCount) {
  const Text text = u"@echo Removing data relating to the uninstalled software... ";
  TStringList rows;
  for (int i = 0; i < 100; ++i) rows.Add(u"row " + IntToStr(i));
  model.AddProgressEchoRows(rows);
  ASSERT_EQ(rows.Count(), 108);
  // Each percentage is the position divided by the rows in the list at that moment, including
  // progress rows already put in: 20/100 is 20.00, 30/101 is 29.70 and 80/106 is 75.47. The
  // closing row is written as 100.00 whatever its position.
  const std::pair<int32_t, TextView> expected[] = {{20, u"20.00"}, {30, u"29.70"}, {40, u"39.22"}, {50, u"48.54"},
                                                   {60, u"57.69"}, {70, u"66.67"}, {80, u"75.47"}, {81, u"100.00"}};
  // The percent sign is doubled because the batch interpreter prints "%%" as one.
  for (const auto& [at, percent] : expected) EXPECT_EQ(rows[at], text + Text(percent) + u"%%");
  // Eight progress rows stand before position 82, so it holds row 82 - 8 = 74.
  EXPECT_EQ(rows[82], u"row 74");
  // Again on the same list: the earlier progress rows go first.
  model.AddProgressEchoRows(rows);
  EXPECT_EQ(rows.Count(), 108);
  EXPECT_EQ(rows[81], text + u"100.00%%");

  TStringList nineteen;
  // Below 20 rows the list is left without progress rows, not even a closing one.
  for (int i = 0; i < 19; ++i) nineteen.Add(u"row");
  model.AddProgressEchoRows(nineteen);
  EXPECT_EQ(nineteen.Count(), 19);

  TStringList twentyFive;
  for (int i = 0; i < 25; ++i) twentyFive.Add(u"row");
  model.AddProgressEchoRows(twentyFive);
  ASSERT_EQ(twentyFive.Count(), 26);
  EXPECT_EQ(twentyFive[11], text + u"100.00%%");
  // A closing row before row 20 stays, and a second one is added.
  model.AddProgressEchoRows(twentyFive);
  EXPECT_EQ(twentyFive.Count(), 27);
}

TEST_F(HelperScriptsTest, ScriptsAreWrittenOnlyIntoTheAdminOnlyFolder) {
  // The tick is the 32-bit one.
  m.time.Set(0x100000000ull + 793410452);
  // The name is built from kind, session ID and tick. Adding 2^32 to the clock shows that only the
  // low 32 bits of the tick reach the name.
  TStringList bat, reg;
  Text batName, regName;
  model.Init_HelperFile_Batch(bat, batName, u"Main");
  model.Init_HelperFile_Reg(reg, regName, u"Main");
  EXPECT_EQ(batName, Text(kScriptFolder) + u"Sweepnova_CanBeRemoved_Main_2F4A61C0_793410452.bat");
  EXPECT_EQ(regName, Text(kScriptFolder) + u"Sweepnova_CanBeRemoved_Main_2F4A61C0_793410452.reg");
  // Choosing a script name already creates the folder with its restricted rights, before a script
  // is saved there.
  auto security = m.fs.GetSecurity(u"C:\\ProgramData\\Sweepnova Scripts");
  ASSERT_TRUE(security.has_value());
  EXPECT_TRUE(security->adminOwned && security->adminsOnly);
  ASSERT_EQ(bat.Count(), 8);
  EXPECT_EQ(bat[3], u":: Date: 15.06.2024");
  EXPECT_EQ(bat[4], u":: IsUserAdmin: 1\r\n");
  EXPECT_EQ(bat[6], u"echo Please wait, this can take a few minutes. This script is running to ensure the selected "
                    u"software are fully uninstalled.");
  ASSERT_EQ(reg.Count(), 5);
  EXPECT_EQ(reg[3], u"; Date: 15.06.2024");

  model.Batch_Delete_Dir(u"C:\\Old\\\u00e9t\u00e9\\", bat);
  model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\Caf\u00e9\\", u"v", bat, reg);
  model.SaveScript(bat, batName);
  model.SaveScript(reg, regName);
  const std::string batBytes = FileBytes(batName);
  // The file has to begin with the command itself, since a byte order mark in front would spoil
  // the first line. chcp 65001 comes before the rows with paths, so that the interpreter reads
  // them as UTF-8.
  EXPECT_EQ(batBytes.rfind("@setlocal DisableDelayedExpansion\r\n@chcp 65001 >nul\r\n@echo off\r\n\r\n", 0), 0u);
  EXPECT_NE(batBytes.find("\"C:\\Old\\\xc3\xa9t\xc3\xa9\\\\\""), std::string::npos) << "UTF-8";
  const std::string regBytes = FileBytes(regName);
  EXPECT_EQ(regBytes.rfind("Windows Registry Editor Version 5.00\r\n\r\n", 0), 0u);
  // Here é is the single byte E9, where the batch script has C3 A9. The registry script has room
  // only for characters of the code page.
  EXPECT_NE(regBytes.find("\r\n\r\n[HKEY_CURRENT_USER\\Software\\Caf\xe9]\r\n\"v\"=-\r\n"), std::string::npos)
      << "the ANSI code page";

  // Nothing to write, or a name outside the folder: no file.
  model.SaveScript(TStringList(), Text(kScriptFolder) + u"empty.bat");
  EXPECT_FALSE(m.fs.FileExists(Text(kScriptFolder) + u"empty.bat"));
  // The folder is created first, so that the missing file is owed to the refused place and not to
  // a missing folder.
  m.fs.AddFolder(u"C:\\Users\\me\\AppData\\Local\\Temp");
  model.SaveScript(bat, u"C:\\Users\\me\\AppData\\Local\\Temp\\Sweepnova_CanBeRemoved_Main.bat");
  EXPECT_FALSE(m.fs.FileExists(u"C:\\Users\\me\\AppData\\Local\\Temp\\Sweepnova_CanBeRemoved_Main.bat"));
  // A subfolder of the script folder is refused too: the file has to lie directly in it.
  model.SaveScript(bat, Text(kScriptFolder) + u"Sub\\x.bat");
  EXPECT_FALSE(m.fs.FileExists(Text(kScriptFolder) + u"Sub\\x.bat"));

  // A folder that others may write into is used for nothing.
  m.fs.SetSecurity(u"C:\\ProgramData\\Sweepnova Scripts", {true, false});
  model.SaveScript(bat, Text(kScriptFolder) + u"again.bat");
  EXPECT_FALSE(m.fs.FileExists(Text(kScriptFolder) + u"again.bat"));
  // The script from the earlier save is still there, yet it is not started: the folder's rights
  // are checked again at each run, not just when writing.
  model.RunBatFile(batName, 300000);
  EXPECT_EQ(model.FStats_BatsRun, 0);
  EXPECT_TRUE(m.procs.shellStarted.empty());
  Text none;
  // An empty name tells the caller that there is no place to write a script.
  model.Init_HelperFile_Batch(bat, none, u"Main");
  EXPECT_EQ(none, u"");
}

TEST_F(HelperScriptsTest, BatchScriptsRunElevatedThroughTheSystemInterpreter) {
  TStringList bat;
  Text batName;
  model.Init_HelperFile_Batch(bat, batName, u"Main");
  model.RunBatFile(batName, 300000);
  EXPECT_EQ(model.FStats_BatsRun, 0) << "a script that was never saved is not run";
  EXPECT_TRUE(m.procs.shellStarted.empty());

  model.SaveScript(bat, batName);
  model.RunBatFile(batName, 300000);
  EXPECT_EQ(model.FStats_BatsRun, 1) << "counted whatever its outcome";
  ASSERT_EQ(m.procs.shellStarted.size(), 1u);
  const platform::ShellStartRequest& start = m.procs.shellStarted[0];
  EXPECT_EQ(start.verb, u"runas");
  EXPECT_EQ(start.file, u"C:\\Windows\\System32\\cmd.exe");
  // /D skips AutoRun commands, /V:OFF keeps "!" literal and /C ends the interpreter after the
  // script. The quotes are doubled because cmd strips the outer pair and needs the inner one for
  // the blank in the folder name.
  EXPECT_EQ(start.parameters, u"/D /V:OFF /C \"\"" + batName + u"\"\"");
  EXPECT_EQ(start.show, platform::ShowCommand::Normal);

  // A 32-bit process on 64-bit Windows reaches the 64-bit interpreter through "Sysnative".
  m.wow.answer = platform::Wow64Answer::Yes;
  // The answer is taken up when this is called, so each change of the fake needs another call. The
  // second one puts the state back for the tests that follow.
  InitFsRedirectionApi();
  model.RunBatFile(batName, 300000);
  m.wow.answer = platform::Wow64Answer::No;
  InitFsRedirectionApi();
  ASSERT_EQ(m.procs.shellStarted.size(), 2u);
  EXPECT_EQ(m.procs.shellStarted[1].file, u"C:\\Windows\\Sysnative\\cmd.exe");
}

}  // namespace

// What only the fake machine does: tests build it, so its own rules need checking.
#include <gtest/gtest.h>

#include "platform/fake/NameRules.h"
#include "platform/fake/FakeMachine.h"
#include "platform/fake/RegFileImport.h"
#include "platform/fake/ShellLinkFormat.h"

using namespace platform;

// Denial hides a key's contents from within, not the key from its parent. Value and subkey are
// written before the denial, so AccessDenied here covers data that does exist, and it reaches
// Inner although only Locked was named.
TEST(FakeRegistry, DeniedKeysAndEverythingBelowThem) {
  FakeRegistry reg;
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Locked\\Inner", RegValue::Dword(u"x", 1));
  reg.DenyAccess(RegRoot::LocalMachine, u"SOFTWARE\\Locked");
  RegValue v;
  EXPECT_EQ(reg.KeyExists(RegRoot::LocalMachine, u"SOFTWARE\\Locked", RegView::Key64), Status::AccessDenied);
  EXPECT_EQ(reg.ReadValue(RegRoot::LocalMachine, u"SOFTWARE\\Locked\\Inner", RegView::Key64, u"x", v),
            Status::AccessDenied);
  RegNameList valueNames;
  EXPECT_EQ(reg.EnumValueNames(RegRoot::LocalMachine, u"SOFTWARE\\Locked\\Inner", RegView::Key64, valueNames),
            Status::AccessDenied);
  // The name list starts empty and must stay so: a refused enumeration hands out no names
  // alongside its error status.
  EXPECT_TRUE(valueNames.empty());
  RegNameList subKeyNames;
  EXPECT_EQ(reg.EnumSubKeyNames(RegRoot::LocalMachine, u"SOFTWARE\\Locked", RegView::Key64, subKeyNames),
            Status::AccessDenied);
  EXPECT_TRUE(subKeyNames.empty());
  std::vector<std::u16string> names;
  // Listing SOFTWARE itself still works and names Locked, since the denial starts at that key and
  // not above it.
  EXPECT_EQ(reg.EnumSubKeys(RegRoot::LocalMachine, u"SOFTWARE", RegView::Key64, names), Status::Ok);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Locked"});
}

// A cycle of links ends the walk; reads through links afterwards still follow them.
TEST(FakeRegistry, ALinkCycleDoesNotStopLaterLinksFromResolving) {
  FakeRegistry reg;
  reg.AddLink(RegRoot::LocalMachine, u"SOFTWARE\\LoopA", RegRoot::LocalMachine, u"SOFTWARE\\LoopB");
  reg.AddLink(RegRoot::LocalMachine, u"SOFTWARE\\LoopB", RegRoot::LocalMachine, u"SOFTWARE\\LoopA");
  reg.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\Target", RegValue::Dword(u"x", 7));
  reg.AddLink(RegRoot::LocalMachine, u"SOFTWARE\\Alias", RegRoot::LocalMachine, u"SOFTWARE\\Target");
  RegValue v;
  // Each round first walks into the cycle and then through a good link, so anything a failed walk
  // left behind, such as a depth count, would build up over 20 rounds and break Alias. The first
  // check accepts any status but Ok; the second stops at once and prints the round.
  for (int round = 0; round < 20; ++round) {
    EXPECT_NE(reg.ReadValue(RegRoot::LocalMachine, u"SOFTWARE\\LoopA", RegView::Key64, u"x", v), Status::Ok);
    ASSERT_EQ(reg.ReadValue(RegRoot::LocalMachine, u"SOFTWARE\\Alias", RegView::Key64, u"x", v), Status::Ok) << round;
  }
}

// ResolveView works on the path text alone, so no registry is built. Default behaves like Key32.
// The node is inserted after SOFTWARE, or after Classes for CLSID, while .txt under Classes stays
// shared. A path that already names Wow6432Node does not get it twice, and CurrentUser and SYSTEM
// paths pass unchanged.
TEST(FakeRegistry, ViewsRedirectLikeWindows) {
  struct Case {
    RegRoot root;
    std::u16string_view path;
    RegView view;
    std::u16string_view resolved;
  } cases[] = {
      {RegRoot::LocalMachine, u"SOFTWARE\\App", RegView::Key32, u"SOFTWARE\\Wow6432Node\\App"},
      {RegRoot::LocalMachine, u"SOFTWARE\\App", RegView::Default, u"SOFTWARE\\Wow6432Node\\App"},
      {RegRoot::LocalMachine, u"SOFTWARE\\App", RegView::Key64, u"SOFTWARE\\App"},
      {RegRoot::LocalMachine, u"Software\\Wow6432Node\\App", RegView::Key32, u"Software\\Wow6432Node\\App"},
      {RegRoot::LocalMachine, u"SOFTWARE\\Classes\\.txt", RegView::Key32, u"SOFTWARE\\Classes\\.txt"},
      {RegRoot::LocalMachine, u"SOFTWARE\\Classes\\CLSID\\{x}", RegView::Key32,
       u"SOFTWARE\\Classes\\Wow6432Node\\CLSID\\{x}"},
      {RegRoot::ClassesRoot, u"CLSID\\{x}", RegView::Key32, u"Wow6432Node\\CLSID\\{x}"},
      {RegRoot::CurrentUser, u"Software\\App", RegView::Key32, u"Software\\App"},
      {RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet", RegView::Key32, u"SYSTEM\\CurrentControlSet"},
  };
  // The pointer difference gives the row's index from 0, so a failure message points to its row in
  // the table.
  for (auto& c : cases)
    EXPECT_EQ(FakeRegistry::ResolveView(c.root, c.path, c.view), c.resolved) << "case " << (&c - cases);
}

// Lines count from 1 and blank ones count too: header 1, blank 2, key 3, x 4, y 5.
TEST(FakeRegistry, ImportReportsTheBadLine) {
  FakeRegistry reg;
  std::string error;
  EXPECT_FALSE(ImportRegFile(reg, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:1\n\"y\"=bogus\n", &error));
  EXPECT_EQ(error, "line 5: bad value data");
  RegValue v;
  // An import is not all or nothing: x, read before the bad line, stays in the registry after the
  // failure.
  EXPECT_EQ(reg.ReadValue(RegRoot::LocalMachine, u"A", RegView::Key64, u"x", v), Status::Ok);
  // A value line with no key above it has nowhere to go, and an unknown root name is an error
  // rather than a skipped section.
  EXPECT_FALSE(ImportRegFile(reg, "\"x\"=\"1\"\n", &error));
  EXPECT_FALSE(ImportRegFile(reg, "[HKEY_NOWHERE\\A]\n", &error));
}

TEST(FakeRegistry, ImportRefusesMalformedNumbers) {
  for (const char* data : {"dword:", "dword:12g4", "dword:123456789", "dword: 1", "dword:-1", "dword:0x10",
                           "hex(zz):00", "hex():00", "hex:1g", "hex:123"}) {
    FakeRegistry reg;
    std::string error;
    EXPECT_FALSE(ImportRegFile(reg, std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=") + data + "\n", &error)) << data;
    EXPECT_EQ(error, "line 3: bad value data") << data;
  }
  FakeRegistry reg;
  // The accepted counterpart: hex digits may mix upper and lower case, and an empty element
  // between two commas does not fail the import.
  ASSERT_TRUE(ImportRegFile(reg, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:FFFFfffe\n\"y\"=hex(b):01,02,,03\n"));
  RegValue v;
  ASSERT_EQ(reg.ReadValue(RegRoot::LocalMachine, u"A", RegView::Key64, u"x", v), Status::Ok);
  EXPECT_EQ(v.number, 0xFFFFFFFEu);
}

// Lines take effect in file order, so a value or key set earlier in the same text can be deleted
// further down. The backslash at the line end joins the next line, whose leading blanks are
// dropped: 01 and 02,03 become the bytes 1, 2, 3. The text uses CRLF line ends, unlike the other
// import tests.
TEST(FakeRegistry, ImportDeletesKeysAndValuesAndJoinsContinuedHex) {
  FakeRegistry reg;
  ASSERT_TRUE(ImportRegFile(reg,
                            "Windows Registry Editor Version 5.00\r\n"
                            "[HKEY_CURRENT_USER\\K\\Gone]\r\n"
                            "[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\"b\"=hex:01,\\\r\n  02,03\r\n\"a\"=-\r\n"
                            "[-HKEY_CURRENT_USER\\K\\Gone]\r\n"));
  RegValue v;
  EXPECT_EQ(reg.ReadValue(RegRoot::CurrentUser, u"K", RegView::Key64, u"a", v), Status::NotFound);
  ASSERT_EQ(reg.ReadValue(RegRoot::CurrentUser, u"K", RegView::Key64, u"b", v), Status::Ok);
  EXPECT_EQ(v.bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(reg.KeyExists(RegRoot::CurrentUser, u"K\\Gone", RegView::Key64), Status::NotFound);
}

// Traced: One, Two, Three, Four loses Two; Three is then replaced in its own place and takes the
// new spelling "three"; Two, set again, counts as new and goes last.
TEST(FakeRegistry, ValuesKeepTheirOrderThroughReplacingAndDeleting) {
  FakeRegistry reg;
  for (const char16_t* name : {u"One", u"Two", u"Three", u"Four"})
    reg.SetValue(RegRoot::LocalMachine, u"K", RegValue::Sz(name, name));
  reg.DeleteValue(RegRoot::LocalMachine, u"K", u"TWO");
  reg.SetValue(RegRoot::LocalMachine, u"K", RegValue::Sz(u"three", u"again"));  // replaces, whatever the case
  reg.SetValue(RegRoot::LocalMachine, u"K", RegValue::Sz(u"Two", u"back"));     // comes back at the end
  std::vector<RegValue> values;
  ASSERT_EQ(reg.EnumValues(RegRoot::LocalMachine, u"K", RegView::Key64, values), Status::Ok);
  std::vector<std::u16string> seen;
  for (const RegValue& v : values) seen.push_back(v.name + u"=" + v.text);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"One=One", u"three=again", u"Four=Four", u"Two=back"}));
  RegValue v;
  // Four moved up a place when Two was deleted, so this lookup shows that names still lead to the
  // right value after the shift.
  ASSERT_EQ(reg.ReadValue(RegRoot::LocalMachine, u"K", RegView::Key64, u"FOUR", v), Status::Ok);
  EXPECT_EQ(v.text, u"Four");
}

TEST(FakeFileSystem, AttributesTimesAndDeniedFolders) {
  FakeFileSystem fs;
  fs.AddFile(u"C:\\App\\hidden.ini", "x", attr::Hidden | attr::Archive);
  fs.SetTimes(u"C:\\App\\hidden.ini", 10, 20);
  std::vector<FileEntry> entries;
  ASSERT_EQ(fs.ListFolder(u"C:\\app", u"*", entries), Status::Ok);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].attributes, attr::Hidden | attr::Archive);
  // Of the two times set above, the second is the last write time.
  EXPECT_EQ(entries[0].lastWriteTime, 20);
  fs.DenyAccess(u"C:\\App");
  entries.clear();
  EXPECT_EQ(fs.ListFolder(u"C:\\App", u"*", entries), Status::AccessDenied);
  // Writing does not create missing parent folders, whereas AddFile above did create C:\App. Tests
  // that write must add the folder first.
  EXPECT_EQ(fs.WriteFileBytes(u"C:\\NoFolder\\a.txt", "x"), Status::NotFound);
}

// The failures the real machine shows only on a locked-down or networked
// machine: "can't tell" never reads as "absent".
TEST(FakeFileSystem, CantTellIsNeverAbsent) {
  // The two failures differ at the folder itself: a denied one can still be queried, a
  // disconnected one cannot. Inside the denied folder an existing and a missing file give the same
  // answer, so the status does not reveal which is there.
  FakeFileSystem fs;
  fs.AddFile(u"C:\\Locked\\inner.txt", "x");
  fs.AddFile(u"C:\\Share\\remote.txt", "x");
  fs.DenyAccess(u"C:\\Locked");
  fs.Disconnect(u"C:\\Share");
  struct Case {
    std::u16string_view path;
    Status status;
  } cases[] = {
      {u"C:\\Locked", Status::Ok},  // seen from its parent
      {u"C:\\Locked\\inner.txt", Status::AccessDenied},
      {u"C:\\Locked\\missing.txt", Status::AccessDenied},
      {u"C:\\Share", Status::Failed},
      {u"C:\\Share\\remote.txt", Status::Failed},
      {u"C:\\Missing\\file.txt", Status::NotFound},
  };
  for (auto& c : cases) {
    FileEntry info;
    EXPECT_EQ(fs.QueryAttributes(c.path, info), c.status) << "case " << (&c - cases);
    std::string bytes;
    // The only row that expects Ok is a folder, which has no bytes to read, so reading is compared
    // for the failing rows alone.
    if (c.status != Status::Ok) {
      EXPECT_EQ(fs.ReadFileBytes(c.path, bytes), c.status) << "case " << (&c - cases);
    }
  }
  // The yes/no forms answer only what they saw.
  EXPECT_FALSE(fs.FileExists(u"C:\\Locked\\inner.txt"));
  EXPECT_TRUE(fs.DirectoryExists(u"C:\\Locked"));
  // No value rather than 0, so that an unknown size cannot be taken for an empty file.
  EXPECT_EQ(fs.FileSize(u"C:\\Share\\remote.txt"), std::nullopt);

  std::vector<FileEntry> entries;
  EXPECT_EQ(fs.ListFolder(u"C:\\Share", u"*", entries), Status::Failed);
  EXPECT_EQ(fs.WriteFileBytes(u"C:\\Locked\\new.txt", "x"), Status::AccessDenied);
  EXPECT_EQ(fs.WriteFileBytes(u"C:\\Share\\remote.txt", "y"), Status::Failed);
}

// The listing delivers one of the two files and then fails. The entry already found stays in the
// list, so a caller must go by the status and not by whether entries arrived.
TEST(FakeFileSystem, ListingThatBreaksOffFails) {
  FakeFileSystem fs;
  fs.AddFile(u"C:\\Net\\a.txt", "");
  fs.AddFile(u"C:\\Net\\b.txt", "");
  fs.BreakListing(u"C:\\Net");
  std::vector<FileEntry> entries;
  EXPECT_EQ(fs.ListFolder(u"C:\\Net", u"*", entries), Status::Failed);
  EXPECT_EQ(entries.size(), 1u);
}

TEST(FakeFileSystem, PathsWithForwardOrTrailingSeparators) {
  FakeFileSystem fs;
  fs.AddFolder(u"C:\\App\\Sub");
  EXPECT_EQ(fs.WriteFileBytes(u"C:/App/Sub/a.txt", "abc"), Status::Ok);
  EXPECT_EQ(fs.FileSize(u"c:\\app\\sub\\A.TXT"), std::optional<uint64_t>(3));
  // Remove accepts a trailing separator and takes the folder together with the file in it; the
  // parent remains.
  fs.Remove(u"C:\\App\\Sub\\");
  EXPECT_FALSE(fs.DirectoryExists(u"C:\\App\\Sub"));
  EXPECT_TRUE(fs.DirectoryExists(u"C:\\App\\"));
}

// Links the fake builds beyond the contract's junction: file and folder
// symbolic links, a dangling link, a loop, and failures met through a link.
TEST(FakeFileSystem, LinksResolveLikeWindows) {
  // The last argument of AddSymbolicLink is true for a link to a folder and false for one to a
  // file. The two junctions under Loop point at each other, so a walk through either never reaches
  // a real folder.
  FakeFileSystem fs;
  fs.AddFile(u"D:\\Data\\real.txt", "real");
  fs.AddFile(u"D:\\Locked\\secret.txt", "s");
  fs.DenyAccess(u"D:\\Locked");
  fs.AddSymbolicLink(u"C:\\App\\data", u"D:\\Data", true);
  fs.AddSymbolicLink(u"C:\\App\\alias.txt", u"D:\\Data\\real.txt", false);
  fs.AddSymbolicLink(u"C:\\App\\gone", u"D:\\Nowhere", true);
  fs.AddJunction(u"C:\\App\\locked", u"D:\\Locked");
  fs.AddJunction(u"C:\\Loop\\a", u"C:\\Loop\\b");
  fs.AddJunction(u"C:\\Loop\\b", u"C:\\Loop\\a");
  std::string bytes;
  EXPECT_EQ(fs.ReadFileBytes(u"C:\\App\\alias.txt", bytes), Status::Ok);
  EXPECT_EQ(bytes, "real");
  EXPECT_EQ(fs.ReadFileBytes(u"C:\\App\\data\\real.txt", bytes), Status::Ok);
  FileEntry info;
  ASSERT_EQ(fs.QueryAttributes(u"C:\\App\\alias.txt", info), Status::Ok);
  EXPECT_EQ(info.attributes, attr::Archive | attr::ReparsePoint) << "the link's own entry";
  ASSERT_EQ(fs.QueryAttributes(u"C:\\App\\gone", info), Status::Ok) << "a dangling link is still there";
  std::vector<FileEntry> entries;
  // Querying gone above saw the link itself; listing has to enter the target, which is missing.
  EXPECT_EQ(fs.ListFolder(u"C:\\App\\gone", u"*", entries), Status::NotFound);
  EXPECT_EQ(fs.ListFolder(u"C:\\App\\locked", u"*", entries), Status::AccessDenied);
  EXPECT_EQ(fs.QueryAttributes(u"C:\\App\\locked\\secret.txt", info), Status::AccessDenied);
  // A loop gives Failed, not NotFound, because the walk never got far enough to say whether x
  // exists.
  EXPECT_EQ(fs.QueryAttributes(u"C:\\Loop\\a\\x", info), Status::Failed);
  EXPECT_EQ(fs.WriteFileBytes(u"C:\\App\\data\\new.txt", "n"), Status::Ok);
  EXPECT_TRUE(fs.FileExists(u"D:\\Data\\new.txt")) << "written in the target";
  std::u16string longPath;
  // Only the spelling is corrected, REAL.txt to real.txt; the element data stays although the file
  // lies under D:\Data.
  EXPECT_EQ(fs.LongPathName(u"C:\\App\\data\\REAL.txt", longPath), Status::Ok);
  EXPECT_EQ(longPath, u"C:\\App\\data\\real.txt") << "links are not resolved in the long name";
}

TEST(FakeFileSystem, ShortNamesAndNormalisedElements) {
  FakeFileSystem fs;
  fs.AddFile(u"C:\\Program Files\\Acme Tool\\tool.exe", "MZ");
  fs.SetShortName(u"C:\\Program Files", u"PROGRA~1");
  fs.SetShortName(u"C:\\Program Files\\Acme Tool", u"ACMETO~1");
  std::u16string longPath;
  // Each element is replaced on its own, whether it is a short name or just differs in case.
  ASSERT_EQ(fs.LongPathName(u"c:\\progra~1\\acmeto~1\\TOOL.EXE", longPath), Status::Ok);
  EXPECT_EQ(longPath, u"C:\\Program Files\\Acme Tool\\tool.exe");
  // A short name that was never set leads nowhere; the fake does not derive one from the long
  // name.
  EXPECT_EQ(fs.LongPathName(u"C:\\PROGRA~2\\x", longPath), Status::NotFound);
  EXPECT_TRUE(fs.FileExists(u"C:\\Program Files.\\Acme Tool.\\tool.exe. ."));
  EXPECT_FALSE(fs.FileExists(u"C:\\Program Files \\Acme Tool\\tool.exe")) << "a blank inside the path stays";
  EXPECT_TRUE(fs.FileExists(u"\\\\.\\C:\\Program Files.\\Acme Tool\\tool.exe"));
  EXPECT_TRUE(fs.FileExists(u"\\\\?\\C:\\Program Files\\Acme Tool\\tool.exe"));
  EXPECT_FALSE(fs.FileExists(u"\\\\?\\C:\\Program Files.\\Acme Tool\\tool.exe")) << "taken as written";
  // Removing by short path takes the real folder with its contents, and the short name stops
  // resolving as well.
  fs.Remove(u"C:\\PROGRA~1\\ACMETO~1");
  EXPECT_FALSE(fs.DirectoryExists(u"C:\\Program Files\\Acme Tool"));
  EXPECT_EQ(fs.LongPathName(u"C:\\PROGRA~1\\ACMETO~1", longPath), Status::NotFound);
}

TEST(FakeShellLinks, StringsOverTheFormatsLimitAreRefusedNotCut) {
  FakeMachine m;
  m.fs.AddFolder(u"C:\\Links");
  // The format stores a string's length in 16 bits, so 65535 characters is the most it can hold.
  // One more would wrap the count to 0, which is why Write must refuse it in either text field and
  // leave no file behind.
  const std::u16string longest(65535, u'a');
  ASSERT_EQ(m.links.Write(u"C:\\Links\\a.lnk", {u"C:\\app.exe", longest, u""}), Status::Ok);
  ShellLinkInfo read;
  ASSERT_EQ(m.links.Read(u"C:\\Links\\a.lnk", read), Status::Ok);
  EXPECT_EQ(read.arguments, longest);
  EXPECT_EQ(m.links.Write(u"C:\\Links\\b.lnk", {u"C:\\app.exe", longest + u"a", u""}), Status::Failed);
  EXPECT_EQ(m.links.Write(u"C:\\Links\\c.lnk", {u"C:\\app.exe", u"", longest + u"a"}), Status::Failed);
  EXPECT_FALSE(m.fs.FileExists(u"C:\\Links\\b.lnk"));
}

TEST(FakeShellLinks, ALinkInfoTooShortForItsHeaderIsNoLink) {
  // The converter returns a fixed string because the target is the only text here. fromAnsi below
  // widens byte by byte, which is right for plain ASCII only.
  const std::string good = *WriteShellLinkBytes({u"C:\\app.exe", u"", u""}, [](std::u16string_view) { return std::string("C:\\app.exe"); });
  auto fromAnsi = [](const std::string& a) { return std::u16string(a.begin(), a.end()); };
  ShellLinkInfo info;
  ASSERT_TRUE(ParseShellLinkBytes(good, fromAnsi, info));
  // The file ends with a LinkInfo of 28 bytes whose header claims the 36 bytes of the Unicode offsets.
  std::string shortInfo = good.substr(0, 0x4C + 0x1C);
  // The link header takes 0x4C (76) bytes and the LinkInfo follows directly. Its first four bytes,
  // lowest first, hold its size, now set to 0x1C (28) to agree with the cut: 76 + 28 = 104. So
  // only the header length inside it is wrong.
  shortInfo[0x4C] = 0x1C;
  shortInfo[0x4D] = shortInfo[0x4E] = shortInfo[0x4F] = 0;
  ASSERT_EQ(shortInfo.size(), 104u);
  EXPECT_FALSE(ParseShellLinkBytes(shortInfo, fromAnsi, info));
  // A header longer than the LinkInfo it starts.
  std::string longHeader = good;
  // The LinkInfo's second 32-bit field is its header length; the low byte becomes 127.
  longHeader[0x4C + 4] = 0x7F;
  EXPECT_FALSE(ParseShellLinkBytes(longHeader, fromAnsi, info));
}

// In each Security pair the owner comes first and the access list second. Prepare must give the
// same answer as Verify: it refuses an existing folder that fails the check and does not repair
// it.
TEST(FakeProtectedFolders, OwnerAndAccessListMustBothBeAdministrators) {
  FakeMachine m;
  m.fs.AddFolder(u"C:\\ProgramData\\Scripts");
  struct Case {
    FakeFileSystem::Security security;
    uint32_t attributes;
    Status expected;
  } cases[] = {
      {{true, true}, attr::Directory, Status::Ok},
      {{true, false}, attr::Directory, Status::AccessDenied},   // others may write into it
      {{false, true}, attr::Directory, Status::AccessDenied},   // its owner may change the list
      {{true, true}, attr::Directory | attr::ReparsePoint, Status::AccessDenied},  // a junction to elsewhere
  };
  for (const Case& c : cases) {
    // Adding the folder again replaces its attributes, which is how the last row turns it into a
    // reparse point.
    m.fs.AddFolder(u"C:\\ProgramData\\Scripts", c.attributes);
    m.fs.SetSecurity(u"C:\\ProgramData\\Scripts", c.security);
    EXPECT_EQ(m.protectedDirs.Verify(u"C:\\ProgramData\\Scripts"), c.expected) << (&c - cases);
    EXPECT_EQ(m.protectedDirs.Prepare(u"C:\\ProgramData\\Scripts"), c.expected) << (&c - cases);
  }
  // The folder is still the reparse point of the last row, which gave AccessDenied; with its
  // parent disconnected the answer becomes Failed.
  m.fs.Disconnect(u"C:\\ProgramData");
  EXPECT_EQ(m.protectedDirs.Verify(u"C:\\ProgramData\\Scripts"), Status::Failed);
}

// A pattern must cover the whole name, so a*b*c matches aXbXc but not abcd, where the d is left
// over. A ? needs exactly one character, *.* also takes a name without a dot, and case is ignored
// beyond ASCII.
TEST(Wildcard, MatchesLikeFindFirstFile) {
  struct Case {
    std::u16string_view name, pattern;
    bool match;
  } cases[] = {
      {u"App.EXE", u"*.exe", true}, {u"App.exe.bak", u"*.exe", false}, {u"README", u"*.*", true},
      {u"abc", u"a?c", true},       {u"ac", u"a?c", false},            {u"Ωμεγα.txt", u"ωΜΕΓΑ.*", true},
      {u"aXbXc", u"a*b*c", true},   {u"abcd", u"a*b*c", false},        {u"", u"*", true},
  };
  for (auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << "case " << (&c - cases);
}

/*
 * Checks how the uninstall entries of the Windows registry become programs. The fixture puts
 * program files on a fake disk, each test writes entries into a fake registry, runs the pass and
 * then reads the global program list or the owners of a key. Other tests call the helpers
 * directly: the one that reads an entry's paths and command, the one that drops unusable paths,
 * and the one that ties an entry to a package id. The last test runs the whole scan to see what
 * finalisation adds. Entries and files have to be in place before the pass runs.
 */
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/discovery/scan/ScanDriver.h"

namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

// The prefixes end in a backslash, and the tests append the subkey and one more backslash, which
// is the form in which a program stores its uninstall key.
constexpr const char16_t* kHklm64 = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Entries written through the 32-bit view are expected under Wow6432Node.
constexpr const char16_t* kHklm32 =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// The case table tells its per-user row by comparing with this pointer and not with the text, so
// such a row has to use this constant and not a spelled-out copy.
constexpr const char16_t* kHkcu = u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

class UninstallPass : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    // These files have to exist because the pass looks at the disk: an unquoted command, for
    // instance, is quoted only around a program that is there. A new entry with a path usually
    // needs its file here too.
    for (const char16_t* file :
         {u"C:\\Program Files\\Acme Editor\\editor.exe", u"C:\\Program Files\\Acme Editor\\uninst.exe",
          u"C:\\Program Files (x86)\\Blue Viewer\\viewer.exe", u"C:\\Program Files (x86)\\Blue Viewer\\unins000.exe",
          u"C:\\Users\\User\\AppData\\Local\\CloudSync\\Update.exe", u"C:\\Program Files\\Golf\\golf.exe",
          u"C:\\Program Files\\Hotel Chat\\uninstall.exe", u"C:\\Program Files\\India Tool\\unins.exe",
          u"C:\\Program Files\\Juliet Notes\\uninstall.exe", u"C:\\Program Files\\Echo Runtime\\uninst.exe",
          u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Kilo\\kilo.exe"})
      m.fs.AddFile(file, "MZ");
  }
};

struct TEntryCase {
  const char16_t* FName;       // the program's name
  const char16_t* FItem;       // its uninstall key item
  const char16_t* FPublisher;
  // Empty when the entry is expected to yield no main folder, as for the msiexec command of Delta
  // Tools, which names no folder.
  const char16_t* FMainDir;
  // The command as the program keeps it, after the choice of the quiet one and after any quoting.
  const char16_t* FCommand;
};

// One entry for each shape, all read by a single run of the pass, so the entries must also not
// disturb one another. The table below gives the expected program for each of them in the same
// order.
TEST_F(UninstallPass, EntriesOfTheRealShapes) {
  // A 64-bit installer: quoted command, icon with an index.
  AddEntry(u"AcmeEditor", {{u"DisplayName", u"Acme Editor"}, {u"Publisher", u"Acme Software"},
                           {u"InstallLocation", u"C:\\Program Files\\Acme Editor"},
                           {u"DisplayIcon", u"C:\\Program Files\\Acme Editor\\editor.exe,0"},
                           {u"UninstallString", u"\"C:\\Program Files\\Acme Editor\\uninst.exe\""}});
  // A 32-bit installer's entry with its version and bitness in the name, quiet command preferred.
  AddEntry(u"Blue Viewer_is1", {{u"DisplayName", u"Blue Viewer 2.1 (x86)"}, {u"Publisher", u"Blue Labs"},
                                {u"InstallLocation", u"C:\\Program Files (x86)\\Blue Viewer\\"},
                                {u"UninstallString", u"\"C:\\Program Files (x86)\\Blue Viewer\\unins000.exe\""},
                                {u"QuietUninstallString", u"\"C:\\Program Files (x86)\\Blue Viewer\\unins000.exe\" /SILENT"}},
           RegView::Key32);
  // A per-user entry with an unquoted command.
  AddEntry(u"CloudSync", {{u"DisplayName", u"Cloud Sync"}, {u"Publisher", u"Cloudy Inc"},
                          {u"UninstallString", u"C:\\Users\\User\\AppData\\Local\\CloudSync\\Update.exe --uninstall"}},
           RegView::Key64, RegRoot::CurrentUser);
  // A Windows Installer product under its product code.
  AddEntry(u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}",
           {{u"DisplayName", u"Delta Tools"}, {u"Publisher", u"Delta Corp"},
            {u"UninstallString", u"MsiExec.exe /X{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}"}});
  // The install location names the program's executable.
  AddEntry(u"Golf", {{u"DisplayName", u"Golf Player"}, {u"InstallLocation", u"C:\\Program Files\\Golf\\golf.exe"},
                     {u"UninstallString", u"C:\\Program Files\\Golf\\golf.exe /uninstall"}});
  // The remark "(remove only)" is no part of the name and is cut from it, while "2.1 (x86)" of
  // Blue Viewer stays.
  AddEntry(u"HotelChat", {{u"DisplayName", u"Hotel Chat (remove only)"},
                          {u"UninstallString", u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""}});
  // Not valid only because of its year.
  AddEntry(u"IndiaTool", {{u"DisplayName", u"India Tool"}, {u"Publisher", u"India Software 2019"},
                          {u"UninstallString", u"\"C:\\Program Files\\India Tool\\unins.exe\""}});
  // The stray word "true" at the end is cut as well, leaving "Juliet Notes".
  AddEntry(u"JulietNotes", {{u"DisplayName", u"Juliet Notes true"},
                            {u"UninstallString", u"\"C:\\Program Files\\Juliet Notes\\uninstall.exe\""}});
  FindApps_Registry_Uninstall();

  // Golf Player shows two derivations: its location names golf.exe, so the folder around it
  // becomes the main folder, and its unquoted command gains quotes because that file exists. Cloud
  // Sync keeps its command as stored, since no space stands before the end of its program path.
  const TEntryCase cases[] = {
      {u"Acme Editor", kHklm64, u"Acme Software", u"c:\\program files\\acme editor\\",
       u"\"C:\\Program Files\\Acme Editor\\uninst.exe\""},
      {u"Blue Viewer 2.1 (x86)", kHklm32, u"Blue Labs", u"c:\\program files (x86)\\blue viewer\\",
       u"\"C:\\Program Files (x86)\\Blue Viewer\\unins000.exe\" /SILENT"},
      {u"Cloud Sync", kHkcu, u"Cloudy Inc", u"", u"C:\\Users\\User\\AppData\\Local\\CloudSync\\Update.exe --uninstall"},
      {u"Delta Tools", kHklm64, u"Delta Corp", u"", u"MsiExec.exe /X{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}"},
      {u"Golf Player", kHklm64, u"", u"c:\\program files\\golf\\",
       u"\"C:\\Program Files\\Golf\\golf.exe\" /uninstall"},
      // The uninstaller's folder becomes the main folder of the entries without a location.
      {u"Hotel Chat", kHklm64, u"", u"c:\\program files\\hotel chat\\",
       u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""},
      {u"India Tool", kHklm64, u"India Software", u"c:\\program files\\india tool\\",
       u"\"C:\\Program Files\\India Tool\\unins.exe\""},
      {u"Juliet Notes", kHklm64, u"", u"c:\\program files\\juliet notes\\",
       u"\"C:\\Program Files\\Juliet Notes\\uninstall.exe\""},
  };
  EXPECT_EQ(GLOB_AppList->size(), std::size(cases));
  // Runs parallel to the table above by index, so a case added there needs its subkey at the same
  // position here.
  const char16_t* subKeys[] = {u"AcmeEditor", u"Blue Viewer_is1", u"CloudSync", u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}",
                               u"Golf", u"HotelChat", u"IndiaTool", u"JulietNotes"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TEntryCase& c = cases[i];
    SCOPED_TRACE(TextToUtf8(c.FName));
    TApp* app = OneApp(c.FName);
    // Skips the checks of a program that was not found, which would dereference a null pointer,
    // and goes on with the remaining cases.
    if (app == nullptr) continue;
    EXPECT_TRUE(FastSameText(app->UninstallKey(), Text(c.FItem) + subKeys[i] + u"\\")) << TextToUtf8(app->UninstallKey());
    EXPECT_EQ(app->Publisher(), c.FPublisher);
    EXPECT_TRUE(FastSameText(app->MainAppDir(), c.FMainDir)) << TextToUtf8(app->MainAppDir());
    EXPECT_EQ(app->UninstalString(), c.FCommand);
    // The removal starts a per-user entry's command without the administrator's rights.
    EXPECT_EQ(app->UninstallStringPerUser(), c.FItem == kHkcu);
    // Names the function that added the program and the pass that called it.
    EXPECT_EQ(app->DetectionSource(), u"FindApp_AddOrGetApp: FindApps_Registry_Uninstall");
    EXPECT_TRUE(app->FixedName());
  }
}

// An unquoted command gets quotes only around a program file that exists;
// any other text is kept as stored.
TEST_F(UninstallPass, UnquotedCommandsAreQuotedOnlyAroundAnExistingProgram) {
  // "my.exe tools" is a folder whose name contains an extension followed by a space. Stopping at
  // the first ".exe" would look for a program C:\Program Files\my.exe, which does not exist, so
  // the search has to go on to run.exe.
  for (const char16_t* file : {u"C:\\Program Files\\Batch Tool\\uninstall.cmd", u"C:\\Program Files\\Old Tool\\remove.bat",
                               u"C:\\Program Files\\Old Tool\\remove.com", u"C:\\Program Files\\Setup Kit\\kit.msi",
                               u"C:\\Program Files\\my.exe tools\\run.exe"})
    m.fs.AddFile(file, "MZ");
  // REMOVE.COM is found although the file is stored in lower case, and keeps its stored spelling.
  // The Golf row already has a closing quote, which must not be doubled. "uninstall.cmdx" must not
  // be taken for the existing uninstall.cmd with an "x" left over. The CloudSync program exists,
  // but its path has no space and needs no quotes.
  const struct {
    const char16_t* FStored;
    const char16_t* FCommand;
  } cases[] = {
      {u"C:\\Program Files\\Batch Tool\\uninstall.cmd /quiet", u"\"C:\\Program Files\\Batch Tool\\uninstall.cmd\" /quiet"},
      {u"C:\\Program Files\\Old Tool\\remove.bat", u"\"C:\\Program Files\\Old Tool\\remove.bat\""},
      {u"C:\\Program Files\\Old Tool\\REMOVE.COM /s", u"\"C:\\Program Files\\Old Tool\\REMOVE.COM\" /s"},
      {u"C:\\Program Files\\Setup Kit\\kit.msi /x", u"\"C:\\Program Files\\Setup Kit\\kit.msi\" /x"},
      {u"C:\\Program Files\\Golf\\golf.exe\" /uninstall", u"\"C:\\Program Files\\Golf\\golf.exe\" /uninstall"},
      {u"C:\\Program Files\\my.exe tools\\run.exe -u", u"\"C:\\Program Files\\my.exe tools\\run.exe\" -u"},
      // Nothing there to quote: kept.
      {u"C:\\Program Files\\Batch Tool\\missing.exe /quiet", u"C:\\Program Files\\Batch Tool\\missing.exe /quiet"},
      {u"C:\\Program Files\\Batch Tool\\uninstall.cmdx /quiet", u"C:\\Program Files\\Batch Tool\\uninstall.cmdx /quiet"},
      {u"C:\\Program Files\\Batch Tool\\uninstall.ps1 -quiet", u"C:\\Program Files\\Batch Tool\\uninstall.ps1 -quiet"},
      {u"C:\\Users\\User\\AppData\\Local\\CloudSync\\Update.exe --uninstall",
       u"C:\\Users\\User\\AppData\\Local\\CloudSync\\Update.exe --uninstall"},
      {u"MsiExec.exe /X{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}", u"MsiExec.exe /X{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FStored));
    // The same subkey is reused, so each round replaces the stored command of the round before.
    AddEntry(u"Quoting", {{u"UninstallString", c.FStored}});
    const TUninstallEntryPaths paths = ReadUninstallEntryPaths(
        RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quoting", false);
    EXPECT_EQ(paths.FCommand, c.FCommand);
  }
}

TEST_F(UninstallPass, OneProgramPerEntryAcrossViewsRootsAndNames) {
  // Every entry below gets the same name and command, so what differs between them is the view,
  // the root or the subkey.
  const std::pair<const char16_t*, const char16_t*> editor[] = {
      {u"DisplayName", u"Acme Editor"}, {u"UninstallString", u"\"C:\\Program Files\\Acme Editor\\uninst.exe\""}};
  AddEntry(u"AcmeEditor", {editor[0], editor[1]});
  // The 32-bit twin has the same subkey name under the same root as the entry before it.
  AddEntry(u"AcmeEditor", {editor[0], editor[1]}, RegView::Key32);
  // A per-user copy has another root but the same display name, so it must not become a second
  // program either.
  AddEntry(u"AcmeEditor", {editor[0], editor[1]}, RegView::Key64, RegRoot::CurrentUser);
  AddEntry(u"AcmeEditor-Copy", {editor[0], editor[1]});
  FindApps_Registry_Uninstall();
  ASSERT_EQ(GLOB_AppList->size(), 1u);
  EXPECT_EQ(OwnersOf(Text(kHklm64) + u"AcmeEditor\\"), 1u);
  EXPECT_EQ(OwnersOf(Text(kHklm32) + u"AcmeEditor\\"), 0u) << "the same subkey name under one root counts once";
  EXPECT_EQ(OwnersOf(Text(kHklm64) + u"AcmeEditor-Copy\\"), 0u) << "the same display name counts once";
}

TEST_F(UninstallPass, SystemComponentsOnlyBesideTheirNamesakes) {
  // Adds an entry marked as a system component. All of them have a valid uninstaller, so a refusal
  // can only come from the mark and the name.
  auto component = [&](const char16_t* subKey, const char16_t* name) {
    AddEntry(subKey, {{u"DisplayName", name}, {u"UninstallString", u"\"C:\\Program Files\\Echo Runtime\\uninst.exe\""}});
    m.reg.SetValue(RegRoot::LocalMachine, Text(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + subKey,
                   RegValue::Dword(u"SystemComponent", 1));
  };
  // Listed before its namesake in the key: taken by the second walk.
  component(u"A-EchoCore", u"Echo Runtime 2.1");
  // The ordinary entry that makes "Echo Runtime 2.1" acceptable: without their versions both names
  // are "Echo Runtime".
  AddEntry(u"B-Echo", {{u"DisplayName", u"Echo Runtime 1.0"},
                       {u"UninstallString", u"\"C:\\Program Files\\Echo Runtime\\uninst.exe\""}});
  component(u"C-Foxtrot", u"Foxtrot Helper");
  // Differs from A-EchoCore in that the version is equal too. It is then no namesake but a
  // repeated display name, and such a name counts once.
  component(u"D-EchoSame", u"Echo Runtime 1.0");
  FindApps_Registry_Uninstall();
  EXPECT_EQ(OwnersOf(Text(kHklm64) + u"A-EchoCore\\"), 1u) << "a namesake was taken";
  EXPECT_EQ(OwnersOf(Text(kHklm64) + u"B-Echo\\"), 1u);
  EXPECT_EQ(OwnersOf(Text(kHklm64) + u"C-Foxtrot\\"), 0u) << "no namesake";
  EXPECT_EQ(OwnersOf(Text(kHklm64) + u"D-EchoSame\\"), 0u) << "its exact name was taken";
  EXPECT_TRUE(AppsNamed(u"Foxtrot Helper").empty());
}

TEST_F(UninstallPass, RejectedEntries) {
  // Too short, a test entry without any path, and the platforms' entries.
  AddEntry(u"Io", {{u"DisplayName", u"Io"}, {u"UninstallString", u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""}});
  // The same key and name are accepted further down, where the entry has an uninstaller.
  AddEntry(u"Updates", {{u"DisplayName", u"Latest Updates"}});
  AddEntry(u"Steam App 440", {{u"DisplayName", u"Kilo Fortress"}});
  // Here neither key nor name mentions the platform; the icon's path below steamapps\common gives
  // it away. The fixture creates kilo.exe, so a missing file is not the reason for the refusal.
  AddEntry(u"KiloIcon", {{u"DisplayName", u"Kilo Game"},
                         {u"DisplayIcon", u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Kilo\\kilo.exe"}});
  // The uninstaller is valid and the name is ordinary, which leaves the install source below
  // chocolatey as the reason.
  AddEntry(u"FromChoco", {{u"DisplayName", u"Lima Tool"}, {u"InstallSource", u"C:\\ProgramData\\chocolatey\\lib\\lima"},
                          {u"UninstallString", u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""}});
  AddEntry(u"BFG-Mahjong", {{u"DisplayName", u"Mahjong Quest"}});
  FindApps_Registry_Uninstall();
  EXPECT_TRUE(GLOB_AppList->empty());
}

// Each path goes when it is no path of the kind asked for, common shared data,
// or the same as an earlier one.
TEST_F(UninstallPass, EntryPathsDropInvalidSharedAndRepeatedOnes) {
  const Text exe = u"c:\\program files\\acme editor\\uninst.exe";
  const Text dir = u"c:\\program files\\acme editor\\";
  const Text key = u"hkey_local_machine\\software\\acme\\editor";
  const Text shared = u"c:\\windows\\system32\\shell32.dll";
  struct TCase {
    TUninstallEntryPaths in;
    // Whether a registry key counts as a valid path. With true the key is kept as the icon and its
    // repetition dropped; with false it is dropped in both places.
    bool itemPaths;
    TUninstallEntryPaths out;
  };
  // Earlier fields win. In the second row the icon is the folder, so the folder field is emptied
  // as a repetition while the uninstaller, a different path, stays. In the fourth row shell32.dll
  // is shared data and goes from both fields, and "uninst" in the fifth is no full path.
  const TCase cases[] = {
      {{exe, dir, u"", exe}, true, {exe, dir, u"", u""}},
      {{dir, dir, u"", exe}, true, {dir, u"", u"", exe}},
      {{u"", dir, u"", dir}, true, {u"", dir, u"", u""}},
      {{shared, shared, u"", exe}, true, {u"", u"", u"", exe}},
      {{u"uninst", dir, u"", exe}, true, {u"", dir, u"", exe}},
      {{key, dir, u"", key}, true, {key, dir, u"", u""}},
      {{key, dir, u"", key}, false, {u"", dir, u"", u""}},
  };
  for (const TCase& c : cases) {
    // A copy, because DropUninstallEntryPaths changes its argument in place and the failure
    // messages still need the input.
    TUninstallEntryPaths paths = c.in;
    DropUninstallEntryPaths(paths, c.itemPaths);
    EXPECT_EQ(paths.FIcon, c.out.FIcon) << TextToUtf8(c.in.FIcon);
    EXPECT_EQ(paths.FFolder, c.out.FFolder) << TextToUtf8(c.in.FIcon);
    EXPECT_EQ(paths.FUninstaller, c.out.FUninstaller) << TextToUtf8(c.in.FIcon);
  }
}

TEST_F(UninstallPass, TestWordsPassWithAPath) {
  // The entry refused above, now with an uninstaller: the path is the only difference and makes it
  // acceptable.
  AddEntry(u"Updates", {{u"DisplayName", u"Latest Updates"},
                        {u"UninstallString", u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""}});
  // An entry whose key merely starts with the letters of the game client's prefix.
  AddEntry(u"BFGuard", {{u"DisplayName", u"Bravo Guard"},
                        {u"UninstallString", u"\"C:\\Program Files\\Juliet Notes\\uninstall.exe\""}});
  FindApps_Registry_Uninstall();
  EXPECT_NE(OneApp(u"Latest Updates"), nullptr);
  EXPECT_NE(OneApp(u"Bravo Guard"), nullptr) << "only keys named BFG- belong to the game client";
}

// A package joins an entry only by its whole id: the key is the id (or the id
// and "_is1"), or the display name is the id, alone or with a version.
TEST_F(UninstallPass, EntriesJoinAPackageByItsWholeId) {
  AddEntry(u"lima-tool", {{u"DisplayName", u"Lima Tool Helper"}, {u"Publisher", u"Lima Org"},
                          {u"UninstallString", u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""}});
  AddEntry(u"Lima_is1", {{u"DisplayName", u"Lima Suite"}, {u"Publisher", u"Lima Org"},
                         {u"UninstallString", u"\"C:\\Program Files\\India Tool\\unins.exe\""}});
  // The key says nothing about the package; the display name is the id followed by a version.
  AddEntry(u"{4F2C}", {{u"DisplayName", u"lima 2.4"},
                       {u"UninstallString", u"\"C:\\Program Files\\Juliet Notes\\uninstall.exe\""}});
  AddEntry(u"Other", {{u"DisplayName", u"Mike Tool"}});
  TApp* app = FindApp_AddOrGetApp(u"Lima Tool", u"", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(app, nullptr);
  // The id is given in capitals while key and name are not, so the comparison has to ignore case.
  FindApps_Registry_Uninstall_Ex(u"LIMA", *app);
  EXPECT_FALSE(app->HasData(Text(kHklm64) + u"lima-tool\\", 0)) << "a longer id";
  EXPECT_TRUE(app->HasData(Text(kHklm64) + u"Lima_is1\\", 0));
  EXPECT_TRUE(app->HasData(Text(kHklm64) + u"{4F2C}\\", 0));
  EXPECT_FALSE(app->HasData(Text(kHklm64) + u"Other\\", 0));
  // The program was created without a publisher, so this one comes from the joined entry Lima_is1;
  // {4F2C} has none to offer.
  EXPECT_EQ(app->Publisher(), u"Lima Org");
  EXPECT_EQ(app->UninstalString(), u"\"C:\\Program Files\\India Tool\\unins.exe\"") << "the first entry's command stays";
  EXPECT_FALSE(app->UninstallStringPerUser());
  // The counterpart to the check before it: an entry under the current user must mark the command
  // as per-user, whereas those above lie under the local machine.
  TApp* perUser = FindApp_AddOrGetApp(u"November Tool", u"", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(perUser, nullptr);
  AddEntry(u"november", {{u"DisplayName", u"November"},
                         {u"UninstallString", u"\"C:\\Program Files\\Hotel Chat\\uninstall.exe\""}},
           RegView::Key64, RegRoot::CurrentUser);
  FindApps_Registry_Uninstall_Ex(u"november", *perUser);
  EXPECT_TRUE(perUser->UninstallStringPerUser());

  // What follows the id must read as a version: "8 Update 401" and "v23.01" do, a lone "v" without
  // digits does not. A matching key is enough whatever the name says, as in the "Anything" row. An
  // empty id joins nothing, even when key and name are empty too.
  const struct {
    const char16_t* FId;
    const char16_t* FKey;
    const char16_t* FName;
    bool FJoins;
  } cases[] = {
      {u"git", u"Git_is1", u"Git", true},           {u"git", u"GitHubDesktop", u"GitHub Desktop", false},
      {u"git", u"git", u"Anything", true},          {u"python", u"{A}", u"Python 3.12", true},
      {u"python", u"{B}", u"Python Launcher", false}, {u"python", u"{C}", u"Python3 Tools", false},
      {u"java", u"{D}", u"Java 8 Update 401", true}, {u"java", u"{E}", u"JavaFX", false},
      {u"7zip", u"{F}", u"7zip v23.01", true},       {u"7zip", u"{G}", u"7zip v", false},
      {u"Microsoft", u"Office16.PROPLUS", u"Microsoft Office Professional Plus 2016", false},
      {u"", u"", u"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsUninstallEntryOfPackage(c.FId, c.FKey, c.FName), c.FJoins) << TextToUtf8(c.FName);
}

}  // namespace

namespace {

// The whole scan, not the pass alone: the finish step completes what the pass
// found (the install date, the main executable and the type come from finalisation).
TEST_F(UninstallPass, WholeScanFinishesWhatThePassFound) {
  // Two executables lie in the folder, so choosing the main one means leaving out the uninstaller.
  m.fs.AddFile(u"C:\\Program Files\\Quillpad\\quillpad.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\Quillpad\\uninst.exe", "MZ");
  AddEntry(u"Quillpad", {{u"DisplayName", u"Quillpad Editor"}, {u"Publisher", u"Brightloom Software"},
                         {u"InstallDate", u"20240115"}, {u"InstallLocation", u"C:\\Program Files\\Quillpad\\"},
                         {u"UninstallString", u"\"C:\\Program Files\\Quillpad\\uninst.exe\""}});
  // The scan runs the uninstall pass itself, so the test does not call it. The files and the entry
  // must be there before this line.
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  TApp* app = OneApp(u"Quillpad Editor");
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(FastSameText(app->MainAppDir(), u"C:\\Program Files\\Quillpad\\")) << TextToUtf8(app->MainAppDir());
  EXPECT_TRUE(FastSameText(app->MainExeFile(), u"C:\\Program Files\\Quillpad\\quillpad.exe"))
      << TextToUtf8(app->MainExeFile());
  // Only checks that finalisation has chosen some type, not which one.
  EXPECT_NE(app->AppType(), TAppType::appNotSet);
  EXPECT_GT(app->GetInstallDate(), 10.0) << "read from the entry's InstallDate by the finish step";
}

}  // namespace

// The contract of the seam's system queries (processes, windows, shortcuts,
// version resources, indirect strings, names, known folders). Natively it runs
// against the fake machine, which plays the contract's child program; in the
// Windows build, against the real API with the child program copied into the
// run's prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Machine.h"
#include "platform/fake/ShellLinkFormat.h"

#ifndef _WIN32
#include "platform/fake/FakeMachine.h"
#endif

using namespace platform;

namespace {

// Each test talks only to the machine behind m(), which SetUp points at Current() in the Windows
// build and at a freshly seeded FakeMachine elsewhere, so one set of assertions holds both to the
// same behaviour. Programs are steered by their command line: "exit N" ends with code N and
// "window TEXT" shows a top-level window, and the tests observe the result through process
// handles, the window list and exit codes. What the assertions expect natively is what SetUp
// seeds, so a changed expectation needs the matching seed. Out parameters usually start with the
// opposite of the expected value, so a call that leaves them untouched fails.
constexpr std::u16string_view kSeamFolder = u"C:\\SweepnovaSeam";
constexpr std::u16string_view kChild = u"C:\\SweepnovaSeam\\ContractChild.exe";

// Folds A to Z only, by adding 32: 'C' (0x43) becomes 'c' (0x63). Other letters, such as Greek or
// Cyrillic ones, compare exactly.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
// The sizes are compared first because std::equal is given no end for b: a shorter b would be read
// past its end.
bool SameText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}
// The size test must come first: with a text shorter than the ending, the subtraction would wrap
// and substr would throw.
bool EndsWithText(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && SameText(text.substr(text.size() - end.size()), end);
}
// A path without a backslash comes back whole, and one that ends in a backslash gives an empty
// string. "C:\Users\me" gives "me".
std::u16string LastElement(std::u16string_view path) {
  size_t slash = path.find_last_of(u'\\');
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

class SystemQueriesContract : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so natively no process, window or file carries over
  // from one test to the next. In the Windows build the machine and its disk are shared.
  void SetUp() override {
#ifdef _WIN32
    FMachine = &Current();
#else
    FFake = std::make_unique<FakeMachine>();
    FakeMachine& m = *FFake;
    m.fs.AddFolder(kSeamFolder);
    m.fs.AddFileOfSize(kChild, 150000);
    FileVersionInfo version;
    // These values are what ReadsVersionResources expects, field by field. The strings stand both
    // at the top level and in the one translation, because the test reads both places.
    version.hasFixedInfo = true;
    version.fileVersion = {1, 2, 3, 4};
    version.productVersion = {5, 6, 7, 8};
    version.companyName = u"Sweepnova Contract Vendor";
    version.productName = u"Sweepnova Contract Product";
    version.fileDescription = u"Sweepnova contract child program";
    version.translations.push_back({0x0407, 1200, u"Sweepnova Contract Vendor", u"1.2.3.4",
                                    u"Copyright (C) 2026 Sweepnova Contract Vendor", u"5.6.7.8"});
    m.versions.Set(kChild, version);
    // The key is the whole indirect string with its "@" and ",-101", spelled as
    // LoadsIndirectStrings asks for it.
    m.strings.strings[u"@C:\\SweepnovaSeam\\ContractChild.exe,-101"] = u"Contract resource text";
    // The running test has to be in the fake's process list under selfId, and its file name has to
    // be platform_tests.exe, or FindsItsOwnProcess finds nothing to match.
    m.procs.Add({m.procs.selfId, 0, u"C:\\SweepnovaSeam\\platform_tests.exe"});
    // Gives the users root the .DEFAULT subkey that DriveRootsUserHivesAndAdministrators looks
    // for.
    m.reg.CreateKey(RegRoot::Users, u".DEFAULT\\Software");
    // The child program as the fake plays it.
    m.procs.onStart = [&m](const StartRequest& request, uint32_t id) -> std::optional<uint32_t> {
      // The returned optional decides the child's fate: a number ends it with that exit code, and
      // nullopt leaves it running until someone terminates it.
      std::u16string_view line = request.commandLine;
      // The spaces on both sides keep the search from matching inside a longer word. This search
      // runs before the one for a window, so a window text must not contain " exit ".
      size_t exit = line.find(u" exit ");
      // Skips the six characters of " exit " and reads the rest as a number:
      // `"...ContractChild.exe" exit 7` leaves "7". Narrowing each character is enough for digits;
      // text without a leading number would make stoul throw.
      if (exit != std::u16string_view::npos) return uint32_t(std::stoul(std::string(line.begin() + exit + 6, line.end())));
      size_t window = line.find(u" window ");
      // A command line with neither word ends the child at once with code 1.
      if (window == std::u16string_view::npos) return 1;
      // The new window goes to the front of the list. Its handle is the process id, which gives
      // each child a handle of its own, and its text is everything after the eight characters of "
      // window ".
      m.windows.windows.insert(m.windows.windows.begin(),
                               TopWindow{id, id, u"SweepnovaContractChild", std::u16string(line.substr(window + 8)), true});
      return std::nullopt;
    };
    FMachine = FFake.get();
#endif
  }

  Machine& m() { return *FMachine; }

  // The program is named twice: as the application, and quoted at the head of the command line,
  // where a program expects its own name. "exit 7" gives `"C:\SweepnovaSeam\ContractChild.exe"
  // exit 7`; the space after the quote is also the one the fake's search needs.
  static StartRequest ChildRequest(std::u16string_view arguments) {
    StartRequest request;
    request.application = std::u16string(kChild);
    request.commandLine = u"\"" + std::u16string(kChild) + u"\" " + std::u16string(arguments);
    return request;
  }

  // A failed start is recorded but does not stop the test, since ASSERT cannot be used in a
  // function that returns a value. Callers therefore check the handle for null before using it.
  std::unique_ptr<ProcessHandle> StartChild(std::u16string_view arguments) {
    const StartRequest request = ChildRequest(arguments);
    Status status = Status::Failed;
    auto handle = m().processes().Start(request, status);
    EXPECT_EQ(status, Status::Ok);
    return handle;
  }

  // The child's window, once it has started up; nothing when it never shows.
  const TopWindow* ChildWindow(uint32_t id, std::vector<TopWindow>& windows) {
    // A real child needs time to create its window, so the list is read again up to 200 times with
    // a pause between. A child that shows its window at once is found in the first round without a
    // pause.
    for (int round = 0; round < 200; ++round) {
      // Starting empty keeps windows of an earlier round out of the search. The returned pointer
      // points into this vector, so the caller must keep the vector alive and unchanged while
      // using it.
      windows.clear();
      // A failed enumeration gives up at once; the caller sees the same null as for a window that
      // never shows.
      if (m().topWindows().Enumerate(4048, windows) != Status::Ok) return nullptr;
      for (const TopWindow& w : windows)
        if (w.processId == id && w.className == u"SweepnovaContractChild") return &w;
      m().clock().Sleep(50);
    }
    return nullptr;
  }

  // Builds the link's bytes with the test-side writer and the machine's own ANSI conversion, so
  // the file matches the code page the reader runs under. When no bytes can be built, nothing is
  // written and the result is Failed.
  Status WriteLink(std::u16string_view path, const ShellLinkInfo& info) {
    Environment& env = m().environment();
    auto bytes = WriteShellLinkBytes(info, [&](std::u16string_view t) { return env.TextToAnsi(t); });
    return bytes ? m().files().WriteFileBytes(path, *bytes) : Status::Failed;
  }

 protected:
#ifndef _WIN32
  std::unique_ptr<FakeMachine> FFake;
#endif
  // Not owned: natively it points into FFake, which must live as long as the fixture.
  Machine* FMachine = nullptr;
};

TEST_F(SystemQueriesContract, FindsItsOwnProcess) {
  Processes& p = m().processes();
  const uint32_t self = p.CurrentProcessId();
  std::vector<uint32_t> ids;
  ASSERT_EQ(p.EnumProcessIds(5024, ids), Status::Ok);
  EXPECT_NE(std::find(ids.begin(), ids.end(), self), ids.end());
  // The first argument caps the number of ids. A list cut short is still Ok, not a failure.
  std::vector<uint32_t> one;
  ASSERT_EQ(p.EnumProcessIds(1, one), Status::Ok);
  EXPECT_EQ(one.size(), 1u);

  std::u16string main, first, image;
  ASSERT_EQ(p.MainModulePath(self, main), Status::Ok);
  ASSERT_EQ(p.FirstModulePath(self, first), Status::Ok);
  ASSERT_EQ(p.ImagePath(self, image), Status::Ok);
  // Under Wine the test program may lie outside every drive, where the two
  // roads spell its folder differently; the file is the same.
  for (auto& path : {main, first, image}) EXPECT_TRUE(EndsWithText(path, u"\\platform_tests.exe")) << "module path";
  EXPECT_TRUE(SameText(main, first));

  std::vector<ProcessSnapshotEntry> snapshot;
  ASSERT_EQ(p.Snapshot(snapshot), Status::Ok);
  auto entry = std::find_if(snapshot.begin(), snapshot.end(), [&](auto& e) { return e.id == self; });
  ASSERT_NE(entry, snapshot.end());
  // The snapshot gives the file name alone, without its folder, unlike the three path queries
  // above.
  EXPECT_TRUE(SameText(entry->exeName, u"platform_tests.exe"));
}

TEST_F(SystemQueriesContract, UnknownProcessIdsAreNotFound) {
  std::u16string path;
  // Only "not Ok" is asked for, so each machine may choose its own failure for an id that names no
  // process.
  EXPECT_NE(m().processes().ImagePath(0xFFFFFFF0u, path), Status::Ok);
  Status status = Status::Ok;
  EXPECT_EQ(m().processes().Open(0xFFFFFFF0u, status), nullptr);
  EXPECT_NE(status, Status::Ok);
}

TEST_F(SystemQueriesContract, StartsWaitsForAndReadsTheExitCode) {
  auto child = StartChild(u"exit 7");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
  EXPECT_EQ(child->ExitCode(), std::optional<uint32_t>(7));

  // A full path to a program that isn't there gives NotFound. AProgramIsNeverSearchedFor expects
  // Failed for paths that are not full, so the two cases stay distinguishable.
  StartRequest missing;
  missing.application = u"C:\\SweepnovaSeam\\NoSuchProgram.exe";
  missing.commandLine = u"\"C:\\SweepnovaSeam\\NoSuchProgram.exe\"";
  Status status = Status::Ok;
  EXPECT_EQ(m().processes().Start(missing, status), nullptr);
  EXPECT_EQ(status, Status::NotFound);
}

TEST_F(SystemQueriesContract, SeesAndEndsARunningProgramWithItsWindow) {
  auto child = StartChild(u"window SweepnovaContractWindow");
  ASSERT_NE(child, nullptr);
  const uint32_t id = child->Id();
  std::vector<TopWindow> windows;
  const TopWindow* found = ChildWindow(id, windows);
  // On failure the message tells a child that ended early from one that still runs without a
  // window: 999 stands for no exit code yet.
  ASSERT_NE(found, nullptr) << "the child's window; " << windows.size() << " windows; child exit "
                            << child->ExitCode().value_or(999);
  EXPECT_EQ(found->text, u"SweepnovaContractWindow");
  EXPECT_NE(found->handle, 0u);

  std::u16string image;
  ASSERT_EQ(m().processes().ImagePath(id, image), Status::Ok);
  EXPECT_TRUE(SameText(image, kChild));
  // While the child runs it has no exit code, and a wait of 0 only polls: it reports TimedOut at
  // once.
  EXPECT_EQ(child->ExitCode(), std::nullopt);
  EXPECT_EQ(child->Wait(0), WaitResult::TimedOut);

  Status status = Status::Failed;
  // A second handle, opened by id alone. Ending the process through it must show on the handle
  // from the start too, which is why both are asked for the code 42 below.
  auto opened = m().processes().Open(id, status);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Id(), id);
  EXPECT_EQ(opened->Terminate(42), Status::Ok);
  EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
  EXPECT_EQ(child->ExitCode(), std::optional<uint32_t>(42));
  EXPECT_EQ(opened->ExitCode(), std::optional<uint32_t>(42));
}

TEST_F(SystemQueriesContract, ReadsShortcutFiles) {
  const std::u16string folder(kSeamFolder);
  struct Case {
    std::u16string_view file;
    ShellLinkInfo info;
  } cases[] = {
      {u"Full.lnk", {u"C:\\Program Files\\Contract App\\app.exe", u"--open \"a b\"", u"C:\\Program Files\\Contract App"}},
      {u"Bare.lnk", {u"C:\\SweepnovaSeam\\ContractChild.exe", u"", u""}},
      // A link file whose own name lies outside the ANSI code page.
      {u"Ωμέγα Привет.lnk", {u"C:\\SweepnovaSeam\\ContractChild.exe", u"exit 1", u""}},
  };
  for (auto& c : cases) {
    // Each character is narrowed, which garbles the Greek and Cyrillic name, but only in the trace
    // label; the path below uses the full name.
    SCOPED_TRACE(std::string(c.file.begin(), c.file.end()));
    std::u16string path = folder + u"\\" + std::u16string(c.file);
    ASSERT_EQ(WriteLink(path, c.info), Status::Ok);
    ShellLinkInfo read;
    ASSERT_EQ(m().shellLinks().Read(path, read), Status::Ok);
    // Target and working folder are paths and may come back in another case. The arguments must
    // come back exactly, inner quotes included.
    EXPECT_TRUE(SameText(read.target, c.info.target)) << "target";
    EXPECT_EQ(read.arguments, c.info.arguments);
    EXPECT_TRUE(SameText(read.workingDirectory, c.info.workingDirectory)) << "working folder";
  }
  ShellLinkInfo none;
  EXPECT_EQ(m().shellLinks().Read(folder + u"\\Missing.lnk", none), Status::NotFound);
  // A file that exists but holds no link is Failed, while the absent one above is NotFound.
  ASSERT_EQ(m().files().WriteFileBytes(folder + u"\\NotALink.lnk", "plain text, no link"), Status::Ok);
  EXPECT_EQ(m().shellLinks().Read(folder + u"\\NotALink.lnk", none), Status::Failed);
}

TEST_F(SystemQueriesContract, ReadsVersionResources) {
  FileVersionInfo info;
  ASSERT_EQ(m().versionResources().Read(kChild, info), Status::Ok);
  EXPECT_TRUE(info.hasFixedInfo);
  EXPECT_EQ(info.fileVersion, (VersionNumber{1, 2, 3, 4}));
  EXPECT_EQ(info.productVersion, (VersionNumber{5, 6, 7, 8}));
  // The resource's only language is German: its table must be found, not only English ones.
  EXPECT_EQ(info.companyName, u"Sweepnova Contract Vendor");
  EXPECT_EQ(info.productName, u"Sweepnova Contract Product");
  EXPECT_EQ(info.fileDescription, u"Sweepnova contract child program");
  // Exactly one translation: a reader that adds a table the file does not list fails here.
  ASSERT_EQ(info.translations.size(), 1u);
  const VersionTranslation& german = info.translations[0];
  EXPECT_EQ(german.language, 0x0407);
  EXPECT_EQ(german.codePage, 1200);
  EXPECT_EQ(german.companyName, u"Sweepnova Contract Vendor");
  EXPECT_EQ(german.fileVersion, u"1.2.3.4");
  EXPECT_EQ(german.legalCopyright, u"Copyright (C) 2026 Sweepnova Contract Vendor");
  EXPECT_EQ(german.productVersion, u"5.6.7.8");

  EXPECT_EQ(m().versionResources().Read(u"C:\\SweepnovaSeam\\Missing.exe", info), Status::NotFound);
  // A present file without version resources is Failed, so a caller can tell it from a missing
  // file.
  ASSERT_EQ(m().files().WriteFileBytes(u"C:\\SweepnovaSeam\\plain.txt", "no resources"), Status::Ok);
  EXPECT_EQ(m().versionResources().Read(u"C:\\SweepnovaSeam\\plain.txt", info), Status::Failed);
}

TEST_F(SystemQueriesContract, LoadsIndirectStrings) {
  std::u16string text;
  ASSERT_EQ(m().resourceStrings().LoadIndirect(u"@C:\\SweepnovaSeam\\ContractChild.exe,-101", text), Status::Ok);
  EXPECT_EQ(text, u"Contract resource text");
  // Here a missing file is Failed, not NotFound as with version resources.
  EXPECT_EQ(m().resourceStrings().LoadIndirect(u"@C:\\SweepnovaSeam\\Missing.dll,-101", text), Status::Failed);
}

TEST_F(SystemQueriesContract, UserAndComputerNames) {
  std::u16string user, computer, profile;
  ASSERT_EQ(m().identity().UserName(user), Status::Ok);
  ASSERT_EQ(m().identity().ComputerName(computer), Status::Ok);
  EXPECT_FALSE(computer.empty());
  // The user name has no fixed expected value, so it is checked against the profile folder: for
  // "C:\Users\me" the name must be "me", in any case.
  ASSERT_EQ(m().knownFolders().Path(KnownFolder::Profile, profile), Status::Ok);
  EXPECT_TRUE(SameText(LastElement(profile), user)) << "the profile folder is named after the user";
}

TEST_F(SystemQueriesContract, KnownFolders) {
  // Checks the shape of each folder it fetches. The size test comes first, so the indexing after
  // it stays in range; a bare root such as "C:\" fails it.
  auto path = [&](KnownFolder f) {
    std::u16string p;
    EXPECT_EQ(m().knownFolders().Path(f, p), Status::Ok);
    EXPECT_TRUE(p.size() > 3 && p[1] == u':' && p[2] == u'\\' && p.back() != u'\\') << "full path, no trailing \\";
    return p;
  };
  const std::u16string profile = path(KnownFolder::Profile), windows = path(KnownFolder::Windows);
  // The compared prefix includes the backslash, so for the profile "C:\Users\me" a folder under
  // "C:\Users\me2" does not pass.
  for (auto f : {KnownFolder::LocalAppData, KnownFolder::RoamingAppData})
    EXPECT_TRUE(SameText(path(f).substr(0, profile.size() + 1), profile + u"\\")) << "AppData under the profile";
  EXPECT_TRUE(SameText(path(KnownFolder::System32), windows + u"\\system32"));
  EXPECT_TRUE(EndsWithText(path(KnownFolder::ProgramData), u"\\ProgramData"));
  const std::u16string programFiles = path(KnownFolder::ProgramFiles), x86 = path(KnownFolder::ProgramFilesX86);
  EXPECT_FALSE(EndsWithText(programFiles, u" (x86)")) << "the native Program Files, also for a 32-bit process";
  // Both layouts are accepted: one folder for both kinds of program, or a second one with " (x86)"
  // added.
  EXPECT_TRUE(SameText(x86, programFiles) || SameText(x86, programFiles + u" (x86)"));
  // The result is dropped on purpose: the checks inside the lambda are the test.
  path(KnownFolder::Temp);
}

// As the signed-in user without the administrator's rights, or not at all:
// never elevated instead. The handle is the started program's own, so the
// wizard automation finds its windows by that id. Wine gives every process a
// fully elevated token and has no shell window (GetShellWindow answers null,
// also on a virtual desktop); with no elevation boundary there, the program
// starts with the test's own token.
TEST_F(SystemQueriesContract, StartsUnelevatedOrNotAtAll) {
  UnelevatedStart outcome = UnelevatedStart::Failed;
  auto child = m().processes().StartUnelevated(ChildRequest(u"window SweepnovaUnelevatedWindow"), outcome);
  ASSERT_EQ(outcome, UnelevatedStart::Started);
  ASSERT_NE(child, nullptr);
  std::vector<TopWindow> windows;
  const TopWindow* found = ChildWindow(child->Id(), windows);
  ASSERT_NE(found, nullptr) << "the child's window under the handle's id";
  EXPECT_EQ(found->text, u"SweepnovaUnelevatedWindow");
  // A child with a window does not end by itself here, so the test has to end it.
  EXPECT_EQ(child->Terminate(5), Status::Ok);
  EXPECT_EQ(child->Wait(20000), WaitResult::Exited);

  // The command line still names the existing child; only the application is wrong. The start must
  // fail on the application and not fall back to the command line.
  StartRequest missing = ChildRequest(u"exit 3");
  missing.application = u"C:\\SweepnovaSeam\\NoSuchProgram.exe";
  EXPECT_EQ(m().processes().StartUnelevated(missing, outcome), nullptr);
  EXPECT_EQ(outcome, UnelevatedStart::Failed);
#ifndef _WIN32
  // Where no shell runs: nothing starts.
  FFake->procs.noUnelevatedToken = true;
  // Equal counts before and after show that no process was started, which a null handle alone
  // would not. Counting works only on the fake, where no other program comes or goes.
  std::vector<ProcessSnapshotEntry> before, after;
  ASSERT_EQ(m().processes().Snapshot(before), Status::Ok);
  EXPECT_EQ(m().processes().StartUnelevated(ChildRequest(u"exit 3"), outcome), nullptr);
  EXPECT_EQ(outcome, UnelevatedStart::NoUnelevatedToken);
  ASSERT_EQ(m().processes().Snapshot(after), Status::Ok);
  EXPECT_EQ(after.size(), before.size());
#endif
}

TEST_F(SystemQueriesContract, ShellStartsWithAVerbAndReadsTheExitCode) {
  for (std::u16string verb : {u"open", u"runas"}) {
    SCOPED_TRACE(std::string(verb.begin(), verb.end()));
    // The third field holds the arguments alone, without the quoted program in front that a
    // StartRequest carries.
    ShellStartRequest request{verb, std::u16string(kChild), u"exit 9", ShowCommand::Hidden, u""};
    Status status = Status::Failed;
    auto child = m().processes().ShellStart(request, status);
    ASSERT_EQ(status, Status::Ok);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
    EXPECT_EQ(child->ExitCode(), std::optional<uint32_t>(9));
  }
  ShellStartRequest missing{u"open", u"C:\\SweepnovaSeam\\NoSuchProgram.exe", u"", ShowCommand::Hidden, u""};
  Status status = Status::Ok;
  EXPECT_EQ(m().processes().ShellStart(missing, status), nullptr);
  EXPECT_NE(status, Status::Ok);
}

// The names tried are a bare name, a relative path, a path without a drive, a path relative to a
// drive's current folder, and nothing at all. None is a drive followed by a backslash, so none
// names a file in full.
TEST_F(SystemQueriesContract, AProgramIsNeverSearchedFor) {
  // The child's bare name would be found in the working folder or on PATH; it is refused before anything runs.
  for (std::u16string_view program : {u"ContractChild.exe", u"SweepnovaSeam\\ContractChild.exe",
                                      u"\\SweepnovaSeam\\ContractChild.exe", u"C:ContractChild.exe", u""}) {
    SCOPED_TRACE(std::string(program.begin(), program.end()));
    StartRequest request;
    request.application = std::u16string(program);
    // The command line holds the full path of a real program, so the refusal can only come from
    // the application field.
    request.commandLine = u"\"" + std::u16string(kChild) + u"\" exit 3";
    request.currentDirectory = std::u16string(kSeamFolder);
    Status status = Status::Ok;
    EXPECT_EQ(m().processes().Start(request, status), nullptr);
    EXPECT_EQ(status, Status::Failed);
    ShellStartRequest shell{u"open", std::u16string(program), u"exit 3", ShowCommand::Hidden,
                            std::u16string(kSeamFolder)};
    // Set back to Ok, since Start has just left Failed here and ShellStart must report its own
    // refusal.
    status = Status::Ok;
    EXPECT_EQ(m().processes().ShellStart(shell, status), nullptr);
    EXPECT_EQ(status, Status::Failed);
  }
}

TEST_F(SystemQueriesContract, DriveRootsUserHivesAndAdministrators) {
  std::vector<std::u16string> roots;
  ASSERT_EQ(m().files().LogicalDriveRoots(roots), Status::Ok);
  EXPECT_NE(std::find_if(roots.begin(), roots.end(), [](auto& r) { return SameText(r, u"C:\\"); }), roots.end());
  // A root has exactly three characters, such as "C:\".
  for (auto& root : roots) EXPECT_TRUE(root.size() == 3 && root[1] == u':' && root[2] == u'\\') << "a drive root";

  std::vector<std::u16string> users;
  // An empty path lists the keys directly under the root.
  ASSERT_EQ(m().registry().EnumSubKeys(RegRoot::Users, u"", RegView::Key64, users), Status::Ok);
  EXPECT_NE(std::find_if(users.begin(), users.end(), [](auto& n) { return SameText(n, u".DEFAULT"); }), users.end());

  bool member = false;
  // Only the status is checked, because the answer depends on the account that runs the tests.
  EXPECT_EQ(m().identity().IsAdministrator(member), Status::Ok);
}

}  // namespace

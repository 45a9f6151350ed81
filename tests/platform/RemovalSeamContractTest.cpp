// What the removal deletes through: key trees and values in one registry view,
// the shell's delete, the final path of an entry and the exact ANSI form of a
// text. Natively against a fake machine built here; in the Windows build
// against the real API in the run's prefix, its keys and files made here too.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Machine.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/Win32Security.h"
#include "support/PendingRenames.h"
#else
#include "platform/fake/FakeMachine.h"
#endif

using namespace platform;

namespace {

constexpr std::u16string_view kRemovalKey = u"SOFTWARE\\SweepnovaRemovalContract";
constexpr std::u16string_view kRemovalTree = u"C:\\SweepnovaContract\\Writable\\Removal";

#ifdef _WIN32
std::wstring Wr(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
#endif

class RemovalSeamContract : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    FMachine = &Current();
#else
    FFake = std::make_unique<FakeMachine>();
    FFake->fs.AddFolder(u"C:\\SweepnovaContract\\Writable");
    FMachine = FFake.get();
#endif
  }
  void TearDown() override {
    (void)writer().DeleteKeyTree(RegRoot::LocalMachine, kRemovalKey, RegView::Key64);
    (void)writer().DeleteKeyTree(RegRoot::LocalMachine, kRemovalKey, RegView::Key32);
    (void)removal().ShellDelete(kRemovalTree);
  }

  void MakeKey(std::u16string_view path, RegView view) {
#ifdef _WIN32
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wr(path).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | (view == RegView::Key32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY), nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
#else
    FFake->reg.CreateKey(RegRoot::LocalMachine, path, view);
#endif
  }
  void MakeFolder(std::u16string_view path) {
#ifdef _WIN32
    CreateDirectoryW(Wr(path).c_str(), nullptr);
#else
    FFake->fs.AddFolder(path);
#endif
  }
  void MakeFile(std::u16string_view path) { ASSERT_EQ(files().WriteFileBytes(path, "data"), Status::Ok); }

  Registry& reg() { return FMachine->registry(); }
  RegistryWriter& writer() { return FMachine->registryWriter(); }
  FileSystem& files() { return FMachine->files(); }
  FileRemoval& removal() { return FMachine->fileRemoval(); }

#ifndef _WIN32
  std::unique_ptr<FakeMachine> FFake;
#endif
  Machine* FMachine = nullptr;
};

TEST_F(RemovalSeamContract, KeyTreesGoInTheChosenViewOnly) {
  const std::u16string deep = std::u16string(kRemovalKey) + u"\\A\\B\\C";
  MakeKey(deep, RegView::Key64);
  MakeKey(std::u16string(kRemovalKey) + u"\\D", RegView::Key64);
  MakeKey(std::u16string(kRemovalKey) + u"\\A", RegView::Key32);
  ASSERT_EQ(writer().SetText(RegRoot::LocalMachine, deep, RegView::Key64, u"v", u"x"), Status::Ok);

  EXPECT_EQ(writer().DeleteKeyTree(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\A", RegView::Key64), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\A", RegView::Key64), Status::NotFound);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\D", RegView::Key64), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\A", RegView::Key32), Status::Ok);
  EXPECT_EQ(writer().DeleteKeyTree(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\A", RegView::Key64),
            Status::NotFound);
  // A closing backslash names the same key.
  EXPECT_EQ(writer().DeleteKeyTree(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\A\\", RegView::Key32), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, std::u16string(kRemovalKey) + u"\\A", RegView::Key32), Status::NotFound);
}

TEST_F(RemovalSeamContract, ALinkKeyInATreeGoesItselfAndItsTargetStays) {
  const std::u16string tree = std::u16string(kRemovalKey) + u"\\Program";
  const std::u16string target = std::u16string(kRemovalKey) + u"\\OtherProgram";
  MakeKey(tree, RegView::Key64);
  MakeKey(target, RegView::Key64);
  ASSERT_EQ(writer().SetText(RegRoot::LocalMachine, target, RegView::Key64, u"keep", u"x"), Status::Ok);
#ifdef _WIN32
  HKEY link = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wr(tree + u"\\Link").c_str(), 0, nullptr,
                            REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE, KEY_ALL_ACCESS | KEY_CREATE_LINK | KEY_WOW64_64KEY,
                            nullptr, &link, nullptr),
            ERROR_SUCCESS);
  const std::wstring to = L"\\Registry\\Machine\\" + Wr(target);
  ASSERT_EQ(RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(to.data()),
                           DWORD(to.size() * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(link);
#else
  FFake->reg.AddLink(RegRoot::LocalMachine, tree + u"\\Link", RegRoot::LocalMachine, target);
#endif
  RegValue value;
  ASSERT_EQ(reg().ReadValue(RegRoot::LocalMachine, tree + u"\\Link", RegView::Key64, u"keep", value), Status::Ok)
      << "the link leads to its target";
  EXPECT_EQ(writer().DeleteKeyTree(RegRoot::LocalMachine, tree, RegView::Key64), Status::Ok);
  EXPECT_EQ(reg().KeyExists(RegRoot::LocalMachine, tree, RegView::Key64), Status::NotFound);
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, target, RegView::Key64, u"keep", value), Status::Ok);
}

TEST_F(RemovalSeamContract, ValuesGoByNameTheEmptyNameBeingTheDefault) {
  MakeKey(kRemovalKey, RegView::Key64);
  for (std::u16string_view name : {u"", u"Named", u"with\\backslash"})
    ASSERT_EQ(writer().SetText(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, name, u"x"), Status::Ok);
  RegValue value;
  EXPECT_EQ(writer().DeleteValue(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, u""), Status::Ok);
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, u"", value), Status::NotFound);
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, u"Named", value), Status::Ok);
  EXPECT_EQ(writer().DeleteValue(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, u"with\\backslash"), Status::Ok);
  EXPECT_EQ(reg().ReadValue(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, u"with\\backslash", value), Status::NotFound);
  EXPECT_EQ(writer().DeleteValue(RegRoot::LocalMachine, kRemovalKey, RegView::Key64, u"Missing"), Status::NotFound);
  EXPECT_EQ(writer().DeleteValue(RegRoot::LocalMachine, u"SOFTWARE\\SweepnovaNoSuchKey", RegView::Key64, u"x"),
            Status::NotFound);
}

TEST_F(RemovalSeamContract, ShellDeleteTakesFilesAndWholeFoldersButNoPattern) {
  MakeFolder(kRemovalTree);
  const std::u16string folder = std::u16string(kRemovalTree) + u"\\App";
  MakeFolder(folder);
  MakeFolder(folder + u"\\Sub");
  MakeFile(folder + u"\\Sub\\deep.txt");
  MakeFile(folder + u"\\a.txt");
  MakeFile(std::u16string(kRemovalTree) + u"\\Apple.txt");
  MakeFile(std::u16string(kRemovalTree) + u"\\single.txt");

  // A pattern would take every match.
  EXPECT_EQ(removal().ShellDelete(std::u16string(kRemovalTree) + u"\\App*"), Status::AccessDenied);
  EXPECT_EQ(removal().ShellDelete(std::u16string(kRemovalTree) + u"\\singl?.txt"), Status::AccessDenied);
  EXPECT_TRUE(files().FileExists(std::u16string(kRemovalTree) + u"\\Apple.txt"));
  EXPECT_TRUE(files().FileExists(std::u16string(kRemovalTree) + u"\\single.txt"));

  EXPECT_EQ(removal().ShellDelete(std::u16string(kRemovalTree) + u"\\single.txt"), Status::Ok);
  EXPECT_FALSE(files().FileExists(std::u16string(kRemovalTree) + u"\\single.txt"));
  EXPECT_EQ(removal().ShellDelete(folder + u"\\"), Status::Ok);
  EXPECT_FALSE(files().DirectoryExists(folder));
  EXPECT_TRUE(files().FileExists(std::u16string(kRemovalTree) + u"\\Apple.txt"));
  EXPECT_EQ(removal().ShellDelete(folder), Status::NotFound);
}

TEST_F(RemovalSeamContract, DeleteAtRebootRegistersWhatIsThere) {
  MakeFolder(kRemovalTree);
  const std::u16string file = std::u16string(kRemovalTree) + u"\\held.txt";
  MakeFile(file);
  EXPECT_EQ(removal().DeleteAtReboot(file), Status::Ok);
  EXPECT_TRUE(files().FileExists(file));
  EXPECT_EQ(removal().DeleteAtReboot(std::u16string(kRemovalTree) + u"\\missing.txt"), Status::NotFound);
#ifdef _WIN32
  bool found = false;
  for (const std::u16string& entry : testsupport::PendingRenameStrings())
    found = found || (entry.size() >= file.size() && entry.compare(entry.size() - file.size(), file.size(), file) == 0);
  EXPECT_TRUE(found);
#else
  EXPECT_EQ(FFake->removal.pendingAtReboot, std::vector<std::u16string>{file});
#endif
}

// Nested folders go entry by entry, read-only files too; a file another
// program holds open (without sharing its deletion) stays, and the delete
// answers a failure for it while the rest goes.
TEST_F(RemovalSeamContract, ShellDeleteTakesReadOnlyFilesAndReportsAFileInUse) {
  const std::u16string tree = std::u16string(kRemovalTree) + u"\\Tree";
  const std::u16string readOnly = tree + u"\\Sub\\Deeper\\ReadOnly.txt";
  const std::u16string held = tree + u"\\Held\\held.txt";
  const std::u16string other = tree + u"\\Held\\other.txt";
  const std::u16string single = std::u16string(kRemovalTree) + u"\\ReadOnly.txt";
  for (const std::u16string& folder : {std::u16string(kRemovalTree), tree, tree + u"\\Sub", tree + u"\\Sub\\Deeper",
                                       tree + u"\\Held"})
    MakeFolder(folder);
  MakeFile(held);
  MakeFile(other);
#ifdef _WIN32
  for (const std::u16string& file : {readOnly, single}) {
    MakeFile(file);
    ASSERT_TRUE(SetFileAttributesW(Wr(file).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  HANDLE inUse = CreateFileW(Wr(held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
#else
  for (const std::u16string& file : {readOnly, single}) FFake->fs.AddFile(file, "data", attr::ReadOnly);
  FFake->fs.DenyAccess(held);
#endif
  EXPECT_NE(removal().ShellDelete(tree), Status::Ok);
  EXPECT_TRUE(files().FileExists(held));
  EXPECT_FALSE(files().FileExists(other));
  EXPECT_FALSE(files().DirectoryExists(tree + u"\\Sub"));
#ifdef _WIN32
  CloseHandle(inUse);
#else
  FFake->fs.Remove(held);
  FFake->fs.AddFile(held, "data");
#endif
  EXPECT_EQ(removal().ShellDelete(tree), Status::Ok);
  EXPECT_FALSE(files().DirectoryExists(tree));
  EXPECT_EQ(removal().ShellDelete(single), Status::Ok);
  EXPECT_FALSE(files().FileExists(single));
}

TEST_F(RemovalSeamContract, FinalPathNamesTheEntryItself) {
  MakeFolder(kRemovalTree);
  MakeFile(std::u16string(kRemovalTree) + u"\\Final.txt");
  std::u16string finalPath;
  ASSERT_EQ(removal().FinalPath(std::u16string(kRemovalTree) + u"\\final.TXT", finalPath), Status::Ok);
  EXPECT_EQ(finalPath.substr(finalPath.size() - 10), u"\\Final.txt");
  EXPECT_EQ(removal().FinalPath(std::u16string(kRemovalTree) + u"\\Missing.txt", finalPath), Status::NotFound);
}

TEST_F(RemovalSeamContract, APathIsOpenToUnelevatedProcessesThroughAFolderTheyMayChange) {
  MakeFolder(kRemovalTree);
  const std::u16string closed = std::u16string(kRemovalTree) + u"\\AdminsOnly";
  const std::u16string open = std::u16string(kRemovalTree) + u"\\Everyone";
#ifdef _WIN32
  // Administrators and SYSTEM alone. Wine keeps no access list beyond what
  // its file modes say, so a folder everyone may change is the fake's alone.
  SddlAttributes adminsOnly(L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)");
  ASSERT_TRUE(CreateDirectoryW(Wr(closed).c_str(), adminsOnly.get()));
#else
  MakeFolder(closed);
  MakeFolder(open);
  FFake->fs.AllowUnelevatedChanges(open);
  MakeFile(open + u"\\a.txt");
#endif
  MakeFile(closed + u"\\a.txt");
  struct Case {
    std::u16string path;
    bool open;
  } cases[] = {{closed + u"\\a.txt", false},
               // Not there: what may add to its folder decides.
               {closed + u"\\missing.txt", false},
#ifndef _WIN32
               {open + u"\\a.txt", true}, {open, true}, {open + u"\\missing.txt", true}
#endif
  };
  for (const Case& c : cases) {
    bool verdict = !c.open;
    EXPECT_EQ(removal().OpenToUnelevated(c.path, verdict), Status::Ok);
    EXPECT_EQ(verdict, c.open) << std::string(c.path.begin(), c.path.end());
  }
}

TEST_F(RemovalSeamContract, ExactAnsiFormsOnlyForCharactersOfTheCodePage) {
  // Western machines (and the fake) use code page 1252.
  std::string bytes;
  EXPECT_TRUE(FMachine->environment().TextToAnsiExact(u"C:\\caf\u00e9 \u20ac 100%", bytes));
  EXPECT_EQ(bytes, "C:\\caf\xe9 \x80 100%");
  for (std::u16string_view text : {u"\uff02quoted\uff02", u"\u65e5\u672c", u"\u03a9", u"a\u2215b"}) {
    EXPECT_FALSE(FMachine->environment().TextToAnsiExact(text, bytes));
    EXPECT_TRUE(bytes.empty());
  }
}

#ifndef _WIN32
// Wine makes no reparse points; the fake shows what Windows does with them.
TEST_F(RemovalSeamContract, ALinkGoesItselfAndItsTargetStays) {
  FFake->fs.AddFile(u"C:\\Target\\keep.txt", "keep");
  FFake->fs.AddFolder(u"C:\\Old\\App");
  FFake->fs.AddJunction(u"C:\\Old\\App\\Link", u"C:\\Target");
  std::u16string finalPath;
  ASSERT_EQ(removal().FinalPath(u"C:\\Old\\App\\Link\\keep.txt", finalPath), Status::Ok);
  EXPECT_EQ(finalPath, u"C:\\Target\\keep.txt");
  ASSERT_EQ(removal().FinalPath(u"C:\\Old\\App\\Link", finalPath), Status::Ok);
  EXPECT_EQ(finalPath, u"C:\\Old\\App\\Link");
  // Through the link the delete would reach the target's file.
  EXPECT_EQ(removal().ShellDelete(u"C:\\Old\\App\\Link\\keep.txt"), Status::AccessDenied);
  EXPECT_TRUE(files().FileExists(u"C:\\Target\\keep.txt"));
  EXPECT_EQ(removal().ShellDelete(u"C:\\Old\\App\\Link"), Status::Ok);
  EXPECT_TRUE(files().FileExists(u"C:\\Target\\keep.txt"));
  FFake->fs.AddJunction(u"C:\\Old\\App\\Link", u"C:\\Target");
  EXPECT_EQ(removal().ShellDelete(u"C:\\Old"), Status::Ok);
  EXPECT_FALSE(files().DirectoryExists(u"C:\\Old"));
  EXPECT_TRUE(files().FileExists(u"C:\\Target\\keep.txt"));
}
#endif

}  // namespace

/*
 * Writes shell links into a fake file system and checks what resolving them by path gives: the
 * target from ResolveShortcut, the working folder from ResolveShortcut2, both in lower case. Each
 * test lays out its files first and then asks. Found targets stay in a cache between calls, so the
 * order of writing, asking and clearing decides the answer.
 */
#include "engine/discovery/helpers/Shortcuts.h"

#include "engine/discovery/DiscoveryFixture.h"

using namespace platform;

namespace {

class Shortcuts : public DiscoveryTest {
 protected:
  void Link(std::u16string_view path, ShellLinkInfo info) {
    m.fs.AddFolder(Text(path.substr(0, path.rfind(u'\\'))));
    ASSERT_EQ(m.links.Write(path, info), Status::Ok);
  }
};

TEST_F(Shortcuts, TargetsAndWorkingFolders) {
  Link(u"C:\\Menu\\App.lnk", {u"C:\\Program Files\\App\\App.exe", u"/x", u"%ProgramFiles%\\App"});
  EXPECT_EQ(ResolveShortcut(u"C:\\Menu\\App.lnk"), u"c:\\program files\\app\\app.exe");
  // The variable is expanded and a closing backslash added; the upper-case extension still finds
  // the link.
  EXPECT_EQ(ResolveShortcut2(u"C:\\Menu\\App.LNK"), u"c:\\program files\\app\\");
  Link(u"C:\\Menu\\NoFolder.lnk", {u"C:\\App.exe", u"", u""});
  EXPECT_EQ(ResolveShortcut2(u"C:\\Menu\\NoFolder.lnk"), u"");
}

TEST_F(Shortcuts, OnlyLinksOfAPlausibleSize) {
  m.fs.AddFileOfSize(u"C:\\Menu\\tiny.lnk", 9);
  m.fs.AddFileOfSize(u"C:\\Menu\\huge.lnk", 102401);
  // A well-formed link, so its extension alone gets it refused.
  Link(u"C:\\Menu\\App.url", {u"C:\\App.exe", u"", u""});
  // 200 bytes pass the size check, so this one fails in the loading itself.
  m.fs.AddFile(u"C:\\Menu\\broken.lnk", std::string(200, 'x'));
  for (auto file : {u"C:\\Menu\\tiny.lnk", u"C:\\Menu\\huge.lnk", u"C:\\Menu\\App.url", u"C:\\Menu\\broken.lnk",
                    u"C:\\Menu\\missing.lnk"})
    EXPECT_EQ(ResolveShortcut(file), u"") << testing::PrintToString(Text(file));
  EXPECT_FALSE(GLOB_ShortcutCache1->Exists(u"c:\\menu\\broken.lnk")) << "a failed load is not remembered";
}

TEST_F(Shortcuts, SameNameAndSizeInTwoFoldersAreTwoLinks) {
  Link(u"C:\\Users\\A\\Menu\\Uninstall.lnk", {u"C:\\Program Files\\AppA\\uninst.exe", u"", u""});
  Link(u"C:\\Users\\B\\Menu\\Uninstall.lnk", {u"C:\\Program Files\\AppB\\uninst.exe", u"", u""});
  EXPECT_EQ(ResolveShortcut(u"C:\\Users\\A\\Menu\\Uninstall.lnk"), u"c:\\program files\\appa\\uninst.exe");
  EXPECT_EQ(ResolveShortcut(u"C:\\Users\\B\\Menu\\Uninstall.lnk"), u"c:\\program files\\appb\\uninst.exe");
}

TEST_F(Shortcuts, AnswersHoldForTheScan) {
  Link(u"C:\\Menu\\App.lnk", {u"C:\\Old\\App.exe", u"", u""});
  EXPECT_EQ(ResolveShortcut(u"C:\\Menu\\App.lnk"), u"c:\\old\\app.exe");
  // The link now points elsewhere, yet the kept answer wins until the clear.
  Link(u"C:\\Menu\\App.lnk", {u"C:\\New\\App.exe", u"", u""});
  EXPECT_EQ(ResolveShortcut(u"C:\\Menu\\App.lnk"), u"c:\\old\\app.exe");
  InstalledApps_ClearAll();
  EXPECT_EQ(ResolveShortcut(u"C:\\Menu\\App.lnk"), u"c:\\new\\app.exe");
}

}  // namespace

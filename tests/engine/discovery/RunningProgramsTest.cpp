/*
 * Sets up a fake machine whose processes each hide something from one way of listing them, then
 * compares the separate lists with the merged one. The snapshot gives bare names, the module view
 * gives full paths, and the window view gives the paths of window owners. GetRunningExes joins
 * them, completes bare names from folders of other running programs, and drops what stays without
 * a folder. Expected paths are in lower case.
 */
#include "engine/discovery/helpers/RunningPrograms.h"

#include "engine/discovery/DiscoveryFixture.h"
#include "engine/knowledge/globals/KnownExeDirs.h"

using namespace platform;

namespace {

class RunningPrograms : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    m.fs.AddFile(u"C:\\Windows\\explorer.exe", "x");
    m.fs.AddFile(u"C:\\Windows\\notepad.exe", "x");
    m.fs.AddFile(u"D:\\Tools\\tool.exe", "x");
    m.procs.Add({4, 0, u"System", true, false});  // a pseudo-process: only its snapshot name
    // Missing from the module view, so the snapshot's bare name is all the merge has for it.
    m.procs.Add({0, 0, u"C:\\Windows\\explorer.exe", true, false});
    notepad = m.procs.Add({0, 0, u"C:\\Windows\\Notepad.exe"});
    // Another bitness: its modules cannot be read, its image path can.
    m.procs.Add({0, 0, u"D:\\Tools\\tool.exe", false, true});
    windowOwner = m.procs.Add({0, 0, u"E:\\Apps\\viewer.exe"});
    m.windows.windows.push_back({1, windowOwner, u"ViewerClass", u"Viewer", true});
    m.windows.windows.push_back({2, windowOwner, u"ViewerTool", u"", false});
  }
  uint32_t windowOwner = 0, notepad = 0;
};

TEST_F(RunningPrograms, ThreeViewsOfTheRunningProgramsMerged) {
  EXPECT_EQ(GetRunningExes_Toolhelp().Strings(),
            (std::vector<Text>{u"system", u"explorer.exe", u"notepad.exe", u"tool.exe", u"viewer.exe"}));
  EXPECT_EQ(GetRunningExes_Psapi().Strings(),
            (std::vector<Text>{u"c:\\windows\\notepad.exe", u"d:\\tools\\tool.exe", u"e:\\apps\\viewer.exe"}));
  // One entry for each window, so a process with two windows comes twice; the merged list holds it
  // once.
  EXPECT_EQ(GetRunningExes_Windows().Strings(), (std::vector<Text>{u"e:\\apps\\viewer.exe", u"e:\\apps\\viewer.exe"}));
  EXPECT_EQ(GetProcessExePath(windowOwner), u"e:\\apps\\viewer.exe");
  EXPECT_EQ(GetProcessExePath(99999), u"");

  // "explorer.exe" is known only by name: the folder of another running
  // program completes it; "system" is no executable.
  EXPECT_EQ(GetRunningExes().Strings(), (std::vector<Text>{u"c:\\windows\\explorer.exe", u"c:\\windows\\notepad.exe",
                                                           u"d:\\tools\\tool.exe", u"e:\\apps\\viewer.exe"}));
  EXPECT_EQ(KnownExeDirs().Strings(), (std::vector<Text>{u"c:\\windows\\", u"d:\\tools\\", u"e:\\apps\\"}));
}

TEST_F(RunningPrograms, ABareNameWithoutAKnownFolderIsDropped) {
  m.procs.Exit(notepad, 0);
  EXPECT_EQ(GetRunningExes().Strings(), (std::vector<Text>{u"d:\\tools\\tool.exe", u"e:\\apps\\viewer.exe"}));
}

}  // namespace

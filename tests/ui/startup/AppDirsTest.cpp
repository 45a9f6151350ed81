/*
 * Checks how the program finds its folders at startup and which mode follows from them.
 * Init_AppDirs works out the temp, program and product folders from the paths it is given and from
 * the files it finds, and Init_AppMode then picks setup, portable or product mode from that result
 * and the program's path.
 */
#include "ui/startup/AppDirs.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

constexpr TextView kTF = u"C:\\Program Files (x86)\\kx27 Tunerforge\\";

TEST(AppDirs, FoldersAndModes) {
  struct Case {
    const char* name;
    TextView exePath;
    std::vector<TextView> productFolders;  // folders that hold kx27tf.exe
    TextView expectedTF;
    TAppMode mode;
  } cases[] = {
      {"setup", u"C:\\Program Files\\Sweepnova\\Sweepnova.exe", {}, u"", amSetup},
      {"setup, product elsewhere", u"C:\\Program Files\\Sweepnova\\Sweepnova.exe", {kTF}, kTF, amSetup},
      {"portable", u"D:\\Tools\\PortableApps\\Sweepnova\\Sweepnova.exe", {}, u"", amPortable},
      {"portable in any case", u"D:\\PORTABLE\\Sweepnova.exe", {}, u"", amPortable},
      {"inside the product", u"D:\\kx27 Tunerforge\\Sweepnova.exe", {u"D:\\kx27 Tunerforge\\"},
       u"D:\\kx27 Tunerforge\\", amTF},
      // The folder's name holds kx27 but no kx27tf.exe: the default place does not count.
      {"kx27 without the program", u"D:\\Kx27 Stuff\\Sweepnova.exe", {kTF}, u"", amSetup},
      {"in the product's default folder", u"C:\\Program Files (x86)\\kx27 Tunerforge\\Sweepnova.exe", {kTF}, kTF,
       amTF},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so a product file from one case cannot be found in the next.
    platform::FakeMachine machine;
    platform::ScopedMachine scope(machine);
    // The file is empty: its being there is what marks a product folder.
    for (TextView folder : c.productFolders) machine.fs.AddFile(Text(folder) + u"kx27tf.exe", "");
    const TAppDirs dirs = Init_AppDirs(u" C:\\Users\\u\\AppData\\Local\\Temp ", c.exePath, false);
    // The temp path was passed with blanks around it and no closing backslash; both are put right.
    EXPECT_EQ(dirs.FTempDir, u"C:\\Users\\u\\AppData\\Local\\Temp\\") << c.name;
    // The program folder keeps its last backslash: "D:\PORTABLE\Sweepnova.exe" gives
    // "D:\PORTABLE\".
    EXPECT_EQ(dirs.FAppDir, Text(c.exePath.substr(0, c.exePath.rfind(u'\\') + 1))) << c.name;
    EXPECT_EQ(dirs.FTFAppDir, c.expectedTF) << c.name;
    EXPECT_EQ(Init_AppMode(dirs, c.exePath), c.mode) << c.name;
  }
}

TEST(AppDirs, UnderADebuggerTheBuildFolderStandsForItsProject) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  machine.fs.AddFile(u"D:\\src\\kx27 Tunerforge\\kx27tf.exe", "");
  machine.fs.AddFile(u"C:\\Temp\\Sweepnova.dat", "[Settings]\r\n");
  // With the debugger flag set, "Win32\DEBUG" is dropped from the path in any case, the product is
  // looked for beside the project folder, and the settings file left in the temp folder is
  // deleted.
  const TAppDirs dirs = Init_AppDirs(u"C:\\Temp\\", u"D:\\src\\uninstaller\\Win32\\DEBUG\\Sweepnova.exe", true);
  EXPECT_EQ(dirs.FAppDir, u"D:\\src\\uninstaller\\");
  EXPECT_EQ(dirs.FTFAppDir, u"D:\\src\\kx27 Tunerforge\\");
  EXPECT_FALSE(machine.fs.FileExists(u"C:\\Temp\\Sweepnova.dat"));

  // Without a debugger neither happens.
  machine.fs.AddFile(u"C:\\Temp\\Sweepnova.dat", "[Settings]\r\n");
  const TAppDirs plain = Init_AppDirs(u"C:\\Temp\\", u"D:\\src\\uninstaller\\Win32\\DEBUG\\Sweepnova.exe", false);
  EXPECT_EQ(plain.FAppDir, u"D:\\src\\uninstaller\\Win32\\DEBUG\\");
  EXPECT_EQ(plain.FTFAppDir, u"");
  EXPECT_TRUE(machine.fs.FileExists(u"C:\\Temp\\Sweepnova.dat"));
}

}  // namespace

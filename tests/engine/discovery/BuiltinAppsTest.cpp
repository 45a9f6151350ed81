#include "engine/discovery/PassFixture.h"
#include "engine/discovery/passes/builtin/BuiltinApps.h"
#include "platform/ShellLinks.h"

namespace {

class BuiltinApps : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    for (const char16_t* exe : {u"C:\\Windows\\System32\\notepad.exe", u"C:\\Windows\\System32\\mspaint.exe",
                                u"C:\\Windows\\System32\\calc.exe"})
      m.fs.AddFile(exe, "MZ");
  }
  void Shortcut(TextView link, TextView target) {
    const Text file = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\" + Text(link);
    m.fs.AddFile(file, "L");
    GLOB_AllShortcuts->AddValue(FastLowerCase(file), FastLowerCase(target));
  }
  static void RunBoth() {
    FindOther_Installed_Windows_BuiltinApps_m1();
    FindOther_Installed_Windows_BuiltinApps_m2();
  }
};

TEST_F(BuiltinApps, ShortcutAndTableGiveEachToolOnce) {
  Shortcut(u"paint.lnk", u"C:\\Windows\\System32\\mspaint.exe");
  Shortcut(u"Tool Of Ours.lnk", u"C:\\Windows\\System32\\ourtool.exe");
  RunBoth();
  TApp* paint = OneApp(u"Paint");
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->Name(), u"Paint") << "the built-in spelling";
  EXPECT_EQ(paint->DetectionSource(), u"FindOther_Installed_Windows_BuiltinApps_m1");
  EXPECT_EQ(paint->AppType(), TAppType::appBuiltinSimpleApp);
  EXPECT_EQ(paint->Publisher(), u"Microsoft Corporation");
  for (const char16_t* name : {u"Notepad", u"Calculator"}) {
    TApp* tool = OneApp(name);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->DetectionSource(), u"FindOther_Installed_Windows_BuiltinApps_m2");
    EXPECT_EQ(tool->AppType(), TAppType::appBuiltinSimpleApp);
  }
  EXPECT_TRUE(AppsNamed(u"Wordpad").empty()) << "its module is missing";
  EXPECT_TRUE(AppsNamed(u"Tool Of Ours").empty());
  EXPECT_EQ(GLOB_AppList->size(), 3u);
}

TEST_F(BuiltinApps, OnlyInANormalScan) {
  Shortcut(u"Paint.lnk", u"C:\\Windows\\System32\\mspaint.exe");
  for (const TScanMode mode : {TScanMode::smFast, TScanMode::smFaster}) {
    GLOB_ScanMode = mode;
    RunBoth();
    EXPECT_TRUE(GLOB_AppList->empty());
  }
}

TEST_F(BuiltinApps, WindowsOnAnotherDrive) {
  m.folders.folders[platform::KnownFolder::Windows] = u"D:\\Windows";
  m.folders.folders[platform::KnownFolder::System32] = u"D:\\Windows\\System32";
  m.env.Set(u"SystemRoot", u"D:\\Windows");
  m.fs.AddFile(u"D:\\Windows\\System32\\notepad.exe", "MZ");
  Shortcut(u"Notepad.lnk", u"D:\\Windows\\System32\\notepad.exe");
  RunBoth();
  TApp* notepad = OneApp(u"Notepad");
  ASSERT_NE(notepad, nullptr);
  EXPECT_EQ(notepad->DetectionSource(), u"FindOther_Installed_Windows_BuiltinApps_m1");
}

}  // namespace

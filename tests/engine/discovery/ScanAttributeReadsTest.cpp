/*
 * Checks how often the attributes of one file are read, using the fake file system's count of
 * reads. The fixture puts two files and an uninstall entry naming one of them on the fake machine,
 * so that a scan finds one program whose files several tests ask about. While the memo is open,
 * existence, date and size share one read; after the scan the same helpers see deletions.
 */
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/helpers/FolderSizes.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/model/finalisation/FileDateTime.h"

namespace {

constexpr const char16_t* kExe = u"C:\\Program Files\\Quillpad\\quillpad.exe";
constexpr const char16_t* kUninstaller = u"C:\\Program Files\\Quillpad\\uninst.exe";
constexpr int64_t kCreated = 133500000000000000;  // early 2024

class ScanAttributeReads : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    for (const char16_t* file : {kExe, kUninstaller}) {
      // The two bytes of content are the size that the memo test expects.
      m.fs.AddFile(file, "MZ");
      m.fs.SetTimes(file, kCreated, kCreated);
    }
    AddEntry(u"Quillpad", {{u"DisplayName", u"Quillpad Editor"}, {u"Publisher", u"Brightloom Software"},
                           {u"InstallLocation", u"C:\\Program Files\\Quillpad\\"},
                           {u"UninstallString", u"\"C:\\Program Files\\Quillpad\\uninst.exe\""}});
  }
};

TEST_F(ScanAttributeReads, TheScanReadsAFileOnceHoweverManyOfItsTestsAsk) {
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  const TApp* app = OneApp(u"Quillpad Editor");
  ASSERT_NE(app, nullptr);
  // The path is checked first: had the scan picked another main file, the read count below would
  // prove nothing.
  ASSERT_TRUE(FastSameText(app->MainExeFile(), kExe)) << TextToUtf8(app->MainExeFile());
  EXPECT_EQ(m.fs.AttributeReads(kExe), 1);
  EXPECT_EQ(m.fs.AttributeReads(kUninstaller), 1);
}

TEST_F(ScanAttributeReads, ASizeDateAndExistenceAnswerFromOneRead) {
  // No scan runs here, so the test opens and closes the memo itself, around the three questions.
  OpenAttributeMemo();
  EXPECT_TRUE(FileExistsCached(kExe));
  EXPECT_GT(GetFileDateTime(kExe), 10);
  EXPECT_EQ(GetFileSizeCached(kExe), 2);
  CloseAttributeMemo();
  EXPECT_EQ(m.fs.AttributeReads(kExe), 1);
}

// What runs after the scan (the display's finalisation, a removal) must see a
// file deleted after the scan or after its own first look.
TEST_F(ScanAttributeReads, AfterTheScanAFileDeletedSinceReadsAsGone) {
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  ASSERT_NE(OneApp(u"Quillpad Editor"), nullptr);
  m.fs.Remove(kUninstaller);
  EXPECT_FALSE(FileExistsCached(kUninstaller));

  EXPECT_GT(GetFileDateTime(kExe), 10) << "the display's finalisation reads the date";
  m.fs.Remove(kExe);
  EXPECT_FALSE(FileOrDirExists(kExe)) << "the removal's test";
  EXPECT_EQ(GetFileDateTime(kExe), 0);
}

}  // namespace

/*
 * Checks that an open memo reads a path's attributes from the machine once and answers later
 * questions from memory, and that a closed or emptied memo, or another thread, goes to the
 * machine. Each test puts a fake machine in place, opens the memo, asks through ReadAttributes or
 * the existence tests, and compares the answers, in places also the number of reads, with the fake
 * disk. The existence tests have answer rings of their own in front of the memo, so these are
 * emptied wherever a question has to get past them.
 */
#include "engine/knowledge/facts/AttributeMemo.h"

#include <optional>
#include <thread>

#include "engine/knowledge/EngineFixture.h"
#include "engine/knowledge/Wow64FakeMachine.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

using platform::Status;

class AttributeMemo : public EngineTest {
 protected:
  // The memo outlives the fixture and its fake machine, so it is closed and emptied here;
  // otherwise the next test could be answered about files of this one.
  void TearDown() override {
    CloseAttributeMemo();
    InstalledApps_ClearAll();
  }
  // The answer rings hold a few entries and a scan asks about thousands of
  // paths: emptied, they show what reaches the machine once they have moved on.
  static void ForgetTheRings() {
    GLOB_FileExistsCache->Clear();
    GLOB_DirExistsCache->Clear();
    GLOB_DirMissingCache->Clear();
  }
  Wow64FakeMachine m;
};

TEST_F(AttributeMemo, WhileOpenEveryTestOfAPathAnswersFromOneRead) {
  const ScopedWow64Machine scope(m, false);
  m.fs.AddFile(u"C:\\App\\app.exe", "x");
  m.fs.AddFolder(u"C:\\App\\Data");
  m.fs.AddFile(u"C:\\App\\locked.exe", "x");
  m.fs.DenyReading(u"C:\\App\\locked.exe");
  OpenAttributeMemo();
  struct Case {
    const char16_t* path;
    bool file, folder;
  } cases[] = {
      {u"C:\\App\\app.exe", true, false},
      {u"C:\\App\\Data", false, true},
      {u"C:\\App\\missing.exe", false, false},
      {u"C:\\App\\locked.exe", true, true},  // what cannot be told stays present
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.path)));
    // Three spellings with three questions each make nine questions, and the single read counted
    // below shows that the memo ignores case and serves files and folders from the same entry.
    for (const Text& asked : {Text(c.path), FastLowerCase(c.path), Text(c.path)}) {
      // Without this the rings could answer the repeated questions, and the count of reads would
      // say nothing about the memo.
      ForgetTheRings();
      EXPECT_EQ(FileExistsCached(asked), c.file);
      EXPECT_EQ(DirExistsCached(asked), c.folder);
      EXPECT_EQ(FileOrDirExists(asked), c.file || c.folder);
    }
    EXPECT_EQ(m.fs.AttributeReads(c.path), 1);
  }
}

// A 32-bit process on 64-bit Windows: with redirection on, System32 shows
// what SysWOW64 holds.
TEST_F(AttributeMemo, AReadWithRedirectionOffNeverAnswersOneWithItOnNorTheOtherWay) {
  const ScopedWow64Machine scope(m, true);
  m.fs.AddFile(u"C:\\Windows\\System32\\only64.exe", "x");
  m.fs.AddFile(u"C:\\Windows\\SysWOW64\\only32.exe", "x");
  OpenAttributeMemo();
  // The guard is made only on request and lives until the lambda returns, so redirection is off
  // for this one read and back on for the next.
  const auto status = [](TextView path, bool off) {
    std::optional<TFsRedirectionOff> redirectionOff;
    if (off) redirectionOff.emplace();
    return ReadAttributes(path).FStatus;
  };
  // The first round fills the memo, the second must get the same answers from it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(status(u"C:\\Windows\\System32\\only32.exe", false), Status::Ok);
    EXPECT_EQ(status(u"C:\\Windows\\System32\\only32.exe", true), Status::NotFound);
    EXPECT_EQ(status(u"C:\\Windows\\System32\\only64.exe", true), Status::Ok);
    EXPECT_EQ(status(u"C:\\Windows\\System32\\only64.exe", false), Status::NotFound);
  }
  // Reads are counted by the place reached on disk: System32\only32.exe leads to SysWOW64 with
  // redirection on and to itself with it off. Eight questions thus make one read in each of four
  // places.
  for (const char16_t* seen : {u"C:\\Windows\\SysWOW64\\only32.exe", u"C:\\Windows\\System32\\only32.exe",
                               u"C:\\Windows\\SysWOW64\\only64.exe", u"C:\\Windows\\System32\\only64.exe"})
    EXPECT_EQ(m.fs.AttributeReads(seen), 1) << "once in each view: " << testing::PrintToString(Text(seen));
  ForgetTheRings();
  // For the redirected view NotFound is already kept for this path, so the answer has to come from
  // the other view.
  EXPECT_TRUE(FileExistsCached(u"C:\\Windows\\System32\\only64.exe")) << "found with redirection off";
}

TEST_F(AttributeMemo, ClosedEmptiedOrOnAnotherThreadEveryReadGoesToTheMachine) {
  const ScopedWow64Machine scope(m, false);
  const Text app = u"C:\\App\\app.exe";
  m.fs.AddFile(app, "x");
  EXPECT_FALSE(AttributeReadsKept());
  OpenAttributeMemo();
  EXPECT_TRUE(AttributeReadsKept());
  EXPECT_EQ(ReadAttributes(app).FStatus, Status::Ok);
  // The file goes behind the memo's back, so an Ok after this can only be a kept answer.
  m.fs.Remove(app);
  EXPECT_EQ(ReadAttributes(app).FStatus, Status::Ok) << "kept while the scan runs";
  // Both variables start with the value the checks reject, so a thread that did nothing could not
  // pass.
  Status elsewhere = Status::Ok;
  bool keptElsewhere = true;
  std::thread([&] {
    elsewhere = ReadAttributes(app).FStatus;
    keptElsewhere = AttributeReadsKept();
  }).join();
  EXPECT_EQ(elsewhere, Status::NotFound) << "another thread reads the machine";
  EXPECT_FALSE(keptElsewhere);

  // Empties the memo but leaves it open: the NotFound read next is kept in turn, even once the
  // file is back.
  InstalledApps_ClearAll();
  EXPECT_EQ(ReadAttributes(app).FStatus, Status::NotFound) << "the scan's start and end steps empty it";
  m.fs.AddFile(app, "x");
  EXPECT_EQ(ReadAttributes(app).FStatus, Status::NotFound) << "the empty answer is kept too";

  CloseAttributeMemo();
  EXPECT_FALSE(AttributeReadsKept());
  EXPECT_EQ(ReadAttributes(app).FStatus, Status::Ok);
  m.fs.Remove(app);
  EXPECT_EQ(ReadAttributes(app).FStatus, Status::NotFound) << "after the scan every read is fresh";
  // Reads made while the memo is closed leave nothing behind in it.
  EXPECT_TRUE(AttributeMemoEmpty());
}

}  // namespace

/*
 * Checks that folder listings read ahead of time are handed to the ordinary listing calls later.
 * The fixture installs FReads through SetFolderReadAhead; a test then queues listings, runs
 * ReadUntil, changes the fake disk and lists again. Entries from before the change show that the
 * answer was read ahead, entries from after it that the disk was asked. An answer serves one
 * listing of the same kind, path and mask, and is then used up.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SortedStrings.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/FolderReadAhead.h"
#include "platform/fake/FakeMachine.h"

namespace {

using Paths = std::vector<Text>;

}  // namespace

class FolderReadAheadTest : public ::testing::Test {
 protected:
  FolderReadAheadTest() : FScoped(FMachine) {
    FMachine.fs.AddFolder(u"C:\\Apps\\One");
    FMachine.fs.AddFile(u"C:\\Apps\\readme.txt", "x");
    FMachine.fs.AddFolder(u"C:\\Apps\\One\\Data");
    FMachine.fs.AddFolder(u"C:\\Locked");
    FMachine.fs.DenyAccess(u"C:\\Locked");
    SetFolderReadAhead(&FReads);
  }
  // The destructor body runs before the members are destroyed, so the installed pointer is
  // withdrawn while FReads still exists. Otherwise a later listing could reach a dead object.
  ~FolderReadAheadTest() override { SetFolderReadAhead(nullptr); }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScoped;
  TFolderReadAhead FReads;
};

// The disk changes after the read: what each listing gives tells where it came from.
TEST_F(FolderReadAheadTest, TheFirstListingOfTheSameKindPathAndMaskGetsTheAnswerAsRead) {
  FReads.QueueSubDirs(u"C:\\Apps\\");
  FReads.QueueFiles(u"C:\\Apps\\", u"*.txt");
  // 0 - 1ULL wraps to the largest unsigned 64-bit value, a tick that is never reached, so the
  // whole queue is read in one call. False means that nothing is left to read.
  EXPECT_FALSE(FReads.ReadUntil(0 - 1ULL));
  FMachine.fs.AddFolder(u"C:\\Apps\\Two");
  FMachine.fs.AddFile(u"C:\\Apps\\two.txt", "x");

  struct TCase {
    const char* what;
    TStringList (*list)();
    Paths expected;
  };
  const TCase cases[] = {
      // Another kind, mask or spelling is read from the disk and leaves the answer.
      {"files with the sub-folders' mask", [] { return GetDirFiles(u"C:\\Apps\\", u"*"); },
       {u"C:\\Apps\\readme.txt", u"C:\\Apps\\two.txt"}},
      {"other mask", [] { return GetDirFiles(u"C:\\Apps\\", u"*.tx?"); },
       {u"C:\\Apps\\readme.txt", u"C:\\Apps\\two.txt"}},
      {"files, other spelling", [] { return GetDirFiles(u"c:\\apps\\", u"*.txt"); },
       {u"c:\\apps\\readme.txt", u"c:\\apps\\two.txt"}},
      {"sub-folders, other spelling", [] { return GetSubDirs(u"c:\\apps\\"); },
       {u"c:\\apps\\One\\", u"c:\\apps\\Two\\"}},
      {"files, first", [] { return GetDirFiles(u"C:\\Apps\\", u"*.txt"); }, {u"C:\\Apps\\readme.txt"}},
      {"files, second", [] { return GetDirFiles(u"C:\\Apps\\", u"*.txt"); },
       {u"C:\\Apps\\readme.txt", u"C:\\Apps\\two.txt"}},
      {"sub-folders, first", [] { return GetSubDirs(u"C:\\Apps\\"); }, {u"C:\\Apps\\One\\"}},
      {"sub-folders, second", [] { return GetSubDirs(u"C:\\Apps\\"); }, {u"C:\\Apps\\One\\", u"C:\\Apps\\Two\\"}},
  };
  // The cases share one state, so their order matters. The near misses run first and must not use
  // up the answers; then each "first" takes its answer and each "second" finds it gone and sees
  // what was added to the disk.
  for (const TCase& c : cases) EXPECT_EQ(SortedStrings(c.list()), c.expected) << c.what;
}

TEST_F(FolderReadAheadTest, ListingsQueueTheirSubFoldersAndStopAtTheTick) {
  // The sub-folder paths arrive complete and with their trailing backslash, so each can be queued
  // as it is. The inner call passes no callback, which ends the descent after one level.
  FReads.QueueSubDirs(u"C:\\Apps\\", [](TFolderReadAhead& r, const Text&, platform::Status, const TStringList& subDirs) {
    for (const Text& dir : subDirs) r.QueueSubDirs(dir);
  });
  // One read at least, even past the tick; the sub-folder's listing waits for the next call.
  EXPECT_TRUE(FReads.ReadUntil(0));
  // This call reads the listing of One, the last one queued, so nothing remains.
  EXPECT_FALSE(FReads.ReadUntil(0));
  // Data is removed after the read, so finding it in the next listing proves that the answer did
  // not come from the disk.
  FMachine.fs.Remove(u"C:\\Apps\\One\\Data");
  EXPECT_EQ(SortedStrings(GetSubDirs(u"C:\\Apps\\One\\")), (Paths{u"C:\\Apps\\One\\Data\\"}));

  FReads.Clear();
  EXPECT_TRUE(FReads.Empty());
  EXPECT_TRUE(GetSubDirs(u"C:\\Apps\\One\\").Empty());
}

TEST_F(FolderReadAheadTest, AFailureReadAheadIsAnsweredAsTheDiskWouldHave) {
  // Those that queue more from a listing learn how it ended.
  std::vector<std::pair<Text, platform::Status>> told;
  // The callback holds told by reference, so told has to outlive the reads. The ReadUntil below
  // runs both callbacks, in the order queued.
  const auto tell = [&told](TFolderReadAhead&, const Text& dir, platform::Status status, const TStringList&) {
    told.emplace_back(dir, status);
  };
  FReads.QueueSubDirs(u"C:\\Locked\\", tell);
  FReads.QueueSubDirs(u"C:\\Missing\\", tell);
  EXPECT_FALSE(FReads.ReadUntil(0 - 1ULL));
  EXPECT_EQ(told, (std::vector<std::pair<Text, platform::Status>>{{u"C:\\Locked\\", platform::Status::AccessDenied},
                                                                  {u"C:\\Missing\\", platform::Status::NotFound}}));
  // Created after the read, so a listing that went to the disk would now contain Now. The empty
  // list below shows that the earlier NotFound was used.
  FMachine.fs.AddFolder(u"C:\\Missing\\Now");
  TStringList list;
  EXPECT_FALSE(ListSubDirsChecked(u"C:\\Locked\\", list));
  // Missing when read: an empty, successful listing.
  EXPECT_TRUE(ListSubDirsChecked(u"C:\\Missing\\", list));
  EXPECT_TRUE(list.Empty());
}

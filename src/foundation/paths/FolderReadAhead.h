#pragma once
// Folder listings done ahead, in time the scan waits anyway, for the steps that
// list the same folders later: under Wine every listing is a round trip to the
// file server. Each answer is what the listing gave when it was read and is
// handed out once, to the first listing of that folder, as spelled, with that
// mask and of that kind (sub-folders or files); later listings, and listings
// nobody queued, read the disk. Reads are done in the order queued; a listing
// of sub-folders may queue more from what it gives.
// Thread-safety: user-interface thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/FileSystem.h"
#include "platform/Status.h"

class TFolderReadAhead {
 public:
  // Called with the folder listed, how its listing ended and the sub-folders
  // it gave, each ending with "\".
  using TSubDirsRead =
      std::function<void(TFolderReadAhead& reads, const Text& dir, platform::Status status, const TStringList& subDirs)>;

  void QueueSubDirs(Text dir, TSubDirsRead then = {});
  // The files of `dir` that match `mask`.
  void QueueFiles(Text dir, Text mask);
  // Reads queued listings until the clock reaches `untilTick` (one at least)
  // or nothing is queued; true when listings are left.
  bool ReadUntil(uint64_t untilTick);
  // Moves out the answer read ahead for listing the sub-folders (or files) of
  // `dir` that match `mask`, which no later call gets; false when there is none.
  bool Take(TextView dir, TextView mask, bool folders, std::vector<platform::FileEntry>& entries,
            platform::Status& status);

  // Forgets what is queued and what was read, and gives the room back.
  void Clear();
  bool Empty() const { return FQueue.empty() && FRead.empty(); }

 private:
  struct TQueued {
    Text FDir;
    Text FMask;
    bool FFolders = true;
    TSubDirsRead FThen;
  };
  struct TListing {
    platform::Status FStatus;
    std::vector<platform::FileEntry> FEntries;
  };
  // The map's key of a listing: its kind, mask and folder's path as given (a
  // path spelled otherwise reads the disk). Built in FKey, whose room stays.
  const Text& KeyOf(TextView dir, TextView mask, bool folders);

  std::deque<TQueued> FQueue;
  std::unordered_map<Text, TListing> FRead;
  Text FKey;
};

// The listings that the calling thread's sub-folder listings take from; none when null.
void SetFolderReadAhead(TFolderReadAhead* reads);
TFolderReadAhead* CurrentFolderReadAhead();

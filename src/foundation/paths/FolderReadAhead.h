#pragma once
// Sub-folder listings done ahead, in time the scan waits anyway, for the steps
// that list the same folders later: under Wine every listing is a round trip
// to the file server. Each answer is what the listing gave when it was read
// and is handed out once, to the first listing of sub-folders of that folder
// with that mask; later listings, and every listing of files, read the disk.
// Reads are done in the order queued; a listing may queue more from the
// sub-folders it gives. User-interface thread only.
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
  // Called with the sub-folders a queued listing gave, each ending with "\".
  using TSubDirsRead = std::function<void(TFolderReadAhead& reads, const TStringList& subDirs)>;

  void QueueSubDirs(Text dir, TSubDirsRead then = {});
  // Reads queued listings until the clock reaches `untilTick` (one at least)
  // or nothing is queued; true when listings are left.
  bool ReadUntil(uint64_t untilTick);
  // Moves out the answer read ahead for `dir`, which no later call gets; false when there is none.
  bool TakeSubDirs(TextView dir, std::vector<platform::FileEntry>& entries, platform::Status& status);

  // Forgets what is queued and what was read, and gives the room back.
  void Clear();
  bool Empty() const { return FQueue.empty() && FRead.empty(); }

 private:
  struct TQueued {
    Text FDir;
    TSubDirsRead FThen;
  };
  struct TListing {
    platform::Status FStatus;
    std::vector<platform::FileEntry> FEntries;
  };
  std::deque<TQueued> FQueue;
  // Keyed by the folder's path as given: a path spelled otherwise reads the disk.
  std::unordered_map<Text, TListing> FRead;
};

// The listings that the calling thread's sub-folder listings take from; none when null.
void SetFolderReadAhead(TFolderReadAhead* reads);
TFolderReadAhead* CurrentFolderReadAhead();

#include "foundation/paths/FolderReadAhead.h"

#include "foundation/paths/FolderListing.h"
#include "platform/Machine.h"

namespace {

// Per thread: the answers are the scanning thread's alone, and a listing on
// another thread must neither take them nor touch them while the scan does.
thread_local TFolderReadAhead* gCurrent = nullptr;

}  // namespace

void TFolderReadAhead::QueueSubDirs(Text dir, TSubDirsRead then) {
  FQueue.push_back({std::move(dir), Text(SubDirsMask), true, std::move(then)});
}

void TFolderReadAhead::QueueFiles(Text dir, Text mask) { FQueue.push_back({std::move(dir), std::move(mask), false, {}}); }

const Text& TFolderReadAhead::KeyOf(TextView dir, TextView mask, bool folders) {
  // '|' and '>' are in no path and no mask: no two listings share a key.
  FKey.assign(mask);
  FKey += folders ? u'>' : u'|';
  FKey += dir;
  return FKey;
}

bool TFolderReadAhead::ReadUntil(uint64_t untilTick) {
  platform::Clock& clock = platform::Current().clock();
  while (!FQueue.empty()) {
    TQueued next = std::move(FQueue.front());
    FQueue.pop_front();
    TListing listing;
    listing.FStatus = platform::Current().files().ListFolder(next.FDir, next.FMask, listing.FEntries);
    if (next.FThen) {
      TStringList subDirs;
      AppendListedEntries(next.FDir, listing.FEntries, true, subDirs);
      next.FThen(*this, next.FDir, listing.FStatus, subDirs);
    }
    FRead.insert_or_assign(KeyOf(next.FDir, next.FMask, next.FFolders), std::move(listing));
    if (clock.TickCount64() >= untilTick) break;
  }
  return !FQueue.empty();
}

bool TFolderReadAhead::Take(TextView dir, TextView mask, bool folders, std::vector<platform::FileEntry>& entries,
                            platform::Status& status) {
  if (FRead.empty()) return false;
  const auto it = FRead.find(KeyOf(dir, mask, folders));
  if (it == FRead.end()) return false;
  entries = std::move(it->second.FEntries);
  status = it->second.FStatus;
  FRead.erase(it);
  return true;
}

void TFolderReadAhead::Clear() {
  std::deque<TQueued>().swap(FQueue);
  std::unordered_map<Text, TListing>().swap(FRead);
  Text().swap(FKey);
}

void SetFolderReadAhead(TFolderReadAhead* reads) { gCurrent = reads; }

TFolderReadAhead* CurrentFolderReadAhead() { return gCurrent; }

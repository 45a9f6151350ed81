#include "engine/knowledge/facts/AttributeMemo.h"

#include <unordered_map>

#include "foundation/runtime/Win64bitDetector.h"
#include "foundation/text/FoldedTextHash.h"
#include "platform/Machine.h"

namespace {

TAttributeRead ReadFromMachine(TextView path) {
  platform::FileEntry entry;
  TAttributeRead read;
  read.FStatus = platform::Current().files().QueryAttributes(path, entry);
  if (read.FStatus == platform::Status::Ok) {
    read.FIsDirectory = entry.IsDirectory();
    read.FCreationTime = entry.creationTime;
    read.FSize = entry.size;
  }
  return read;
}

// One table per view of the redirection: System32 shows other files with it
// off, so an answer read in one view never stands for the other.
// User-interface thread only (the scan runs there and starts no worker
// threads); the open flag is per thread, so reads elsewhere never reach the tables.
class TAttributeMemo {
 public:
  static bool ServesThisThread() { return t_open; }
  void Open() {
    Empty();
    t_open = true;
  }
  void Close() {
    Empty();
    t_open = false;
  }
  void Empty() {
    for (TReads& view : FViews) view.clear();
  }
  bool IsEmpty() const { return FViews[0].empty() && FViews[1].empty(); }

  TAttributeRead Read(TextView path) {
    TReads& view = FViews[FsRedirectionOffHere() ? 1 : 0];
    const auto found = view.find(FoldedQuery{path});
    if (found != view.end()) return found->second;
    const TAttributeRead read = ReadFromMachine(path);
    view.emplace(FastLowerCase(path), read);
    return read;
  }

 private:
  using TReads = std::unordered_map<Text, TAttributeRead, FoldedTextHash, FoldedTextEqual>;
  TReads FViews[2];
  static thread_local bool t_open;
};

thread_local bool TAttributeMemo::t_open = false;

TAttributeMemo gMemo;

}  // namespace

TAttributeRead ReadAttributes(TextView path) {
  return TAttributeMemo::ServesThisThread() ? gMemo.Read(path) : ReadFromMachine(path);
}

bool AttributeReadsKept() { return TAttributeMemo::ServesThisThread(); }

void OpenAttributeMemo() { gMemo.Open(); }
void CloseAttributeMemo() { gMemo.Close(); }
void EmptyAttributeMemo() { gMemo.Empty(); }
bool AttributeMemoEmpty() { return gMemo.IsEmpty(); }

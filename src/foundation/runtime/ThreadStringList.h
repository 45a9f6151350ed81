#pragma once
// A first-in-first-out queue of texts behind a lock, for handing texts between
// threads. Long operations pump window messages every 100 entries (on other
// threads than the main one the pump only yields).
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TThreadStringList {
 public:
  TThreadStringList() = default;
  ~TThreadStringList() { Clear(); }
  TThreadStringList(const TThreadStringList&) = delete;
  TThreadStringList& operator=(const TThreadStringList&) = delete;

  // An empty text is not queued.
  void PushString(TextView str);
  // Removes the entries equal to `str` (only the first with `onlyOne`); false for an empty `str`.
  bool DeleteString(TextView str, bool onlyOne);
  // All entries, one a line, UTF-8 with a byte-order mark and CR LF; the queue
  // is unchanged. A file that cannot be written throws std::runtime_error.
  void SaveToFile(TextView fileName);
  // The first entry, removed; "" when the queue is empty.
  Text PopString();
  // The entries from the front, removed: all, or at most `maxCount` when it is above 0.
  TStringList PopMany(int32_t maxCount);
  // Copies of the entries from the front, all or at most `maxCount` when it is above 0.
  TStringList ListMany(int32_t maxCount);
  bool Exists(TextView str);
  void Clear();
  // With `useApproximation` the count last seen, without the lock; it may lag
  // behind or run ahead of the queue until the next locked operation.
  int32_t Count(bool useApproximation);

 private:
  std::recursive_mutex lock_;
  std::deque<Text> data_;
  std::atomic<int32_t> count_{0};
};

// Equal when the texts match with only the ASCII letters taken as equal in
// either case, as the run-time library's CompareText.
bool SameTextAscii(TextView a, TextView b);

#pragma once
// A first-in-first-out queue of texts behind a lock, for handing texts between
// threads; safe across threads. Long operations pump window messages every 100
// entries (on other threads than the main one the pump only yields), always
// with the lock let go: a message handler may use the queue, or wait for a
// thread that does.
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
  // Operations that walk the queue in steps of 100 see what other threads
  // changed between two steps.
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
  // Runs `step` under the lock until it answers false, letting the lock go to
  // pump window messages after every 100 steps.
  template <typename Step>
  void InSteps(const char16_t* tag, Step step);

  std::mutex FLock;
  std::deque<Text> FData;
  std::atomic<int32_t> FCount{0};
};

// Equal when the texts match with only the ASCII letters taken as equal in
// either case, as the run-time library's CompareText.
bool SameTextAscii(TextView a, TextView b);

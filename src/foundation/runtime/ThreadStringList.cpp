/*
 * Guards a deque with FLock and walks it in batches through InSteps, which lets the lock go and
 * pumps between them. The delete, pop and list operations pass it a step that keeps its progress
 * in captured locals and checks the bounds again each time, since the queue may have changed in
 * the gap. FCount mirrors the size for reads without the lock.
 */
#include "foundation/runtime/ThreadStringList.h"

#include <stdexcept>

#include "foundation/runtime/ProcessMessagesThrottled.h"

namespace {

constexpr size_t kPumpEvery = 100;

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

bool SameTextAscii(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

template <typename Step>
void TThreadStringList::InSteps(const char16_t* tag, Step step) {
  for (;;) {
    {
      std::lock_guard guard(FLock);
      bool more = true;
      // Listing 250 entries takes batches of 100, 100 and 50, the last ended by a step that
      // answers false, so the pump is called twice in between.
      for (size_t n = 0; n < kPumpEvery && more; ++n) more = step();
      FCount = static_cast<int32_t>(FData.size());
      if (!more) return;
    }
    ProcessMessagesThrottled(tag);
  }
}

void TThreadStringList::PushString(TextView str) {
  if (str.empty()) return;
  {
    std::lock_guard guard(FLock);
    FData.emplace_back(str);
  }
  ++FCount;
}

// The text behind `str` is read again after each pump, so it must stay valid and unchanged until
// the call returns.
bool TThreadStringList::DeleteString(TextView str, bool onlyOne) {
  if (str.empty()) return false;
  ProcessMessagesThrottled(u"TThreadStringList.DeleteString");
  bool removed = false;
  size_t i = 0;
  InSteps(u"TThreadStringList.DeleteString", [&] {
    if (i >= FData.size()) return false;
    if (!SameTextAscii(FData[i], str)) {
      ++i;
      return true;
    }
    // The index stays put, as the next entry has moved into this place. Deleting "a" from "a",
    // "A", "b" erases twice at index 0 and only then moves on.
    FData.erase(FData.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
    return !onlyOne;
  });
  ProcessMessagesThrottled(u"TThreadStringList.DeleteString");
  return removed;
}

void TThreadStringList::SaveToFile(TextView fileName) {
  // Writing from a copy keeps the lock free during the file access.
  TStringList lines = ListMany(-1);
  if (!lines.SaveToFile(fileName, TTextEncoding::Utf8Bom))
    throw std::runtime_error("TThreadStringList.SaveToFile: the file cannot be written");
}

Text TThreadStringList::PopString() {
  Text first;
  std::lock_guard guard(FLock);
  if (!FData.empty()) {
    first = std::move(FData.front());
    FData.pop_front();
  }
  FCount = static_cast<int32_t>(FData.size());
  return first;
}

namespace {

// How many entries an operation limited to `maxCount` takes of `size`.
size_t Limit(int32_t maxCount, size_t size) {
  // Of 5 entries, a limit of 3 takes 3, while limits of 9, 0 or -1 take all 5.
  return maxCount > 0 && static_cast<size_t>(maxCount) < size ? static_cast<size_t>(maxCount) : size;
}

}  // namespace

TStringList TThreadStringList::PopMany(int32_t maxCount) {
  TStringList taken;
  ProcessMessagesThrottled(u"TThreadStringList.PopMany");
  size_t wanted = 0;
  {
    std::lock_guard guard(FLock);
    // Fixed before the first step, so that entries pushed meanwhile cannot prolong the pop
    // endlessly.
    wanted = Limit(maxCount, FData.size());
  }
  InSteps(u"TThreadStringList.PopMany", [&] {
    if (static_cast<size_t>(taken.Count()) >= wanted || FData.empty()) return false;
    taken.Add(std::move(FData.front()));
    FData.pop_front();
    return true;
  });
  ProcessMessagesThrottled(u"TThreadStringList.PopMany");
  return taken;
}

TStringList TThreadStringList::ListMany(int32_t maxCount) {
  TStringList copies;
  ProcessMessagesThrottled(u"TThreadStringList.ListMany");
  size_t wanted = 0;
  {
    std::lock_guard guard(FLock);
    wanted = Limit(maxCount, FData.size());
  }
  size_t i = 0;
  InSteps(u"TThreadStringList.ListMany", [&] {
    if (i >= wanted || i >= FData.size()) return false;
    // The index counts from the current front: if another thread pops one entry after the first
    // 100 copies, index 100 names the former entry 101, and the one before it is left out.
    copies.Add(FData[i++]);
    return true;
  });
  ProcessMessagesThrottled(u"TThreadStringList.ListMany");
  return copies;
}

// Holds the lock for the whole walk without pumping, so the answer fits one moment of the queue.
bool TThreadStringList::Exists(TextView str) {
  std::lock_guard guard(FLock);
  FCount = static_cast<int32_t>(FData.size());
  for (const Text& entry : FData)
    if (SameTextAscii(entry, str)) return true;
  return false;
}

void TThreadStringList::Clear() {
  std::lock_guard guard(FLock);
  FData.clear();
  FCount = 0;
}

int32_t TThreadStringList::Count(bool useApproximation) {
  if (useApproximation) return FCount;
  std::lock_guard guard(FLock);
  FCount = static_cast<int32_t>(FData.size());
  return FCount;
}

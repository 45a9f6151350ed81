#include "foundation/runtime/ThreadStringList.h"

#include <stdexcept>

#include "foundation/runtime/ProcessMessagesThrottled.h"

namespace {

constexpr size_t kPumpEvery = 100;

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

void PumpEvery100(size_t i, const char16_t* tag) {
  if (i % kPumpEvery == 0) ProcessMessagesThrottled(tag);
}

}  // namespace

bool SameTextAscii(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

void TThreadStringList::PushString(TextView str) {
  if (str.empty()) return;
  {
    std::lock_guard guard(lock_);
    data_.emplace_back(str);
  }
  ++count_;
}

bool TThreadStringList::DeleteString(TextView str, bool onlyOne) {
  if (str.empty()) return false;
  ProcessMessagesThrottled(u"TThreadStringList.DeleteString");
  bool removed = false;
  {
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < data_.size();) {
      PumpEvery100(i + 1, u"TThreadStringList.DeleteString");
      if (i >= data_.size()) break;
      if (!SameTextAscii(data_[i], str)) {
        ++i;
        continue;
      }
      data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
      if (onlyOne) break;
    }
    count_ = static_cast<int32_t>(data_.size());
  }
  ProcessMessagesThrottled(u"TThreadStringList.DeleteString");
  return removed;
}

void TThreadStringList::SaveToFile(TextView fileName) {
  TStringList lines = ListMany(-1);
  if (!lines.SaveToFile(fileName, TTextEncoding::Utf8Bom))
    throw std::runtime_error("TThreadStringList.SaveToFile: the file cannot be written");
}

Text TThreadStringList::PopString() {
  Text first;
  {
    std::lock_guard guard(lock_);
    if (!data_.empty()) {
      first = std::move(data_.front());
      data_.pop_front();
    }
    count_ = static_cast<int32_t>(data_.size());
  }
  return first;
}

TStringList TThreadStringList::PopMany(int32_t maxCount) {
  TStringList taken;
  ProcessMessagesThrottled(u"TThreadStringList.PopMany");
  {
    std::lock_guard guard(lock_);
    size_t n = data_.size();
    if (maxCount > 0 && static_cast<size_t>(maxCount) < n) n = static_cast<size_t>(maxCount);
    // A message handler pumped meanwhile may use the queue too (the lock is re-entrant).
    for (size_t i = 0; i < n && !data_.empty(); ++i) {
      PumpEvery100(i + 1, u"TThreadStringList.PopMany");
      if (data_.empty()) break;
      taken.Add(std::move(data_.front()));
      data_.pop_front();
    }
    count_ = static_cast<int32_t>(data_.size());
  }
  ProcessMessagesThrottled(u"TThreadStringList.PopMany");
  return taken;
}

TStringList TThreadStringList::ListMany(int32_t maxCount) {
  TStringList copies;
  ProcessMessagesThrottled(u"TThreadStringList.ListMany");
  {
    std::lock_guard guard(lock_);
    size_t n = data_.size();
    if (maxCount > 0 && static_cast<size_t>(maxCount) < n) n = static_cast<size_t>(maxCount);
    for (size_t i = 0; i < n; ++i) {
      PumpEvery100(i + 1, u"TThreadStringList.ListMany");
      if (i >= data_.size()) break;
      copies.Add(data_[i]);
    }
    count_ = static_cast<int32_t>(data_.size());
  }
  ProcessMessagesThrottled(u"TThreadStringList.ListMany");
  return copies;
}

bool TThreadStringList::Exists(TextView str) {
  std::lock_guard guard(lock_);
  count_ = static_cast<int32_t>(data_.size());
  for (const Text& entry : data_)
    if (SameTextAscii(entry, str)) return true;
  return false;
}

void TThreadStringList::Clear() {
  std::lock_guard guard(lock_);
  data_.clear();
  count_ = 0;
}

int32_t TThreadStringList::Count(bool useApproximation) {
  if (useApproximation) return count_;
  std::lock_guard guard(lock_);
  count_ = static_cast<int32_t>(data_.size());
  return count_;
}

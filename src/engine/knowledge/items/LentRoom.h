#pragma once
// A thread's spare room for a value, lent to one call and given back when the
// call ends, so that texts built call after call keep their room.
#include <utility>

// A call made meanwhile (one that pumps messages may be asked again) finds the
// room taken and starts from an empty value of its own. One per call, on the
// thread that owns the room.
template <class T>
class TLentRoom {
 public:
  explicit TLentRoom(T& home) : FHome(home), FValue(std::move(home)) {}
  TLentRoom(const TLentRoom&) = delete;
  TLentRoom& operator=(const TLentRoom&) = delete;
  ~TLentRoom() { FHome = std::move(FValue); }
  T& operator*() { return FValue; }
  T* operator->() { return &FValue; }

 private:
  T& FHome;
  T FValue;
};

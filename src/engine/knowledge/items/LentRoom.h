#pragma once
// A thread's spare room for a value, lent to one call and given back when the
// call ends, so that texts built call after call keep their room.
#include <optional>

// The room and whether a call holds it. One per thread.
template <class T>
struct TRoomHome {
  T value;
  bool lent = false;
};

// The call works in the home's value itself, so lending moves nothing. A call
// made meanwhile (one that pumps messages may be asked again) finds the room
// taken and starts from an empty value of its own. One per call, on the thread
// that owns the room.
template <class T>
class TLentRoom {
 public:
  explicit TLentRoom(TRoomHome<T>& home) : FHome(home.lent ? nullptr : &home) {
    if (FHome != nullptr) {
      FHome->lent = true;
      FValue = &FHome->value;
    } else {
      FValue = &FOwn.emplace();
    }
  }
  TLentRoom(const TLentRoom&) = delete;
  TLentRoom& operator=(const TLentRoom&) = delete;
  ~TLentRoom() {
    if (FHome != nullptr) FHome->lent = false;
  }
  T& operator*() { return *FValue; }
  T* operator->() { return FValue; }

 private:
  TRoomHome<T>* FHome;
  std::optional<T> FOwn;  // only for a call made while the room is lent
  T* FValue;
};

#pragma once
// Owners of what the Windows side opens: kernel handles (files, processes,
// threads, tokens, mutexes, snapshots), find handles, registry keys, memory
// the system allocated for us, COM for a thread and COM interfaces. Each
// closes what it holds the way its kind needs when it goes out of scope; none
// can be copied, all can be moved. An owner belongs to one thread at a time.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace platform {

// `Empty` is the kind's "no handle"; `Close` gives a held one back.
template <typename T, auto Close, auto Empty>
class ScopedOwner {
 public:
  ScopedOwner() = default;
  explicit ScopedOwner(T value) : FValue(value) {}
  ~ScopedOwner() { reset(); }
  ScopedOwner(const ScopedOwner&) = delete;
  ScopedOwner& operator=(const ScopedOwner&) = delete;
  ScopedOwner(ScopedOwner&& other) noexcept : FValue(other.release()) {}
  ScopedOwner& operator=(ScopedOwner&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  T get() const { return FValue; }
  bool valid() const { return FValue != Empty() && FValue != T{}; }
  // For the calls that hand a new one back through a pointer; what was held goes first.
  T* put() {
    reset();
    return &FValue;
  }
  T release() { return std::exchange(FValue, Empty()); }
  void reset(T value = Empty()) {
    if (valid()) Close(FValue);
    FValue = value;
  }

 private:
  T FValue = Empty();
};

namespace scoped_detail {
inline HANDLE NoHandle() { return INVALID_HANDLE_VALUE; }
template <typename T>
constexpr T Null() {
  return T{};
}
inline void CloseKernel(HANDLE h) { CloseHandle(h); }
inline void CloseFind(HANDLE h) { FindClose(h); }
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void FreeLocal(void* memory) { LocalFree(memory); }
inline void FreeTaskMemory(void* memory) { CoTaskMemFree(memory); }
}  // namespace scoped_detail

// A kernel handle; both null and INVALID_HANDLE_VALUE mean none, as the
// system's calls answer one or the other.
using ScopedHandle = ScopedOwner<HANDLE, scoped_detail::CloseKernel, scoped_detail::NoHandle>;
// From FindFirstFile; it needs FindClose, not CloseHandle.
using ScopedFind = ScopedOwner<HANDLE, scoped_detail::CloseFind, scoped_detail::NoHandle>;
using ScopedKey = ScopedOwner<HKEY, scoped_detail::CloseKey, scoped_detail::Null<HKEY>>;
// What the system allocated with LocalAlloc for the caller (security descriptors, SID texts).
template <typename T>
using ScopedLocal = ScopedOwner<T*, scoped_detail::FreeLocal, scoped_detail::Null<T*>>;
// What the shell allocated with CoTaskMemAlloc (known folder paths).
template <typename T>
using ScopedTaskMemory = ScopedOwner<T*, scoped_detail::FreeTaskMemory, scoped_detail::Null<T*>>;

// COM for the calling thread, single-threaded apartment, for the owner's
// lifetime. A thread that had it already (S_FALSE) still needs the matching
// end; one in another apartment keeps that, and nothing is ended.
class ComScope {
 public:
  ComScope() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(FResult)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool Started() const { return SUCCEEDED(FResult); }

 private:
  HRESULT FResult;
};

// One reference to a COM interface.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      FPtr = std::exchange(other.FPtr, nullptr);
    }
    return *this;
  }

  T* get() const { return FPtr; }
  T* operator->() const { return FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  // For the calls that hand a new reference back; what was held goes first.
  T** put() {
    reset();
    return &FPtr;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }
  void reset() {
    if (FPtr != nullptr) std::exchange(FPtr, nullptr)->Release();
  }

 private:
  T* FPtr = nullptr;
};

}  // namespace platform

// The owners of the Windows side's handles give back what they hold, once,
// when they go, and nothing they were told to let go of or never got.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "platform/win32/ScopedHandles.h"

namespace {

bool HandleOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

bool KeyOpen(HKEY key) {
  DWORD subkeys = 0;
  return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr) == ERROR_SUCCESS;
}

TEST(ScopedHandles, KernelHandlesCloseOnceWhenTheirLastOwnerGoes) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  {
    platform::ScopedHandle first(event);
    platform::ScopedHandle second(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(HandleOpen(event));
  }
  EXPECT_FALSE(HandleOpen(event));

  HANDLE kept = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE replaced = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  {
    platform::ScopedHandle owner(kept);
    EXPECT_EQ(owner.release(), kept);
    platform::ScopedHandle other(replaced);
    *other.put() = kept;  // as a call handing a new handle back does
    EXPECT_FALSE(HandleOpen(replaced));
  }
  EXPECT_FALSE(HandleOpen(kept));

  // The system's two ways of saying "none" are never closed.
  for (HANDLE none : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) EXPECT_FALSE(platform::ScopedHandle(none).valid());
}

TEST(ScopedHandles, KeysAndFindsCloseTheirOwnWay) {
  HKEY key = nullptr;
  {
    platform::ScopedKey owner;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, owner.put()), ERROR_SUCCESS);
    key = owner.get();
    EXPECT_TRUE(KeyOpen(key));
  }
  EXPECT_FALSE(KeyOpen(key));

  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
  WIN32_FIND_DATAW found{};
  platform::ScopedFind find(FindFirstFileW((std::wstring(system) + L"\\*").c_str(), &found));
  ASSERT_TRUE(find.valid());
  EXPECT_TRUE(FindNextFileW(find.get(), &found));
}

// Counts what its holders give back.
struct CountedUnknown : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--References); }
  int References = 0;
};

TEST(ScopedHandles, ComReferencesAreReleasedOnceAndComEndsAsOftenAsItStarted) {
  CountedUnknown object;
  {
    platform::ComPtr<IUnknown> first;
    object.AddRef();
    *first.put() = &object;
    platform::ComPtr<IUnknown> second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(object.References, 1);
    object.AddRef();
    *second.put() = &object;  // the old reference goes first
    EXPECT_EQ(object.References, 1);
  }
  EXPECT_EQ(object.References, 0);

  // A thread left without COM starts it afresh: every start had its end.
  const HRESULT probe = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (probe != S_OK) GTEST_SKIP() << "COM was started on this thread before";
  CoUninitialize();
  {
    platform::ComScope outer;
    EXPECT_TRUE(outer.Started());
    platform::ComScope inner;  // S_FALSE: joined, and ended too
    EXPECT_TRUE(inner.Started());
  }
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  CoUninitialize();
}

}  // namespace
#endif

#include "platform/win32/Win32NamedMutexes.h"

#include <windows.h>

#include "platform/win32/Win32Security.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

class Win32NamedMutex : public NamedMutex {
 public:
  explicit Win32NamedMutex(HANDLE handle) : FHandle(handle) {}
  ~Win32NamedMutex() override { CloseHandle(FHandle); }

 private:
  HANDLE FHandle;
};

// Administrators own it; only administrators and SYSTEM may open it. Nobody
// else may hold a handle to it, which would keep the name taken after the
// program ends. The second form leaves the owner to a process that may not name
// administrators.
constexpr wchar_t kOwnedMutex[] = L"O:BAD:P(A;;GA;;;SY)(A;;GA;;;BA)";
constexpr wchar_t kMutexList[] = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)";

HANDLE CreateWith(std::u16string_view name, const wchar_t* sddl, DWORD& error) {
  SddlAttributes attributes(sddl);
  // Without a descriptor the system's default security would apply: refuse rather than open it to others.
  if (!attributes.get()) {
    error = GetLastError();
    return nullptr;
  }
  HANDLE handle = CreateMutexW(attributes.get(), TRUE, Wide(name).c_str());
  error = GetLastError();
  return handle;
}

}  // namespace

std::unique_ptr<NamedMutex> Win32NamedMutexes::CreateOwned(std::u16string_view name, MutexCreation& result) {
  DWORD error = ERROR_SUCCESS;
  HANDLE handle = CreateWith(name, kOwnedMutex, error);
  if (!handle && error == ERROR_INVALID_OWNER) handle = CreateWith(name, kMutexList, error);

  if (handle && error == ERROR_ALREADY_EXISTS) {
    // Only another elevated start of ours can have made a mutex that administrators own.
    const bool ours = SecuredForAdministrators(handle, SE_KERNEL_OBJECT, false);
    CloseHandle(handle);
    result = ours ? MutexCreation::AlreadyExists : MutexCreation::HeldByOther;
    return nullptr;
  }
  if (!handle) {
    // A mutex that administrators may not open is not ours.
    result = error == ERROR_ACCESS_DENIED ? MutexCreation::HeldByOther : MutexCreation::Failed;
    return nullptr;
  }
  result = MutexCreation::Created;
  return std::make_unique<Win32NamedMutex>(handle);
}

}  // namespace platform

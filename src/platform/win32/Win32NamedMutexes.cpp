#include "platform/win32/Win32NamedMutexes.h"

#include <windows.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32Security.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

class Win32NamedMutex : public NamedMutex {
 public:
  explicit Win32NamedMutex(ScopedHandle handle) : FHandle(std::move(handle)) {}

 private:
  ScopedHandle FHandle;
};

// Administrators own it; only administrators and SYSTEM may open it. Nobody
// else may hold a handle to it, which would keep the name taken after the
// program ends. The second form leaves the owner to a process that may not name
// administrators.
constexpr wchar_t kOwnedMutex[] = L"O:BAD:P(A;;GA;;;SY)(A;;GA;;;BA)";
constexpr wchar_t kMutexList[] = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)";

ScopedHandle CreateWith(std::u16string_view name, const wchar_t* sddl, DWORD& error) {
  SddlAttributes attributes(sddl);
  // Without a descriptor the system's default security would apply: refuse rather than open it to others.
  if (!attributes.get()) {
    error = GetLastError();
    return {};
  }
  ScopedHandle handle(CreateMutexW(attributes.get(), TRUE, Wide(name).c_str()));
  error = GetLastError();
  return handle;
}

}  // namespace

std::unique_ptr<NamedMutex> Win32NamedMutexes::CreateOwned(std::u16string_view name, MutexCreation& result) {
  DWORD error = ERROR_SUCCESS;
  ScopedHandle handle = CreateWith(name, kOwnedMutex, error);
  if (!handle.valid() && error == ERROR_INVALID_OWNER) handle = CreateWith(name, kMutexList, error);

  if (handle.valid() && error == ERROR_ALREADY_EXISTS) {
    // Only another elevated start of ours can have made a mutex that administrators own.
    const bool ours = SecuredForAdministrators(handle.get(), SE_KERNEL_OBJECT, false);
    result = ours ? MutexCreation::AlreadyExists : MutexCreation::HeldByOther;
    return nullptr;
  }
  if (!handle.valid()) {
    // A mutex that administrators may not open is not ours.
    result = error == ERROR_ACCESS_DENIED ? MutexCreation::HeldByOther : MutexCreation::Failed;
    return nullptr;
  }
  result = MutexCreation::Created;
  return std::make_unique<Win32NamedMutex>(std::move(handle));
}

}  // namespace platform

#include "platform/win32/Win32NamedMutexes.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

class Win32NamedMutex : public NamedMutex {
 public:
  explicit Win32NamedMutex(ScopedHandle handle) : FHandle(std::move(handle)) {}

 private:
  ScopedHandle FHandle;
};

// The current user's SID in string form, or empty.
std::wstring CurrentUserSid() {
  ScopedHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  ScopedLocal<wchar_t> text;
  if (size != 0 && GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, text.put())) {
    return text.get();
  }
  return {};
}

// Everyone may wait on the mutex and query it; the system, administrators and
// the creating user have full access. No null DACL: that would let anyone
// change the mutex's security or hold it hostage.
ScopedLocal<void> BuildDescriptor() {
  std::wstring sddl = L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100001;;;WD)";
  const std::wstring user = CurrentUserSid();
  if (!user.empty()) sddl += L"(A;;GA;;;" + user + L")";
  ScopedLocal<void> descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, descriptor.put(), nullptr))
    return {};
  return descriptor;
}

}  // namespace

std::unique_ptr<NamedMutex> Win32NamedMutexes::CreateOwned(std::u16string_view name, MutexCreation& result) {
  const ScopedLocal<void> descriptor = BuildDescriptor();
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
  // Without a descriptor the system's default security applies, never a null DACL.
  ScopedHandle handle(CreateMutexW(descriptor.valid() ? &attributes : nullptr, TRUE, Wide(name).c_str()));
  const DWORD error = GetLastError();

  if (handle.valid() && error == ERROR_ALREADY_EXISTS) {
    result = MutexCreation::AlreadyExists;
    return nullptr;
  }
  if (!handle.valid()) {
    // A mutex of another user that this process may not open exists all the same.
    result = error == ERROR_ACCESS_DENIED ? MutexCreation::AlreadyExists : MutexCreation::Failed;
    return nullptr;
  }
  result = MutexCreation::Created;
  return std::make_unique<Win32NamedMutex>(std::move(handle));
}

}  // namespace platform

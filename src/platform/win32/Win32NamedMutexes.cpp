#include "platform/win32/Win32NamedMutexes.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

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

// The current user's SID in string form, or empty.
std::wstring CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  std::wstring sid;
  LPWSTR text = nullptr;
  if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    sid = text;
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}

// Everyone may wait on the mutex and query it; the system, administrators and
// the creating user have full access. No null DACL: that would let anyone
// change the mutex's security or hold it hostage.
PSECURITY_DESCRIPTOR BuildDescriptor() {
  std::wstring sddl = L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100001;;;WD)";
  const std::wstring user = CurrentUserSid();
  if (!user.empty()) sddl += L"(A;;GA;;;" + user + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return nullptr;
  return descriptor;
}

}  // namespace

std::unique_ptr<NamedMutex> Win32NamedMutexes::CreateOwned(std::u16string_view name, MutexCreation& result) {
  PSECURITY_DESCRIPTOR descriptor = BuildDescriptor();
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
  // Without a descriptor the system's default security applies, never a null DACL.
  HANDLE handle = CreateMutexW(descriptor ? &attributes : nullptr, TRUE, Wide(name).c_str());
  const DWORD error = GetLastError();
  if (descriptor) LocalFree(descriptor);

  if (handle && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(handle);
    result = MutexCreation::AlreadyExists;
    return nullptr;
  }
  if (!handle) {
    // A mutex of another user that this process may not open exists all the same.
    result = error == ERROR_ACCESS_DENIED ? MutexCreation::AlreadyExists : MutexCreation::Failed;
    return nullptr;
  }
  result = MutexCreation::Created;
  return std::make_unique<Win32NamedMutex>(handle);
}

}  // namespace platform

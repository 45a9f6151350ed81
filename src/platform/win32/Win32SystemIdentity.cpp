#include "platform/win32/Win32SystemIdentity.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

Status Win32SystemIdentity::UserName(std::u16string& name) {
  wchar_t buffer[257];
  DWORD size = 257;
  if (!GetUserNameW(buffer, &size) || size == 0) return Status::Failed;
  name = FromWide(buffer, size - 1);  // the count includes the terminator
  return Status::Ok;
}

Status Win32SystemIdentity::ComputerName(std::u16string& name) {
  wchar_t buffer[256];
  DWORD size = 256;
  if (!GetComputerNameW(buffer, &size)) return Status::Failed;
  name = FromWide(buffer, size);
  return Status::Ok;
}

Status Win32SystemIdentity::IsAdministrator(bool& member) {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                &administrators))
    return Status::Failed;
  BOOL isMember = FALSE;
  const BOOL ok = CheckTokenMembership(nullptr, administrators, &isMember);
  FreeSid(administrators);
  if (!ok) return Status::Failed;
  member = isMember != FALSE;
  return Status::Ok;
}

}  // namespace platform

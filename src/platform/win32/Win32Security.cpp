#include "platform/win32/Win32Security.h"

#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <vector>

namespace platform {

bool RunningUnderWine() {
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

namespace {

bool IsProcessUser(PSID sid) {
  ScopedHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return false;
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  return size != 0 && GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) &&
         EqualSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, sid);
}

}  // namespace

SddlAttributes::SddlAttributes(const wchar_t* sddl) {
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, FDescriptor.put(), nullptr))
    FDescriptor.release();  // nothing was allocated
  FAttributes.lpSecurityDescriptor = FDescriptor.get();
}

bool IsTrustedOwner(PSID sid) {
  if (!sid || !IsValidSid(sid)) return false;
  if (IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinLocalSystemSid)) return true;
  return RunningUnderWine() && IsProcessUser(sid);
}

bool OnlyTrustedOwnersAllowed(PACL dacl) {
  if (!dacl) return false;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) return false;
    const BYTE type = static_cast<ACE_HEADER*>(ace)->AceType;
    if (type == ACCESS_DENIED_ACE_TYPE) continue;
    // Object and callback entries are not expected here: any other kind counts as letting someone in.
    if (type != ACCESS_ALLOWED_ACE_TYPE) return false;
    if (!IsTrustedOwner(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart)) return false;
  }
  return true;
}

bool IsTrustedOrServiceOwner(PSID sid) {
  if (IsTrustedOwner(sid)) return true;
  // S-1-5-80-...: a service SID, never held by an unelevated process.
  static SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  return sid && IsValidSid(sid) && *GetSidSubAuthorityCount(sid) >= 1 &&
         memcmp(GetSidIdentifierAuthority(sid), &nt, sizeof nt) == 0 &&
         *GetSidSubAuthority(sid, 0) == SECURITY_SERVICE_ID_BASE_RID;
}

bool LetsOthers(PACL dacl, ACCESS_MASK rights) {
  if (!dacl) return true;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) return true;
    const ACE_HEADER* header = static_cast<ACE_HEADER*>(ace);
    if (header->AceFlags & INHERIT_ONLY_ACE) continue;
    if (header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
    const ACCESS_ALLOWED_ACE* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    if (!(allowed->Mask & rights)) continue;
    // Object and callback entries are not expected on files: any other kind counts as letting someone in.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) return true;
    if (!IsTrustedOrServiceOwner(const_cast<DWORD*>(&allowed->SidStart))) return true;
  }
  return false;
}

bool SecuredForAdministrators(HANDLE object, SE_OBJECT_TYPE type, bool checkAccess) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  ScopedLocal<void> descriptor;  // holds what `owner` and `dacl` point into
  const SECURITY_INFORMATION wanted = OWNER_SECURITY_INFORMATION | (checkAccess ? DACL_SECURITY_INFORMATION : 0);
  if (GetSecurityInfo(object, type, wanted, &owner, nullptr, checkAccess ? &dacl : nullptr, nullptr,
                      descriptor.put()) != ERROR_SUCCESS)
    return false;
  return IsTrustedOwner(owner) && (!checkAccess || OnlyTrustedOwnersAllowed(dacl));
}

}  // namespace platform

#pragma once
// Judging who owns a system object and whom its access list lets in.
#include <windows.h>

namespace platform {

// The administrators group or SYSTEM. Under Wine also the account the process
// runs as: Wine has no elevation boundary (every process of the prefix is that
// account, and Wine reports it as the owner of every file), so nothing less
// privileged could have made or changed the object.
bool IsTrustedOwner(PSID sid);
// True when every entry of `dacl` that allows anything names a trusted owner.
// A null access list allows everyone.
bool OnlyTrustedOwnersAllowed(PACL dacl);
// The object's owner is trusted and, when `checkAccess`, its access list lets
// nobody else in. False also when its security cannot be read.
bool SecuredForAdministrators(HANDLE object, SE_OBJECT_TYPE type, bool checkAccess);

}  // namespace platform

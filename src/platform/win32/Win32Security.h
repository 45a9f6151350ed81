#pragma once
// Judging who owns a system object and whom its access list lets in.
#include <windows.h>
#include <accctrl.h>

#include "platform/win32/ScopedHandles.h"

namespace platform {

// Security attributes built from SDDL text, not inherited; freed with the object.
// Not shared between threads.
class SddlAttributes {
 public:
  explicit SddlAttributes(const wchar_t* sddl);
  SddlAttributes(const SddlAttributes&) = delete;
  SddlAttributes& operator=(const SddlAttributes&) = delete;
  // Nothing when the text did not convert.
  SECURITY_ATTRIBUTES* get() { return FDescriptor.valid() ? &FAttributes : nullptr; }

 private:
  ScopedLocal<void> FDescriptor;
  SECURITY_ATTRIBUTES FAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

// Wine has no elevation boundary: every process of the prefix is one account.
bool RunningUnderWine();
// The administrators group or SYSTEM. Under Wine also the account the process
// runs as: Wine has no elevation boundary (every process of the prefix is that
// account, and Wine reports it as the owner of every file), so nothing less
// privileged could have made or changed the object.
bool IsTrustedOwner(PSID sid);
// True when every entry of `dacl` that allows anything names a trusted owner.
// A null access list allows everyone.
bool OnlyTrustedOwnersAllowed(PACL dacl);
// True when an entry of `dacl` that applies to the object itself allows one of
// `rights` to someone neither trusted as an owner nor a service's own account
// (TrustedInstaller). A null access list allows everyone everything.
bool LetsOthers(PACL dacl, ACCESS_MASK rights);
// A trusted owner, or a service's own account.
bool IsTrustedOrServiceOwner(PSID sid);
// The object's owner is trusted and, when `checkAccess`, its access list lets
// nobody else in. False also when its security cannot be read.
bool SecuredForAdministrators(HANDLE object, SE_OBJECT_TYPE type, bool checkAccess);

}  // namespace platform

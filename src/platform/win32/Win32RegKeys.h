/*
 * Translates the portable registry enums into Win32 keys and access flags, and error codes back
 * into Status.
 */
#pragma once
// The registry's roots, views and error codes in Win32 terms, shared by the
// reader and the writer.
#include <windows.h>

#include "platform/Registry.h"
#include "platform/Status.h"

namespace platform {

inline HKEY RootKey(RegRoot root) {
  switch (root) {
    case RegRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegRoot::Users: return HKEY_USERS;
    case RegRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
  }
  return HKEY_LOCAL_MACHINE;
}

// Takes the code a registry function returns; these functions do not report through GetLastError.
inline Status FromError(LONG error) {
  switch (error) {
    case ERROR_SUCCESS: return Status::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

// Meant to be combined with the access rights when a key is opened; 0 leaves the choice of view to
// Windows.
inline REGSAM ViewFlag(RegView view) {
  switch (view) {
    case RegView::Key64: return KEY_WOW64_64KEY;
    case RegView::Key32: return KEY_WOW64_32KEY;
    case RegView::Default: return 0;
  }
  return 0;
}

}  // namespace platform

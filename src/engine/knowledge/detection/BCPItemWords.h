#pragma once
// The fixed words the rules look for in an item's texts (B and A), and the
// fixed places they look for at the start of A, each kind found in one pass
// over a text; within a run of the rules, once per text (BCPItemSurvey.h).
// User-interface thread only, like the rules.
#include <cstdint>

#include "foundation/text/Text.h"

enum class TBCPWord : uint8_t {
  Google,
  Microsoft,
  Edge,
  Webview,
  PaintNet,
  Firefox,
  Chrome,
  ChromeExtensions,      // \chrome\extensions\ .
  NativeMessagingHosts,  // without backslashes
  NativeHostsFolder,     // \nativemessaginghosts\ .
  ExtensionsFolder,      // \extensions\ .
  Driver,
  DriverFolder,  // \driver
  Mswmp,
  WindowsMediaPlayer,
  WindowsDefender,
  SoftwareFolder,  // \software\ .
  Macromed,
  Paint,
  Net,
  Pass,
  NoChromeOffer,
};

// The words a text holds, ignoring case; and whether it holds a system path
// part (kBCPSystemPathParts), found in the same pass.
class TBCPWords {
 public:
  explicit TBCPWords(TextView text);
  bool Holds(TBCPWord word) const { return (FFound >> static_cast<unsigned>(word) & 1) != 0; }
  bool HoldsAny(TBCPWord a, TBCPWord b) const { return Holds(a) || Holds(b); }
  bool HoldsSystemPathPart() const { return (FFound >> kFirstSystemPathPart) != 0; }

 private:
  static constexpr unsigned kFirstSystemPathPart = static_cast<unsigned>(TBCPWord::NoChromeOffer) + 1;
  uint64_t FFound;
};

// Starts of A.
enum class TBCPStart : uint8_t {
  PersonalFolder,  // pictures, music, videos, downloads
  Desktop,
  Documents,
  ProgramFiles,  // c:\program files\ .
  ProgramFile,   // c:\program file, either kind
  HklmSoftware,
  GoogleDrive,
  WindowsInf,
  WindowsInstallerCode,  // c:\windows\installer\{ .
  ClassesRoot,
  AssociationToasts,  // the toasts' value names
  InstallerFolders,   // the installer's folder values under the program files
  Hkey,
  PortableApps,
  Drive,  // c:\ .
  Users,  // c:\users\ .
};

// Starts of A past its first three units (the drive's, in a path).
enum class TBCPFolderStart : uint8_t {
  Temp,  // the temporary folders, the Windows ones included
  Windows,
  WindowsWork,  // windows\temp, tmp, prefetch
  WindowsSys,
};

// The places A starts with, ignoring case. A value: safe across threads.
class TBCPPlaces {
 public:
  explicit TBCPPlaces(TextView a);
  bool Starts(TBCPStart start) const { return (FStarts >> static_cast<unsigned>(start) & 1) != 0; }
  bool FolderStarts(TBCPFolderStart start) const {
    return (FFolderStarts >> static_cast<unsigned>(start) & 1) != 0;
  }

 private:
  uint32_t FStarts;
  uint32_t FFolderStarts;
};

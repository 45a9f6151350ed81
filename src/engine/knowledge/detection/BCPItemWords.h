#pragma once
// The fixed words the rules look for in an item's texts (B and A), all found
// in one pass over a text and kept for the last few texts asked about, as the
// rules ask about the same two texts again and again. User-interface thread
// only, like the rules.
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
};

// The words a text holds, ignoring case.
class TBCPWords {
 public:
  explicit TBCPWords(TextView text);
  bool Holds(TBCPWord word) const { return (FFound >> static_cast<unsigned>(word) & 1) != 0; }
  bool HoldsAny(TBCPWord a, TBCPWord b) const { return Holds(a) || Holds(b); }

 private:
  uint64_t FFound;
};

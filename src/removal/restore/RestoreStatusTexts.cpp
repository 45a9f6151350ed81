/*
 * Turns the numeric results of restore calls into text for the log, from a fixed table for the
 * client library and through the platform's lookup for the management service.
 */
#include "removal/restore/RestoreStatusTexts.h"

#include "platform/Machine.h"

Text SRStatusText(uint32_t code) {
  switch (code) {
    case 0: return u"The call succeeded.";
    case 10: return u"The function was called in safe mode.";
    case 13: return u"The sequence number is invalid.";
    case 112: return u"System Restore is in standby mode because disk space is low.";
    case 1058: return u"System Restore is disabled.";
    case 1359: return u"An internal error occurred.";
    case 1460: return u"The call timed out due to a wait on a mutex for setting restore points.";
    default: return u"Unknown error.";
  }
}

Text HexText(uint32_t value) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text text;
  // The body runs before the test, so 0 gives "0"; 0x1F yields F first, then 1 in front of it.
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

Text WbemStatusText(int32_t code) {
  Text description;
  switch (platform::Current().systemRestore().WbemErrorText(code, description)) {
    case platform::WbemTextAnswer::NoTextObject: return Text();
    case platform::WbemTextAnswer::NoText: description = u"Get last error failed"; break;
    case platform::WbemTextAnswer::Found: break;
  }
  // The unsigned cast makes a negative code print as its bit pattern: -1 becomes FFFFFFFF.
  return u"ErrorCode " + HexText(static_cast<uint32_t>(code)) + u" Description " + description;
}

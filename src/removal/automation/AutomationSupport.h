/*
 * Reads the tick clock and turns numbers and narrow strings into Text.
 */
#pragma once
// Small helpers the automation's units share.
#include <cstdint>
#include <string>

#include "foundation/text/Text.h"
#include "platform/Machine.h"

inline uint64_t AutomationNow() { return platform::Current().clock().TickCount64(); }

inline Text AutomationNumber(uint64_t n) {
  const std::string s = std::to_string(n);
  return Text(s.begin(), s.end());
}

// Widens char by char without decoding, so the input must be ASCII.
inline Text AutomationAscii(const std::string& s) { return Text(s.begin(), s.end()); }

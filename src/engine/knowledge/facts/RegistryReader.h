#pragma once
// The engine's one registry reader: every read goes to the 64-bit view, as a
// 32-bit process must ask for it explicitly. The machine is looked up on every
// call, so a test may install its fake machine after start-up.
// Stateless; safe across threads as far as the installed machine is.
#include <string>
#include <vector>

#include "platform/Registry.h"

class TRegistryReader {
 public:
  static constexpr platform::RegView View = platform::RegView::Key64;

  platform::Status KeyExists(platform::RegRoot root, std::u16string_view path) const;
  platform::Status EnumSubKeys(platform::RegRoot root, std::u16string_view path,
                               std::vector<std::u16string>& names) const;
  platform::Status EnumSubKeyNames(platform::RegRoot root, std::u16string_view path,
                                   platform::RegNameList& names) const;
  platform::Status EnumValues(platform::RegRoot root, std::u16string_view path,
                              std::vector<platform::RegValue>& values) const;
  platform::Status EnumValueNames(platform::RegRoot root, std::u16string_view path,
                                  platform::RegNameList& names) const;
  // The empty name reads the key's default value.
  platform::Status ReadValue(platform::RegRoot root, std::u16string_view path, std::u16string_view name,
                             platform::RegValue& value) const;
};

// A value's string data; a value that is no text reads as empty.
inline std::u16string_view RegValueTextView(const platform::RegValue& value) {
  return value.type == platform::RegType::Sz || value.type == platform::RegType::ExpandSz ? value.text
                                                                                          : std::u16string_view();
}
inline std::u16string RegValueText(const platform::RegValue& value) { return std::u16string(RegValueTextView(value)); }
// A value read only for its text gives the text up rather than a copy of it.
inline std::u16string RegValueText(platform::RegValue&& value) {
  return value.type == platform::RegType::Sz || value.type == platform::RegType::ExpandSz ? std::move(value.text)
                                                                                          : std::u16string();
}

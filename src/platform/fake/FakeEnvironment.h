#pragma once
#include <map>

#include "platform/Environment.h"

namespace platform {

// Environment variables by case-insensitive name; the ANSI code page is cp1252.
// Not safe across threads.
class FakeEnvironment : public Environment {
 public:
  std::optional<std::u16string> Get(std::u16string_view name) override;
  std::u16string AnsiToText(const std::string& bytes) override;
  std::string TextToAnsi(std::u16string_view text) override;
  bool TextToAnsiExact(std::u16string_view text, std::string& bytes) override;

  void Set(std::u16string_view name, std::u16string value);
  void Unset(std::u16string_view name);

 private:
  std::map<std::u16string, std::u16string> FVariables;  // by folded name
};

}  // namespace platform

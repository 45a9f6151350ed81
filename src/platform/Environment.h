#pragma once
#include <optional>
#include <string>

namespace platform {

// Implementations are safe across threads for reading.
class Environment {
 public:
  virtual ~Environment() = default;
  [[nodiscard]] virtual std::optional<std::u16string> Get(std::u16string_view name) = 0;
  // The machine's ANSI code page, both ways; unmappable characters become '?'.
  virtual std::u16string AnsiToText(const std::string& bytes) = 0;
  virtual std::string TextToAnsi(std::u16string_view text) = 0;
  // True, with the bytes, only when every character has its own form in the
  // ANSI code page and reads back as itself: no best fit (a fullwidth quote
  // never becomes '"'), no substitute (never a '?' that a command reads as a
  // wildcard). False leaves `bytes` empty.
  virtual bool TextToAnsiExact(std::u16string_view text, std::string& bytes) = 0;
};

}  // namespace platform

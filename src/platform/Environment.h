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
};

}  // namespace platform

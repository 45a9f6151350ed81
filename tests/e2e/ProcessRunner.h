#pragma once
// Starts a program by its full command line and waits for it: the tests' way to
// run installers and uninstallers.
#include <cstdint>
#include <optional>
#include <string>

namespace e2e {

// The exit code, or nothing when the program could not start or ran past `timeoutMs`.
std::optional<uint32_t> RunAndWait(const std::u16string& commandLine, uint32_t timeoutMs);

}  // namespace e2e

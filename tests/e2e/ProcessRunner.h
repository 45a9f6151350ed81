#pragma once
// Starts a program by its full command line and waits for it: the tests' way to
// run installers and uninstallers; and the test programs' installs and
// uninstalls as a whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// The exit code, or nothing when the program could not start or ran past `timeoutMs`.
std::optional<uint32_t> RunAndWait(const std::u16string& commandLine, uint32_t timeoutMs);

// Ends the process when it still runs; whether it was running.
bool EndIfRunning(uint32_t id);
// Ends the NSIS uninstallers' copies still running from their temp folders, as
// the user closes one that was left on its last page: a copy left running
// keeps the test's output open and CTest waits for it; how many were running.
int EndNsisUninstallerCopies();

inline constexpr std::u16string_view kTestMsiProductCode = u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}";

// The 32- and 64-bit NSIS test programs and the MSI one, installed silently;
// false when an installer failed.
bool InstallTestPrograms(uint32_t timeoutMs);
// And uninstalled again, waiting until the NSIS uninstallers' copies have
// removed their folders; false when an uninstaller failed.
bool UninstallTestPrograms(uint32_t timeoutMs);

}  // namespace e2e

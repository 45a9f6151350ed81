/*
 * Builds the package removal command and recognises it again, with one character test behind both.
 * The recogniser strips the fixed head and tail and tests what lies between, so the wording must
 * stay the same in both functions; changed in one alone, it would refuse the commands made here.
 */
#include "engine/model/store/AppxUninstallCommand.h"

namespace {

constexpr size_t kMaxPackageNameLength = 255;

// ASCII only: PowerShell also ends a single-quoted string at the typographic quotes.
bool IsPackageNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' ||
         c == u'_';
}

}  // namespace

bool IsSafeAppxPackageName(TextView packageName) {
  if (packageName.empty() || packageName.size() > kMaxPackageNameLength) return false;
  for (char16_t c : packageName)
    if (!IsPackageNameChar(c)) return false;
  return true;
}

Text MakeAppxUninstallCommand(TextView packageName) {
  if (!IsSafeAppxPackageName(packageName)) return Text();
  return u"Get-AppxPackage -all '" + Text(packageName) + u"' | Remove-AppxPackage -AllUsers";
}

bool IsSafeAppxUninstallCommand(TextView command) {
  constexpr TextView kHead = u"Get-AppxPackage -all '";
  constexpr TextView kTail = u"' | Remove-AppxPackage -AllUsers";
  // Demanding a longer text than head and tail together leaves at least one character for the name
  // and keeps the subtraction below from wrapping.
  if (command.size() <= kHead.size() + kTail.size() || !command.starts_with(kHead) || !command.ends_with(kTail))
    return false;
  return IsSafeAppxPackageName(command.substr(kHead.size(), command.size() - kHead.size() - kTail.size()));
}

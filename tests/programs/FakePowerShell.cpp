// Stands in for PowerShell in the throwaway prefix, which has none: a command
// line "... | Out-File '<file>'" gets the recorded Store package list that lies
// beside this program ("appx-list.txt", the real tool's bytes) written to
// <file>; any other command does nothing and fails. Every start is recorded in
// "powershell-starts.txt" beside it.
#include <windows.h>

#include <string>

#include "BesideSelf.h"

namespace {

// The single-quoted literal after "Out-File ", its doubled quotes undone.
std::wstring OutFileTarget(const std::wstring& line) {
  const size_t at = line.find(L"Out-File '");
  if (at == std::wstring::npos) return std::wstring();
  std::wstring target;
  for (size_t i = at + 10; i < line.size(); ++i) {
    if (line[i] != L'\'') {
      target += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == L'\'') {
      target += L'\'';
      ++i;
    } else {
      return target;
    }
  }
  return std::wstring();
}

}  // namespace

int wmain() {
  RecordCommandLine(L"powershell-starts.txt");
  const std::wstring target = OutFileTarget(GetCommandLineW());
  if (target.empty()) return 1;
  return CopyFileW(BesideSelf(L"appx-list.txt").c_str(), target.c_str(), FALSE) ? 0 : 2;
}

// Stands in for the system's "wmic" in the throwaway prefix, which has no
// product list: "wmic product get ..." writes the recorded list that lies
// beside this program ("wmic-product.txt", the real tool's bytes) to standard
// output, as the real tool does when its output is redirected to a file. Every
// start is recorded in "wmic-starts.txt" beside it.
#include <windows.h>

#include <string>

#include "BesideSelf.h"

int wmain(int argc, wchar_t** argv) {
  RecordCommandLine(L"wmic-starts.txt");
  if (argc < 3 || _wcsicmp(argv[1], L"product") != 0 || _wcsicmp(argv[2], L"get") != 0) return 1;
  HANDLE in = CreateFileW(BesideSelf(L"wmic-product.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return 2;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    DWORD written = 0;
    WriteFile(out, buffer, read, &written, nullptr);
  }
  CloseHandle(in);
  return 0;
}

#include "PrefixImport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ProcessRunner.h"
#include "support/MachineExport.h"

namespace e2e {

namespace {

static_assert(sizeof(wchar_t) == 2);

std::wstring WidePath(const std::u16string& path) { return std::wstring(path.begin(), path.end()); }

bool WriteWholeFile(const std::u16string& path, const std::string& bytes) {
  HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                    written == bytes.size());
  CloseHandle(h);
  return ok;
}

}  // namespace

void ImportIntoPrefix(platform::FakeMachine& machine) {
  wchar_t temp[MAX_PATH] = {}, file[MAX_PATH] = {};
  ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
  ASSERT_NE(GetTempFileNameW(temp, L"snv", 0, file), 0u);
  const std::u16string exportFile(reinterpret_cast<const char16_t*>(file));
  ASSERT_TRUE(WriteWholeFile(exportFile, testsupport::RegExportOf(machine.reg)));
  // The export holds the 64-bit view, its Wow6432Node keys being the 32-bit one.
  const auto imported = RunAndWait(u"C:\\windows\\system32\\reg.exe import \"" + exportFile + u"\" /reg:64", 300'000);
  DeleteFileW(WidePath(exportFile).c_str());
  ASSERT_EQ(imported, std::optional<uint32_t>(0)) << "reg import";

  for (const testsupport::ExportedEntry& e : testsupport::FileTreeOf(machine.fs)) {
    if (e.Folder) {
      ASSERT_TRUE(CreateDirectoryW(WidePath(e.Path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
          << std::string(e.Path.begin(), e.Path.end()) << " error " << GetLastError();
    } else {
      ASSERT_TRUE(WriteWholeFile(e.Path, e.Bytes)) << std::string(e.Path.begin(), e.Path.end()) << " error "
                                                   << GetLastError();
    }
  }
}

}  // namespace e2e

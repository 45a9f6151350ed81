/*
 * Loads a file's version resource into one buffer and answers each query from it: the binary
 * version numbers, one entry per listed translation, then a company, product and description for
 * the file as a whole. Query results point into that buffer, so it must stay alive and unresized
 * until the text has been copied out. Once the resource is loaded, absent blocks or strings don't
 * fail the read; they leave their fields empty.
 */
#include "platform/win32/Win32VersionResources.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32FolderCase.h"

namespace platform {

namespace {

// Each DWORD packs two parts, upper half first: 0x000A0002 and 0x00030004 give 10, 2, 3, 4.
VersionNumber Parts(DWORD high, DWORD low) {
  return {static_cast<uint16_t>(HIWORD(high)), static_cast<uint16_t>(LOWORD(high)), static_cast<uint16_t>(HIWORD(low)),
          static_cast<uint16_t>(LOWORD(low))};
}

std::u16string StringValue(std::vector<char>& data, const wchar_t* language, const wchar_t* name) {
  wchar_t query[96];
  swprintf(query, 96, L"\\StringFileInfo\\%ls\\%ls", language, name);
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &length) || !value || length == 0) return {};
  // The reported length can include the terminating null, so the text ends at the first null
  // within it.
  return FromWide(value, wcsnlen(value, length));
}

}  // namespace

Status Win32VersionResources::Read(std::u16string_view path, FileVersionInfo& info) {
  info = {};
  std::wstring file = FolderCase().Hint(Wide(path));
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  if (size == 0) {
    // Read at once, before another call can replace it. A file that exists but has no version
    // resource gives Failed.
    DWORD error = GetLastError();
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? Status::NotFound : Status::Failed;
  }
  std::vector<char> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return Status::Failed;

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
      length >= sizeof(VS_FIXEDFILEINFO) && fixed->dwSignature == 0xFEEF04BD) {
    info.hasFixedInfo = true;
    info.fileVersion = Parts(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    info.productVersion = Parts(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  }

  // The resource's own first language, then the usual English tables.
  std::vector<std::wstring> languages;
  struct Translation {
    WORD language, codePage;
  }* translations = nullptr;
  if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) &&
      translations) {
    // The length is in bytes: 8 bytes hold two translations.
    for (UINT i = 0; i < length / sizeof(Translation); ++i) {
      wchar_t code[16];
      // Language 0x0409 with code page 0x04B0 gives "040904b0", the name of its string table.
      swprintf(code, 16, L"%04x%04x", translations[i].language, translations[i].codePage);
      VersionTranslation t;
      t.language = translations[i].language;
      t.codePage = translations[i].codePage;
      t.companyName = StringValue(data, code, L"CompanyName");
      t.fileVersion = StringValue(data, code, L"FileVersion");
      t.legalCopyright = StringValue(data, code, L"LegalCopyright");
      t.productVersion = StringValue(data, code, L"ProductVersion");
      info.translations.push_back(std::move(t));
      if (i == 0) languages.push_back(code);
    }
  }
  for (const wchar_t* fallback : {L"040904b0", L"040904e4", L"04090000"}) languages.push_back(fallback);
  // Each pass overwrites all three fields, so they come from one table and are never mixed.
  for (auto& language : languages) {
    info.companyName = StringValue(data, language.c_str(), L"CompanyName");
    info.productName = StringValue(data, language.c_str(), L"ProductName");
    info.fileDescription = StringValue(data, language.c_str(), L"FileDescription");
    if (!info.companyName.empty() || !info.productName.empty() || !info.fileDescription.empty()) break;
  }
  return Status::Ok;
}

}  // namespace platform

#include "support/MachineExport.h"

#include <algorithm>
#include <cstdint>

namespace testsupport {

namespace {

using platform::RegRoot;
using platform::RegType;
using platform::RegValue;

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

void AppendHexBytes(std::u16string& out, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += u',';
    out += kHexDigits[bytes[i] >> 4];
    out += kHexDigits[bytes[i] & 15];
  }
}

void AppendUtf16Bytes(std::vector<uint8_t>& bytes, std::u16string_view text) {
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
}

// A value name or text between quotes, as the export escapes them.
void AppendQuoted(std::u16string& out, std::u16string_view text) {
  out += u'"';
  for (char16_t c : text) {
    if (c == u'\\' || c == u'"') out += u'\\';
    out += c;
  }
  out += u'"';
}

void AppendData(std::u16string& out, const RegValue& value) {
  std::vector<uint8_t> bytes;
  uint32_t type = static_cast<uint32_t>(value.type);
  switch (value.type) {
    case RegType::Sz:
      // A line break or null cannot stand between quotes: such text goes as hex.
      if (value.text.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string::npos) {
        AppendQuoted(out, value.text);
        return;
      }
      AppendUtf16Bytes(bytes, value.text);
      break;
    case RegType::ExpandSz:
      AppendUtf16Bytes(bytes, value.text);
      break;
    case RegType::MultiSz:
      for (const std::u16string& s : value.strings) AppendUtf16Bytes(bytes, s);
      AppendUtf16Bytes(bytes, u"");
      break;
    case RegType::Dword: {
      out += u"dword:";
      for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(value.number >> shift) & 15];
      return;
    }
    case RegType::Qword:
      for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(value.number >> (8 * i)));
      break;
    default:
      bytes = value.bytes;
      break;
  }
  if (value.type == RegType::Binary) {
    out += u"hex:";
  } else {
    out += u"hex(";
    std::u16string digits;
    do {
      digits.insert(digits.begin(), kHexDigits[type & 15]);
      type >>= 4;
    } while (type != 0);
    out += digits + u"):";
  }
  AppendHexBytes(out, bytes);
}

void ExportKey(platform::FakeRegistry& reg, RegRoot root, const std::u16string& header, const std::u16string& path,
               std::u16string& out) {
  std::vector<RegValue> values;
  (void)reg.EnumValues(root, path, platform::RegView::Key64, values);
  std::sort(values.begin(), values.end(), [](const RegValue& a, const RegValue& b) { return a.name < b.name; });
  // A root itself is no key to write, unless it holds values.
  if (!path.empty() || !values.empty()) {
    out += u"[" + header + (path.empty() ? u"" : u"\\" + path) + u"]\r\n";
    for (const RegValue& value : values) {
      if (value.name.empty())
        out += u'@';
      else
        AppendQuoted(out, value.name);
      out += u'=';
      AppendData(out, value);
      out += u"\r\n";
    }
    out += u"\r\n";
  }
  std::vector<std::u16string> names;
  (void)reg.EnumSubKeys(root, path, platform::RegView::Key64, names);
  std::sort(names.begin(), names.end());
  for (const std::u16string& name : names) ExportKey(reg, root, header, path.empty() ? name : path + u"\\" + name, out);
}

void CollectTree(platform::FakeFileSystem& fs, const std::u16string& folder, std::vector<ExportedEntry>& out) {
  std::vector<platform::FileEntry> entries;
  (void)fs.ListFolder(folder, u"*", entries);  // the fake lists whole
  std::sort(entries.begin(), entries.end(),
            [](const platform::FileEntry& a, const platform::FileEntry& b) { return a.name < b.name; });
  for (const platform::FileEntry& e : entries) {
    const std::u16string path = folder + e.name;
    if (e.IsDirectory()) {
      out.push_back({path, true, {}});
      CollectTree(fs, path + u"\\", out);
      continue;
    }
    ExportedEntry file{path, false, {}};
    (void)fs.ReadFileBytes(path, file.Bytes);
    if (file.Bytes.size() < e.size) file.Bytes.resize(static_cast<size_t>(e.size), '\0');
    out.push_back(std::move(file));
  }
}

}  // namespace

std::string RegExportOf(platform::FakeRegistry& reg) {
  static const std::pair<RegRoot, const char16_t*> kRoots[] = {
      {RegRoot::LocalMachine, u"HKEY_LOCAL_MACHINE"}, {RegRoot::CurrentUser, u"HKEY_CURRENT_USER"},
      {RegRoot::ClassesRoot, u"HKEY_CLASSES_ROOT"},   {RegRoot::Users, u"HKEY_USERS"},
      {RegRoot::CurrentConfig, u"HKEY_CURRENT_CONFIG"}};
  std::u16string text = u"Windows Registry Editor Version 5.00\r\n\r\n";
  for (const auto& [root, header] : kRoots) ExportKey(reg, root, header, u"", text);
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * text.size());
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::vector<ExportedEntry> FileTreeOf(platform::FakeFileSystem& fs) {
  std::vector<std::u16string> roots;
  (void)fs.LogicalDriveRoots(roots);
  std::vector<ExportedEntry> out;
  for (const std::u16string& root : roots) CollectTree(fs, root.back() == u'\\' ? root : root + u'\\', out);
  return out;
}

}  // namespace testsupport

/*
 * Turns the bytes of a registry export into edits of a FakeRegistry. The bytes are decoded to
 * UTF-16 and joined into logical lines, which are then read in order. A key line sets the current
 * root and path, and the value lines after it apply to that key. Each edit is made as soon as its
 * line is read, so later lines act on the result of earlier ones.
 */
#include "platform/fake/RegFileImport.h"

#include <cstdint>

#include "platform/RegData.h"
#include "platform/Utf16Bytes.h"

namespace platform {

namespace {

// The file's text as UTF-16: a UTF-16LE file starts with FF FE, anything else
// is taken byte for byte (REGEDIT4 and plain ASCII exports).
std::u16string DecodeFile(const std::string& bytes) {
  if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE)
    return TextFromUtf16Bytes(bytes.data() + 2, bytes.size() - 2);
  std::u16string text;
  // The loop variable is unsigned so that a byte such as 0xE9 becomes U+00E9 and is not
  // sign-extended.
  for (unsigned char b : bytes) text += char16_t(b);
  return text;
}

// Logical lines: a trailing backslash continues a hex list on the next line.
std::vector<std::u16string> LogicalLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string current;
  bool continuable = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    start = end + 1;
    // CR LF counts as one line break. Without this step each such break would add an empty line
    // and upset the line numbers in errors.
    if (end < text.size() && text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
    size_t first = line.find_first_not_of(u" \t");
    // Leading blanks go, so the indent of a continued hex list does not end up inside the joined
    // text.
    line = first == std::u16string::npos ? u"" : line.substr(first);
    // Only a hex list continues, so the first line of a logical line decides; looking
    // through the joined text again for each line would grow with its square.
    if (current.empty()) continuable = line.find(u"=hex") != std::u16string::npos;
    current += line;
    if (continuable && !current.empty() && current.back() == u'\\') {
      current.pop_back();
      continue;
    }
    lines.push_back(std::move(current));
    current.clear();
  }
  // Keeps a hex list whose last line in the file still ends in a backslash.
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

// One to eight hex digits and nothing else, as "reg import" accepts them.
bool ParseHex32(std::u16string_view digits, uint32_t& value) {
  // Eight digits are the most that fit 32 bits, so the shift below never loses any.
  if (digits.empty() || digits.size() > 8) return false;
  value = 0;
  for (char16_t c : digits) {
    uint32_t d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    // "1F" gives 1, then 1 * 16 + 15 = 31.
    value = value << 4 | d;
  }
  return true;
}

bool ParseRoot(std::u16string_view name, RegRoot& root) {
  struct Entry {
    std::u16string_view name;
    RegRoot root;
  };
  static const Entry roots[] = {
      {u"HKEY_LOCAL_MACHINE", RegRoot::LocalMachine}, {u"HKEY_CURRENT_USER", RegRoot::CurrentUser},
      {u"HKEY_CLASSES_ROOT", RegRoot::ClassesRoot},   {u"HKEY_USERS", RegRoot::Users},
      {u"HKEY_CURRENT_CONFIG", RegRoot::CurrentConfig},
  };
  // The match is exact: short forms such as HKLM and lower-case spellings are refused.
  for (auto& e : roots)
    if (name == e.name) {
      root = e.root;
      return true;
    }
  return false;
}

// A quoted string with \\ and \" escapes; `pos` ends after the closing quote.
bool ParseQuoted(const std::u16string& line, size_t& pos, std::u16string& out) {
  if (pos >= line.size() || line[pos] != u'"') return false;
  for (++pos; pos < line.size(); ++pos) {
    char16_t c = line[pos];
    if (c == u'\\' && pos + 1 < line.size()) {
      // The unit after a backslash is taken as it stands, so an escaped quote does not end the
      // string.
      out += line[++pos];
    } else if (c == u'"') {
      ++pos;
      return true;
    } else {
      out += c;
    }
  }
  // The line ended before a closing quote.
  return false;
}

// Splits at commas and blanks and skips empty pieces, so "01, 02," gives two bytes and an empty
// text gives none and still succeeds. A piece of more than two digits fails.
bool ParseHexBytes(std::u16string_view text, std::vector<uint8_t>& bytes) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u", ", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view digits = text.substr(start, end - start);
    uint32_t byte = 0;
    if (!digits.empty()) {
      if (digits.size() > 2 || !ParseHex32(digits, byte)) return false;
      bytes.push_back(uint8_t(byte));
    }
    start = end + 1;
  }
  return true;
}

// Picks the form by its prefix: a quote for a string, "dword:", "hex:" or "hex(type):". Prefixes
// are case-sensitive, and a blank before the data makes it fail.
bool ParseData(std::u16string name, std::u16string_view data, RegValue& value) {
  if (!data.empty() && data[0] == u'"') {
    std::u16string line(data), text;
    size_t pos = 0;
    if (!ParseQuoted(line, pos, text)) return false;
    value = RegValue::Sz(std::move(name), std::move(text));
    return true;
  }
  if (data.substr(0, 6) == u"dword:") {
    uint32_t number = 0;
    if (!ParseHex32(data.substr(6), number)) return false;
    value = RegValue::Dword(std::move(name), number);
    return true;
  }
  // Plain "hex:" keeps this type; only the "hex(type):" form replaces it.
  uint32_t type = uint32_t(RegType::Binary);
  std::u16string_view hex;
  if (data.substr(0, 4) == u"hex:") {
    hex = data.substr(4);
  } else if (data.substr(0, 4) == u"hex(") {
    size_t close = data.find(u"):");
    if (close == std::u16string_view::npos) return false;
    // The type is itself written in hex. For "hex(b):01", `close` is 5, the digits are "b", the
    // type is 11 and the bytes start at index 7.
    if (!ParseHex32(data.substr(4, close - 4), type)) return false;
    hex = data.substr(close + 2);
  } else {
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ParseHexBytes(hex, bytes)) return false;
  value = DecodeRegData(std::move(name), type, bytes.data(), bytes.size());
  return true;
}

}  // namespace

bool ImportRegFile(FakeRegistry& registry, const std::string& fileBytes, std::string* error) {
  // The number counts logical lines from 1, so a hex list spread over several lines of the file
  // counts once.
  auto fail = [&](size_t lineNo, const char* what) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  auto lines = LogicalLines(DecodeFile(fileBytes));
  bool haveKey = false;
  RegRoot root = RegRoot::LocalMachine;
  std::u16string path;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u16string& line = lines[i];
    // Headers are skipped wherever they stand, and none is required.
    if (line.empty() || line[0] == u';' || line.rfind(u"Windows Registry Editor", 0) == 0 || line == u"REGEDIT4")
      continue;
    if (line[0] == u'[') {
      // Searches from the end, because a key name may itself contain a closing bracket.
      size_t close = line.rfind(u']');
      if (close == std::u16string::npos) return fail(i + 1, "unclosed key");
      std::u16string key = line.substr(1, close - 1);
      bool remove = !key.empty() && key[0] == u'-';
      if (remove) key.erase(0, 1);
      size_t slash = key.find(u'\\');
      // Without a backslash `slash` is npos, so the whole text is taken as the root and the path
      // stays empty.
      if (!ParseRoot(std::u16string_view(key).substr(0, slash), root)) return fail(i + 1, "unknown root");
      path = slash == std::u16string::npos ? u"" : key.substr(slash + 1);
      if (remove) {
        registry.DeleteKey(root, path);
        // A removed key can't take values, so a value line before the next key line is an error.
        haveKey = false;
      } else {
        registry.CreateKey(root, path);
        haveKey = true;
      }
      continue;
    }
    if (!haveKey) return fail(i + 1, "value outside a key");
    std::u16string name;
    size_t pos = 0;
    if (line[0] == u'@') {
      // "@" leaves the name empty, which denotes the key's default value.
      pos = 1;
    } else if (!ParseQuoted(line, pos, name)) {
      return fail(i + 1, "bad value name");
    }
    if (pos >= line.size() || line[pos] != u'=') return fail(i + 1, "missing '='");
    std::u16string_view data = std::u16string_view(line).substr(pos + 1);
    // Only a bare minus deletes; a quoted "-" is ordinary string data.
    if (data == u"-") {  // a deleted value
      registry.DeleteValue(root, path, name);
      continue;
    }
    RegValue value;
    if (!ParseData(std::move(name), data, value))
      return fail(i + 1, "bad value data");
    registry.SetValue(root, path, std::move(value));
  }
  return true;
}

}  // namespace platform

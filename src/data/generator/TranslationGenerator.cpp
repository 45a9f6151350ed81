// Build-time tool, compiled for the build machine: turns the per-language text
// files (UTF-8, "key=text" lines, "#" comments) into the built-in translation
// data, one base64 text of the language sections in the settings page's order.
//
//   transgen --dir TRANSLATIONS_FOLDER --source OUT.cpp
//
// English.txt defines the keys. A language file is refused, naming file and
// line, for broken UTF-8, a key English lacks, a key given twice, or a text
// whose placeholders ({1}, {2}, ... and <br>) differ from the English text's.
// It derives ids with the run-time routine, so data and look-up agree.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/Text.h"
#include "foundation/text/TextHash.h"
#include "ui/translation/TransKeyId.h"
#include "ui/translation/TransLanguageNames.h"

namespace {

struct Line {
  std::string key;  // ASCII
  Text text;
  int number = 0;
};

struct LanguageFile {
  std::string path;
  std::vector<Line> lines;
};

// Texts that the removal writes behind "echo" in its batch scripts.
const std::vector<std::string> kBatchEchoKeys = {"all-done", "batch-progress", "removing-data"};

[[noreturn]] void Refuse(const std::string& path, int line, const std::string& reason) {
  std::cerr << path << ":" << line << ": error: " << reason << "\n";
  std::exit(1);
}

std::string ToUtf8(TextView text) { return TextToUtf8(text); }

bool ValidKey(const std::string& key) {
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// The placeholders of a text in order of appearance: "{n}" exactly, "<br>" in any case.
std::vector<std::string> Placeholders(TextView text) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'{') {
      size_t j = i + 1;
      while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') ++j;
      if (j > i + 1 && j < text.size() && text[j] == u'}') found.push_back(ToUtf8(text.substr(i, j - i + 1)));
    } else if (text[i] == u'<' && i + 4 <= text.size()) {
      Text tag(text.substr(i, 4));
      for (char16_t& c : tag)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      if (tag == u"<br>") found.push_back("<br>");
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Describe(const std::vector<std::string>& items) {
  std::string s;
  for (const auto& item : items) s += (s.empty() ? "" : " ") + item;
  return s.empty() ? "none" : s;
}

std::optional<LanguageFile> ReadLanguage(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  LanguageFile file{path.string(), {}};
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);

  std::istringstream stream(bytes);
  std::string raw;
  int number = 0;
  while (std::getline(stream, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const auto text = Utf8ToText(raw);
    if (!text) Refuse(file.path, number, "not valid UTF-8");
    if (text->empty() || text->front() == u'#') continue;
    const size_t eq = raw.find('=');
    if (eq == std::string::npos) Refuse(file.path, number, "no \"=\" between key and text");
    Line line{raw.substr(0, eq), text->substr(Utf8ToText(raw.substr(0, eq + 1))->size()), number};
    if (!ValidKey(line.key)) Refuse(file.path, number, "key \"" + line.key + "\" is not lower-case letters, digits and hyphens");
    if (line.text.empty()) Refuse(file.path, number, "empty text for \"" + line.key + "\"");
    for (char16_t c : line.text)
      if (c < 0x20 || c == 0x7F) Refuse(file.path, number, "control character in the text of \"" + line.key + "\"");
    file.lines.push_back(std::move(line));
  }
  return file;
}

std::string Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir, source;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--dir") dir = argv[i + 1];
    else if (option == "--source") source = argv[i + 1];
  }
  if (dir.empty() || source.empty()) {
    std::cerr << "usage: transgen --dir TRANSLATIONS_FOLDER --source OUT.cpp\n";
    return 2;
  }

  const auto english = ReadLanguage(std::filesystem::path(dir) / "English.txt");
  if (!english) Refuse(dir + "/English.txt", 0, "missing");
  std::map<std::string, Line> englishTexts;
  std::map<std::string, std::string> ids;  // id -> key
  std::map<std::string, std::string> keyIds;
  for (const Line& line : english->lines) {
    if (englishTexts.count(line.key)) Refuse(english->path, line.number, "key \"" + line.key + "\" given twice");
    const Text key = Latin1ToText(line.key);
    const std::string id = ToUtf8(Trans_KeyIdFromHash(key, TextHash32Bytes(line.key)));
    if (ids.count(id)) Refuse(english->path, line.number, "key \"" + line.key + "\" has the same id as \"" + ids[id] + "\"");
    ids[id] = line.key;
    keyIds[line.key] = id;
    englishTexts[line.key] = line;
  }

  std::string decoded = "\r\n\r\n\r\n\r\n";
  int sections = 0;
  for (const TTransLanguageName& language : Trans_LanguageNames) {
    const std::string saved = ToUtf8(Trans_SavedLanguageName(language.EnglishName));
    if (sections++ > 0) decoded += "\r\n\r\n\r\n\r\n";
    decoded += "[" + saved + "]\r\n";
    const auto file = ReadLanguage(std::filesystem::path(dir) / (saved + ".txt"));
    if (!file) continue;  // every text of a language without a file shows its English default
    std::map<std::string, int> seen;
    for (const Line& line : file->lines) {
      auto known = englishTexts.find(line.key);
      if (known == englishTexts.end()) Refuse(file->path, line.number, "unknown key \"" + line.key + "\"");
      if (seen.count(line.key))
        Refuse(file->path, line.number, "key \"" + line.key + "\" given twice (first at line " + std::to_string(seen[line.key]) + ")");
      seen[line.key] = line.number;
      const auto want = Placeholders(known->second.text);
      const auto have = Placeholders(line.text);
      if (want != have)
        Refuse(file->path, line.number, "placeholders of \"" + line.key + "\" are " + Describe(have) + ", English has " + Describe(want));
      if (std::find(kBatchEchoKeys.begin(), kBatchEchoKeys.end(), line.key) != kBatchEchoKeys.end() &&
          line.text.find_first_of(u"%&|<>^\"") != Text::npos)
        Refuse(file->path, line.number, "the batch text \"" + line.key + "\" holds one of % & | < > ^ \"");
      decoded += keyIds[line.key] + "=" + ToUtf8(line.text) + "\r\n";
    }
  }
  decoded += "\r\n";

  const std::string encoded = Base64(decoded);
  std::ofstream out(source, std::ios::binary);
  out << "// Generated by transgen from src/data/translations; do not edit.\n"
      << "#include \"data/BuiltinTranslationData.h\"\n\nnamespace {\nconstexpr char kData[] =\n";
  for (size_t i = 0; i < encoded.size(); i += 120) out << "    \"" << encoded.substr(i, 120) << "\"\n";
  out << "    \"\";\n}  // namespace\n\n"
      << "std::string_view BuiltinTranslationData() { return {kData, sizeof kData - 1}; }\n";
  return out ? 0 : 1;
}

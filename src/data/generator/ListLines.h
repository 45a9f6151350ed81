#pragma once
// How the generator reads a word list: UTF-8 lines, LF or CR LF, no byte-order
// mark (U+FEFF may begin a real entry, so a mark could not be told apart from it).
#include <string>
#include <vector>

struct TListLine {
  int number;
  std::string bytes;  // without its line end
};

inline constexpr const char* kByteOrderMarkError = "byte-order mark at the start of the list";

inline bool HasByteOrderMark(const std::string& content) { return content.rfind("\xEF\xBB\xBF", 0) == 0; }

inline std::vector<TListLine> SplitListLines(const std::string& content) {
  std::vector<TListLine> lines;
  size_t start = 0;
  int number = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string raw = content.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back({++number, std::move(raw)});
  }
  return lines;
}

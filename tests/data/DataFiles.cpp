/*
 * Cuts a word list at line feeds and decodes each line, keeping an empty text where decoding
 * fails.
 */
#include "DataFiles.h"

#include <gtest/gtest.h>

std::vector<Text> DataFileLines(std::string_view utf8) {
  std::vector<Text> lines;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::optional<Text> line = Utf8ToText(utf8.substr(start, end - start));
    EXPECT_TRUE(line.has_value()) << "line " << lines.size() + 1;
    lines.push_back(line.value_or(Text()));
    // A line feed at the end adds no empty line.
    start = end + 1;
  }
  return lines;
}

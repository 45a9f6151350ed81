#pragma once
// The word lists as the build read them (embedded, so that tests under Wine
// need no path to the sources), and their entries as texts.
#include <string_view>
#include <vector>

#include "foundation/text/Text.h"

std::string_view DataFile_generic_words();
std::string_view DataFile_technical_terms();
std::string_view DataFile_common_publishers();
std::string_view DataFile_generic_path_elements();
std::string_view DataFile_common_apps();

// One text per line, decoded from UTF-8; the test fails on a line that is not.
std::vector<Text> DataFileLines(std::string_view utf8);

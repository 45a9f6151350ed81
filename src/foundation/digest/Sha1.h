#pragma once
// SHA-1 (FIPS 180-4): a fixed 40-digit name for a text, used where a text
// must become a short stable key. Not for secrecy. Stateless: any thread.
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/text/Text.h"

std::array<uint8_t, 20> Sha1Digest(std::string_view bytes);
// The digest of the text's UTF-8 bytes as 40 lower-case hex digits.
Text Sha1HexOfText(TextView text);

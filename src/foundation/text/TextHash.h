#pragma once
// The system's own 32-bit text hash. Translation ids and stored data are
// derived from it, so it must stay bit for bit as it is.
#include <cstdint>
#include <string_view>

#include "foundation/text/Text.h"

// Hashes the text's bytes in the machine's ANSI code page.
uint32_t TextHash32(TextView text);
// The same over bytes already converted.
uint32_t TextHash32Bytes(std::string_view bytes);

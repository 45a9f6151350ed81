#pragma once
// Translation ids: texts are stored per language under a 12-character id
// derived from the part of the caller's key after its first dot.
#include <cstdint>

#include "foundation/text/Text.h"

// The alphabet of ids and checksums; its last character is never produced.
inline constexpr char16_t TransIdAlphabet[] = u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuwv0123456789";

// Four characters over the text's code units; "x" for an empty text.
Text Trans_KeyChecksum(TextView text);
// The id of a key part already trimmed and lower-cased, given its TextHash32.
// Free of caches and of the platform, so build-time tools derive the same ids.
Text Trans_KeyIdFromHash(TextView normalisedKey, uint32_t hash);

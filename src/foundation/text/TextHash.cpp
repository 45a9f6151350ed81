/*
 * Turns text into the platform's ANSI bytes, then hashes them.
 */
#include "foundation/text/TextHash.h"

#include "platform/Machine.h"

uint32_t TextHash32(TextView text) { return TextHash32Bytes(platform::Current().environment().TextToAnsi(text)); }

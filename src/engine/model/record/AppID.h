#pragma once
// A program's identity: exactly 32 characters, made once and never changed.
#include <cstdint>

#include "foundation/text/Text.h"

// The three parts joined, then the decimal length put in front while the text
// is shorter than 32, then cut to 32: '1234', 'ABCDEF', '0FA0' give
// '3028262422201816141234ABCDEF0FA0'.
Text MakeAppID(TextView a, TextView b, TextView c);
// Upper-case hexadecimal, at least four digits.
Text HexAtLeast4(uint32_t value);
// A fresh identity from two pseudo-random parts and the millisecond tick count;
// one that a program of GLOB_AppList already bears is drawn again.
Text NewAppID();

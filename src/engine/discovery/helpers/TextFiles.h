#pragma once
#include "foundation/text/Text.h"

// The whole text of a file, each line followed by CR LF: read as UTF-8, and
// when that fails, in the encoding of its byte-order mark or else the ANSI
// code page. Empty when the file is missing or unreadable. Stateless.
Text ReadTextFile(TextView fileName);

#pragma once
// The texts of the restore client's status codes and of the management
// service's result codes, for the restore point's log.
#include <cstdint>

#include "foundation/text/Text.h"

Text SRStatusText(uint32_t code);
// "ErrorCode <hex> Description <the service's text>"; empty when the service's text object cannot be made.
Text WbemStatusText(int32_t code);
// Upper-case hexadecimal digits without leading zeros.
Text HexText(uint32_t value);

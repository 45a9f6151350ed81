#pragma once
// Included ahead of every test source: the test framework with our text
// printers (they must precede any assertion), the standard library and the two
// headers that almost every test reads.
#include "support/TextPrinter.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/Text.h"
#include "platform/Machine.h"

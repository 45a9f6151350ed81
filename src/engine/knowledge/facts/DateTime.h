#pragma once
// A point in time as the engine stores it: days since 30 December 1899, the
// fraction giving the time of day. Negative values mark "not read yet".
using TDateTime = double;

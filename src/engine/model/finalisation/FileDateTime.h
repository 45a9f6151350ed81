#pragma once
// Dates of files and registry file times as the program's date-time values.
#include <cstdint>

#include "engine/knowledge/facts/DateTime.h"
#include "foundation/text/Text.h"

// A file time (100 ns units since 1601, UTC) as a date-time, without a time-zone change.
TDateTime FileTimeToDateTime(int64_t fileTime);
// The creation date and time of an existing file; 0 for a folder, a missing
// file or a path of at most 2 characters.
TDateTime GetFileDateTime(TextView path);

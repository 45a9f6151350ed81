#pragma once
// The Windows Installer product list the WMIC job writes, and the product
// tables filled from it. User-interface thread only.
#include <vector>

#include "engine/knowledge/facts/DateTime.h"
#include "foundation/text/Text.h"

// One product line: install date (8 digits), location, name, vendor, version.
struct TProductListEntry {
  Text FDate;
  Text FLocation;
  Text FName;
  Text FVendor;
  Text FVersion;
};

// The text of a list file, decoded by its byte-order mark (UTF-16 either
// way, UTF-8), else as UTF-8, else in the ANSI code page.
Text DecodeListFileBytes(const std::string& bytes);
// The product lines of a list: trimmed lines of more than 4 characters that
// begin with a digit, cut at the column offsets of the header line (the line
// that begins with "InstallDate"). Without a header, the fields are told apart
// by tabs and runs of three or more blanks, a line of four fields lacking its location.
std::vector<TProductListEntry> ParseProductList(TextView text);
// True for a list with its header line and at least one product line: only
// such a list is the job's answer, anything less was read too early or failed.
bool IsCompleteProductList(TextView text);
// The date of "YYYYMMDD"; 0 for an invalid date.
TDateTime ProductListDate(TextView digits);
// Fills the product tables from the job's file, or from the "_last" copy when
// the job left no complete list (IsCompleteProductList). A complete fresh list
// replaces the copy, and is deleted, only once its job has ended.
void FindApps_From_WMIC_LoadData();

#pragma once
// The one door to the files that the scan's background jobs write and their
// "_last" copies: all of them live in the jobs' folder of the admin-only
// script folder, which is made or checked again before every use, so that no
// unelevated process can plant, link or swap a file the elevated program
// writes, reads or deletes. User-interface thread only; keeps no state.
#include <string>

#include "foundation/text/Text.h"
#include "platform/Status.h"

inline constexpr TextView StoreListFilePrefix = u"Sweepnova_can_delete_x1_";
inline constexpr TextView ProductListFilePrefix = u"Sweepnova_can_delete_x2_";
// The copies of the last good lists; they serve runs whose job left no usable list.
inline constexpr TextView StoreListLastName = u"Sweepnova_can_delete_x1_last.tmp";
inline constexpr TextView ProductListLastName = u"Sweepnova_can_delete_x2_last.tmp";

// The full path of the job file `name` once the jobs' folder passed its
// check (for an empty name the folder itself, with a trailing backslash);
// empty when there is no such folder or `name` is no plain file name.
Text JobFilePath(TextView name);
// Reading, replacing and deleting a file given by the full path JobFilePath
// gave; each checks the folder again first and refuses (AccessDenied) a path
// that does not lie directly in it.
platform::Status ReadJobFile(TextView path, std::string& bytes);
platform::Status WriteJobFile(TextView path, const std::string& bytes);
platform::Status RemoveJobFile(TextView path);

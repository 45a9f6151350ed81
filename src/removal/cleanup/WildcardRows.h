#pragma once
// The one writer of the clean-up's wildcard delete rows. User-interface
// thread only.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TShowDataModel;

// Adds "del" for the files of `folder` whose names match `name` followed by
// "*" (`name` may begin with "*": names that contain it), never in its
// sub-folders ("del /S" walks into junctions). Refused (logged, nothing added)
// unless the folder is a valid canonical path below a drive's root whose files
// named so pass the removal gate, no unelevated process can change the folder,
// and the name holds only letters, digits, blank and ". - _ + ( )" besides that
// leading "*". The caller decides which folders patterns may be written for at
// all. True when the row was added.
bool AddWildcardRow(TShowDataModel& model, TextView folder, TextView name, TStringList& batRows);

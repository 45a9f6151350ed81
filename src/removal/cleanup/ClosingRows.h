#pragma once
// The main batch script's closing rows: they end it, so rows added to the
// script later stand before them. User-interface thread only.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TShowDataModel;

inline constexpr TextView kClosingRowsMark = u":: Closing rows";

// Adds `row` just before the closing rows when `rows` has them, else at its end.
void AddBeforeClosingRows(TStringList& rows, Text row);
// Which of this session's scripts a deletion row takes: the batch scripts
// alone leave the registry scripts that a boot script still has to import.
enum class SessionScripts { All, BatchOnly };
// Adds the row that deletes this session's scripts in the script folder
// `folder` (without /S: nothing else there goes). With `last` the running
// script is among them, and cmd is told to read nothing more of it.
void AddSessionScriptsDeleteRow(TShowDataModel& model, TStringList& rows, TextView folder, bool last,
                                SessionScripts which);
// Deletes this session's scripts in the script folder `folder` now, each by
// handle as a plain file: for a run whose main script does not run to delete them.
void RemoveSessionScripts(TShowDataModel& model, TextView folder);
// Whether the boot script repeats the main script's `row`: its deletions and
// its imports; never echo, wait or Setup rows, nor the last row.
bool IsBootCopiedRow(TextView row);

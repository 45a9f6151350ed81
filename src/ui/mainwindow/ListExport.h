#pragma once
// The list's export as comma-separated lines: one line per row with its
// publisher and name, each quoted, for a file or the clipboard.
// Pure functions: safe across threads.
#include <span>

#include "foundation/text/Text.h"
#include "ui/applist/AppListItem.h"

// "publisher", "name" - the name as the program calls it (the list's doubled
// "&" undone) and every double quote inside a field doubled.
Text ExportLine(const TAppListItem& item);
// The rows' lines, each ended by CR LF.
Text ExportText(std::span<const TAppListItem> items);
// The chosen file name, with ".csv" appended unless it ends in exactly that.
Text WithCsvExtension(TextView fileName);
// The message after the first export of the run to a file or the clipboard;
// without a selection it tells that a selection limits what is exported.
Text ExportDoneMessage(bool toFile, bool hadSelection);

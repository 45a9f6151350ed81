/*
 * Builds and recognises the rows that end the batch scripts, and clears a session's own scripts
 * from the script folder. Those scripts are told apart by the session ID in their names, which
 * both the deletion row and the direct removal match. The deletion row marked as last carries an
 * exit suffix, and the test for copied rows relies on that same suffix to keep it out of the boot
 * script.
 */
#include "removal/cleanup/ClosingRows.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "removal/review/ShowDataModel.h"
#include "removal/scripts/BatchScript.h"

namespace {

constexpr TextView kSessionScripts = u"Sweepnova_CanBeRemoved_*_";
constexpr TextView kExitRow = u" & exit /b 0";

TextView WithoutLeadingMarks(TextView row) {
  size_t first = 0;
  while (first < row.size() && (row[first] == u' ' || row[first] == u'@' || row[first] == u'"')) ++first;
  return row.substr(first);
}

}  // namespace

void AddBeforeClosingRows(TStringList& rows, Text row) {
  // Inserting at the mark moves the mark down, so later rows keep their order: with the mark at 5,
  // the first row lands at 5 and the next at 6.
  const int32_t mark = rows.IndexOf(kClosingRowsMark);
  if (mark < 0)
    rows.Add(std::move(row));
  else
    rows.Insert(mark, std::move(row));
}

void AddSessionScriptsDeleteRow(TShowDataModel& model, TStringList& rows, TextView folder, bool last,
                                SessionScripts which) {
  const Text args[] = {Text(folder), model.FSessionID};
  const Text pattern = u"@del /F /Q \"{1}" + Text(kSessionScripts) + u"{2}_*" +
                       Text(which == SessionScripts::BatchOnly ? u".bat" : u"") + u"\"" + model.FBatErrorHandler +
                       Text(last ? kExitRow : TextView());
  if (auto row = BatchLine(pattern, args); row && !model.FSessionID.empty())
    rows.Add(*row);
  else
    model.LOG(u"ERROR: the session's scripts cannot be named: " + model.FSessionID);
}

void RemoveSessionScripts(TShowDataModel& model, TextView folder) {
  // An empty ID would turn the pattern into "Sweepnova_CanBeRemoved_*__*", which no longer names
  // one session.
  if (model.FSessionID.empty() || folder.empty()) return;
  auto& machine = platform::Current();
  std::vector<platform::FileEntry> entries;
  (void)machine.files().ListFolder(folder, Text(kSessionScripts) + model.FSessionID + u"_*", entries);
  for (const platform::FileEntry& entry : entries) {
    // A listing may match a short name too: the long one decides.
    if (entry.IsDirectory() || !FastStartsText(u"Sweepnova_CanBeRemoved_", entry.name) ||
        !FastContainsText(u"_" + model.FSessionID + u"_", entry.name))
      continue;
    if (machine.fileRemoval().RemovePlainFileIn(folder, entry.name) != platform::Status::Ok)
      model.LOG(u"ERROR: a script of the session stays: " + entry.name);
  }
}

bool IsBootCopiedRow(TextView row) {
  const Text trimmed = Trim(row);
  // The main script's last row ends in an exit, which would stop the boot script before its
  // remaining rows.
  if (trimmed.empty() || FastContainsText(u"\"HKLM\\SYSTEM\\Setup\"", trimmed) ||
      (FastContainsText(kSessionScripts, trimmed) && FastEndsText(kExitRow, trimmed)))
    return false;
  const TextView stripped = WithoutLeadingMarks(trimmed);
  for (TextView start : {u"if exist ", u"start", u"reg", u"rmdir", u"del"})
    if (FastStartsText(start, stripped)) return true;
  // A tool named by its absolute path: reg.exe's rows are copied.
  const size_t quote = stripped.find(u'"');
  // In a row such as @"C:\Windows\System32\reg.exe" import, the leading marks are already gone, so
  // the first quote closes the path and the text before it ends in \reg.exe; a timeout.exe row
  // fails here.
  return quote != TextView::npos && FastEndsText(u"\\reg.exe", stripped.substr(0, quote));
}

/*
 * Turns a folder and a name into one quoted del row, once a sample path built from the two has
 * come through the removal gate unchanged. Any failed condition leaves the row empty, and that is
 * what sends the call to the logged refusal.
 */
#include "removal/cleanup/WildcardRows.h"

#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/cleanup/ClosingRows.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/review/ShowDataModel.h"
#include "removal/scripts/BatchScript.h"

bool AddWildcardRow(TShowDataModel& model, TextView folder, TextView name, TStringList& batRows) {
  // The gate judges a plain path, so the leading "*" is dropped first: folder "c:\temp\" with
  // "*acme" is tested as "c:\temp\acme".
  const TextView namePart = !name.empty() && name[0] == u'*' ? name.substr(1) : name;
  const Text example = Text(folder) + Text(namePart);
  const std::optional<Text> canonical = RemovableItemPath(example);
  std::optional<Text> row;
  // Never a drive's root, whatever the name.
  if (folder.size() > 3 && folder.back() == u'\\' && IsValidFilePath(folder, false, false) && canonical &&
      FastSameText(*canonical, example) && FinalPathRemovable(*canonical) && ClosedToUnelevated(folder) &&
      IsWildcardNamePart(namePart)) {
    // The name goes in with its own "*" kept, so "*acme" ends as "*acme*" inside the quotes.
    const Text pattern = u"@del /F /Q \"{1}{2}*\"" + model.FBatErrorHandler;
    const Text args[] = {Text(folder), Text(name)};
    row = BatchLine(pattern, args);
  }
  if (!row) {
    model.LOG(u"Wildcard row refused: " + Text(folder) + u" | " + Text(name));
    return false;
  }
  AddBeforeClosingRows(batRows, *row);
  return true;
}

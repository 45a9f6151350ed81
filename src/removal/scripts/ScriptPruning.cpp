// Row keys, the reverse cache from a row to its path, and the pruning of short
// scripts whose paths are already gone.
#include "engine/knowledge/facts/FileExistence.h"
#include "foundation/digest/Sha1.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "removal/review/ShowDataModel.h"

namespace {

// Both pruning loops and the row key pass this tag, so their message pumping is counted under a
// single name.
constexpr TextView kPrunePumpTag = u"TShowDataForm.PruneRows";
// A list longer than its limit is not examined: the pruning returns false at once and leaves each
// row in place.
constexpr int32_t kMaxPrunedRegRows = 20;
constexpr int32_t kMaxPrunedBatRows = 50;

bool IsStrippedForKey(char16_t c) { return c <= 32 || IsWhiteSpace(c); }

// Returns a view into `text`, so the caller's string must outlive it; a text made only of `chars`
// gives an empty view.
TextView StripEnds(TextView text, TextView chars) {
  size_t first = 0, last = text.size();
  while (first < last && chars.find(text[first]) != TextView::npos) ++first;
  while (last > first && chars.find(text[last - 1]) != TextView::npos) --last;
  return text.substr(first, last - first);
}

// The program a batch row starts, by its file name: a tool named by its
// absolute path in quotes counts as the tool.
bool StartsRegTool(TextView stripped) {
  if (FastStartsText(u"reg.exe", stripped)) return true;
  // The caller has already stripped the opening quote, so the first quote left closes the program
  // path: `"C:\Windows\System32\reg.exe" delete` arrives as `C:\Windows\System32\reg.exe" delete`,
  // and the part before the quote is compared.
  const size_t quote = stripped.find(u'"');
  if (quote == TextView::npos) return false;
  const TextView program = stripped.substr(0, quote);
  return program.find(u'\\') != TextView::npos && FastEndsText(u"\\reg.exe", program);
}

}  // namespace

// The key is the length of the trimmed, lower-cased row, a colon and the SHA-1 of that text, so
// rows that differ only in case or outer blanks share one key. RememberRowPath and
// RowPathStillExists both build it here; a change to the trimming must reach both or lookups miss.
Text TShowDataModel::Batch_GetFileSystemDeleteRowHash(TextView Row) {
  ProcessMessagesThrottled(kPrunePumpTag);
  size_t first = 0, last = Row.size();
  while (first < last && IsStrippedForKey(Row[first])) ++first;
  while (last > first && IsStrippedForKey(Row[last - 1])) --last;
  const Text text = FastLowerCase(Row.substr(first, last - first));
  return IntToStr(static_cast<int64_t>(text.size())) + u":" + Sha1HexOfText(text);
}

void TShowDataModel::RememberRowPath(TextView Row, TextView Path) {
  FBatFileReverseCache->AddValue(Batch_GetFileSystemDeleteRowHash(Row), Path);
}

// False only when a path was remembered for the row and the test says it is gone. An unknown row,
// an empty path or an exception answers true, which keeps the row.
bool TShowDataModel::RowPathStillExists(TextView Row) {
  Text path;
  if (!FBatFileReverseCache->TryGetValue(Batch_GetFileSystemDeleteRowHash(Row), path) || path.empty()) return true;
  try {
    // Can't tell counts as present (the test's own rule): the row stays.
    return FileOrDirExists(path);
  } catch (...) {
    return true;
  }
}

// True tells Uninstall_Automate that the script need not be saved. Rows are deleted from the
// caller's list even when the answer is false, so what gets saved is the shortened list.
bool TShowDataModel::PruneRegRows(TStringList& RegRows) {
  if (RegRows.Count() > kMaxPrunedRegRows) return false;
  // The index moves on only past a kept row, because Delete shifts the next row into the current
  // place.
  for (int32_t i = 0; i < RegRows.Count();) {
    const Text trimmed = Trim(RegRows[i]);
    if (RowPathStillExists(RegRows[i])) {
      LOG(u"SHIER Row OK: " + trimmed);
      ++i;
    } else {
      LOG(u"SHIER Row DEL: " + trimmed);
      RegRows.Delete(i);
    }
  }
  // A key header still in the list, such as `[HKEY_CURRENT_USER\Software\X]`, means there is work
  // left; values or blank rows without any header do not.
  for (const Text& row : RegRows) {
    const TextView stripped = StripEnds(row, u" \r\n@\"");
    if (!stripped.empty() && stripped[0] == u'[') return false;
  }
  return true;
}

bool TShowDataModel::PruneBatRows(TStringList& BatRows) {
  if (BatRows.Count() > kMaxPrunedBatRows) return false;
  for (int32_t i = 0; i < BatRows.Count();) {
    ProcessMessagesThrottled(kPrunePumpTag);
    const Text trimmed = Trim(BatRows[i]);
    if (RowPathStillExists(BatRows[i])) {
      LOG(u"SHIEB Row OK: " + trimmed);
      ++i;
    } else {
      LOG(u"SHIEB Row DEL: " + trimmed);
      BatRows.Delete(i);
    }
  }
  // The stripping lets `@if exist "C:\X" ...` match as well. Only a guarded deletion or a reg.exe
  // call keeps the script worth saving; other leftover rows do not.
  for (const Text& row : BatRows) {
    const TextView stripped = StripEnds(row, u" @\"");
    if (FastStartsText(u"if exist", stripped) || StartsRegTool(stripped)) return false;
  }
  return true;
}

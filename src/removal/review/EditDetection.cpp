// The paths the memo named when first shown and the fingerprint of its path
// lines, which tells the removal run whether the user edited the list.
#include <string>

#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextHash.h"
#include "foundation/text/TextShaping.h"
#include "removal/review/ShowDataModel.h"

namespace {

// Reads the memo's lines back into paths and condenses them into a short fingerprint.
// InitMemDataStateHash stores both for the memo as prepared, and MemDataStateHash can be called
// later to compare. Both read the live memo, so during a search they see only the lines shown.
constexpr TextView kStateHashPumpTag = u"TShowDataForm.MemDataStateHash";

bool NamesAPath(TextView line) { return line.find(u":\\") != TextView::npos || FastContainsText(u"hkey_", line); }

}  // namespace

TStringList TShowDataModel::MemoLines() {
  TStringList lines;
  lines.SetText(FHost.Memo_Text());
  return lines;
}

// Whichever comes first decides, a drive or a registry key, so a value line that mentions a file
// stays a registry path. In "Folder: c:\x" the ":\" is at 9, and the path starts one character
// earlier, at 8.
Text TShowDataModel::ExtractMemoLinePath(TextView Line) {
  ProcessMessagesThrottled(kStateHashPumpTag);
  const size_t drive = Line.find(u":\\");
  const int32_t key = FastPosText(u"hkey_", Line);  // 1-based, 0: none
  const size_t keyAt = key > 0 ? static_cast<size_t>(key - 1) : TextView::npos;
  if (drive != TextView::npos && (keyAt == TextView::npos || drive < keyAt))
    return CutPathAtArguments(Trim(Line.substr(drive == 0 ? 0 : drive - 1)));
  if (keyAt != TextView::npos) return Trim(Line.substr(keyAt));
  return Text();
}

void TShowDataModel::InitMemDataStateHash() {
  ProcessMessagesThrottled(kStateHashPumpTag);
  // A filled list ends the call and keeps the stored fingerprint; PrepareShow therefore clears the
  // list first.
  if (!FMemDataList.Empty()) return;
  for (const Text& line : MemoLines()) {
    const Text path = FastLowerCase(ExtractMemoLinePath(line));
    if (path.empty()) continue;
    FMemDataList.Add(path);
    // The form with a backslash added lets a folder written without one be found either way.
    FMemDataList.Add(path + u"\\");
    const Text expanded = ExpandPath(path);
    if (!expanded.empty() && expanded != path) FMemDataList.Add(expanded);
  }
  StringList_Normalize(FMemDataList, 1, false);
  FMemDataInitState = MemDataStateHash();
  LOG(u"InitMemDataStateHash: " + FMemDataInitState);
}

// Order, duplicates, letter case and outer spaces do not change the result, nor do lines without a
// path. The lines "c:\a" and "c:\b" join to "c:\a|c:\b|" and give "2:10:" plus the hash.
Text TShowDataModel::MemDataStateHash() {
  ProcessMessagesThrottled(kStateHashPumpTag);
  TStringList pathLines = SortedUniqueList();
  for (const Text& line : MemoLines()) {
    ProcessMessagesThrottled(kStateHashPumpTag);
    if (NamesAPath(line)) pathLines.Add(FastTrimLowerCase(line));
  }
  Text joined;
  for (const Text& line : pathLines) joined += line + u"|";
  const std::string hash = std::to_string(TextHash32(joined));
  return IntToStr(pathLines.Count()) + u":" + IntToStr(static_cast<int64_t>(joined.size())) + u":" +
         Text(hash.begin(), hash.end());
}

// Which lines of the data list the clean-up passes take items from.
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/run/RemovalRun.h"

namespace {

struct TPathLabel {
  TextView english;
  TextView key;  // empty: never translated
};

// The header lines that carry a path or a command line after their label.
constexpr TPathLabel kPathLabels[] = {
    {u"Installation directory:", u"software.installation-dir"},
    {u"Main executable:", u"software.main-exe"},
    {u"Main shortcut:", u"software.main-lnk"},
    {u"Uninstaller:", u"software.uninstaller"},
    {u"Uninstaller Exe:", u""},
    {u"Uninstaller registry key:", u"software.uninstaller-reg-key"},
};

// A drive path needs at least three characters, as in C:\, and testing the size first keeps the
// indexing inside short lines. Relative and network paths are no items.
bool IsItemLine(TextView line) {
  if (FastStartsText(u"hkey_", line)) return true;
  return line.size() >= 3 && IsLetter(line[0]) && line[1] == u':' && line[2] == u'\\';
}

}  // namespace

// Results keep the order of the list. A label counts in English and in translation, so "Main
// executable: C:\App\a.exe" yields C:\App\a.exe as a header.
std::vector<TDataListItemLine> DataListItemLines(TRemovalRun& run, int32_t* lineCount) {
  std::vector<Text> labels;
  for (const TPathLabel& label : kPathLabels) {
    labels.emplace_back(label.english);
    if (!label.key.empty()) labels.push_back(run.Host().Translate(label.english, label.key));
  }
  TStringList lines;
  lines.SetText(run.Host().MemoText());
  // Blank and skipped lines count too, because the indexes refer to the whole list.
  if (lineCount) *lineCount = lines.Count();
  std::vector<TDataListItemLine> found;
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const Text line = Trim(lines[i]);
    if (IsItemLine(line)) {
      found.push_back({i, line});
      continue;
    }
    for (const Text& label : labels) {
      // An empty translation is passed over. A label with nothing after it still yields an entry,
      // with empty text, so callers must check for that.
      if (label.empty() || !FastStartsText(label, line)) continue;
      found.push_back({i, Trim(TextView(line).substr(label.size())), true});
      break;
    }
  }
  return found;
}

// An empty name is refused because the row would then be a bare "*". One refused character fails
// the whole name: setup_1 passes, a&b does not.
bool IsWildcardNamePart(TextView name) {
  if (name.empty()) return false;
  for (const char16_t c : name)
    if (!IsLetterOrDigit(c) && TextView(u" .-_+()").find(c) == TextView::npos) return false;
  return true;
}

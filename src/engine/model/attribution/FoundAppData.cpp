// Handing an item to a program already found, and learning from it the words
// that tie later items to that program.
#include <vector>

#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMaxPathParts = 1024;
constexpr int32_t kShortestWord = 3;

const Text kGenericPathSeparators[] = {u"/", u"\\", u"_", u" "};
const Text kWindowsStarts[] = {u"hkey_", u"microsoft", u"windows"};
const Text kGenericElems[] = {u"explorer", u"autoplayhandlers", u"DefaultIcon"};

bool IsGenericPathElem(TextView part) {
  return FastStartsWithAnyText(kWindowsStarts, part) || IsHexString(part, false) || IsInvalidDataElem(part) ||
         FastSameTextAny(part, kGenericElems);
}

// The words of an item's path: its parts, and its parts again split at every
// character that is not a letter, number, "+" or "."; sorted, without duplicates.
TStringList ItemWords(TextView item) {
  Text p = GetGenericPath(item);
  if (p.empty()) p = Text(item);
  p = StripGenericPathElems(p);
  p = p + u" " + ReplaceNonLettersDigitsPlusDot(p, u' ') + u" " + ReplaceCharsOf(p, u"\\", u' ');
  TStringList words;
  words.SetCaseSensitive(false);
  words.SetDuplicates(TDuplicates::dupIgnore);
  words.SetSorted(true);
  for (const Text& word : SplitText(u' ', p, true, false, kMaxPathParts)) words.Add(word);
  return words;
}

bool HoldsNameElem(TextView word, const TStringList& elems) {
  for (const Text& elem : elems) {
    if (elem.empty()) continue;
    if (FastStartsText(elem, word) || FastContainsText(u"\\" + elem, word) || FastContainsText(elem + u"\\", word))
      return true;
  }
  return false;
}

// Every part between separators, empty ones included (at most kMaxPathParts).
std::vector<Text> PartsKeepingEmpty(TextView text, char16_t separator) {
  std::vector<Text> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size() && static_cast<int32_t>(parts.size()) < kMaxPathParts; ++i) {
    if (i < text.size() && text[i] != separator) continue;
    parts.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

}  // namespace

Text StripGenericPathElems(TextView path) {
  Text text = Trim(path);
  for (const Text& separator : kGenericPathSeparators) {
    if (!FastContainsText(separator, text)) continue;
    std::vector<Text> kept;
    bool dropped = false;
    for (const Text& part : PartsKeepingEmpty(text, separator[0])) {
      const Text trimmed = Trim(part);
      if (!trimmed.empty() && IsGenericPathElem(trimmed)) {
        dropped = true;
      } else {
        kept.push_back(trimmed);
      }
    }
    if (dropped) text = JoinStrings(u"\\", kept, kMaxPathParts);
  }
  return text;
}

bool FindApp_AddDataToAppIfExists_AddDataToFoundApp(TApp& app, TextView newData, TPathType newDataType,
                                                    TextView callerID) {
  const Text source = u"CallerID: " + Text(callerID) + u", FindApp_AddDataToAppIfExists_AddDataToFoundApp App: " +
                      app.Name() + u", Det: " + app.DetectionSource();
  if (!app.AddData(newData, newDataType, source, false)) return false;
  const Text id = app.AppID();
  RegisterAppSearchTerm(id, newData);
  const TStringList elems = app.GetFuzzyNameSearchElems(false);
  for (const Text& word : ItemWords(newData)) {
    const Text w = TrimToLettersPlus(TrimToAlphaNumPlus(FastTrimLowerCase(word), false), true);
    if (Length(w) >= kShortestWord && HoldsNameElem(w, elems)) RegisterAppSearchTerm(id, w);
  }
  return true;
}

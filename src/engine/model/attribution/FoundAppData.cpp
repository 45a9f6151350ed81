// Handing an item to a program already found, and learning from it the words
// that tie later items to that program.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppSearchTermWrite.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/JoinedText.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMaxPathParts = 1024;
constexpr int32_t kShortestWord = 3;
// An item's path gives some twenty words at most, mostly.
constexpr size_t kWordsReserved = 32;

const Text kGenericPathSeparators[] = {u"/", u"\\", u"_", u" "};
const Text kWindowsStarts[] = {u"hkey_", u"microsoft", u"windows"};
const Text kGenericElems[] = {u"explorer", u"autoplayhandlers", u"DefaultIcon"};

bool IsGenericPathElem(TextView part) {
  return FastStartsWithAnyText(kWindowsStarts, part) || IsHexString(part, false) || IsInvalidDataElem(part) ||
         FastSameTextAny(part, kGenericElems);
}

// StripGenericPathElems written into `text`; `path` must not view `text`.
void StripGenericPathElemsInto(TextView path, Text& text) {
  text.assign(TrimmedView(path));
  // Views into `text`, and the joined parts; the rooms are kept from call to call.
  thread_local std::vector<TextView> kept;
  thread_local Text joined;
  for (const Text& separator : kGenericPathSeparators) {
    const char16_t unit = separator[0];
    if (text.find(unit) == Text::npos) continue;
    // Every part between separators, empty ones included (at most kMaxPathParts).
    kept.clear();
    bool dropped = false;
    int32_t parts = 0;
    for (size_t i = 0, start = 0; i <= text.size() && parts < kMaxPathParts; ++i) {
      if (i < text.size() && text[i] != unit) continue;
      const TextView part = TrimmedView(TextView(text).substr(start, i - start));
      ++parts;
      start = i + 1;
      if (!part.empty() && IsGenericPathElem(part)) {
        dropped = true;
      } else {
        kept.push_back(part);
      }
    }
    if (!dropped) continue;
    joined.clear();
    for (size_t i = 0; i < kept.size(); ++i) {
      if (i > 0) joined += u'\\';
      joined += kept[i];
    }
    text.swap(joined);
  }
}

bool KeepsInWords(char16_t c) { return IsLetter(c) || IsNumberChar(c) || c == u'+' || c == u'.'; }

// The words of an item's path: its parts, and its parts again split at every
// character that is not a letter, number, "+" or "."; in a list's order, case
// ignored, the first of equal words kept. Views of `path`, which holds the
// item's path with its generic elements stripped.
void ItemWordsInto(TextView item, Text& path, std::vector<TextView>& words) {
  // The generic form's room is kept from call to call.
  thread_local Text generic;
  TextView form = GenericPathView(item, generic);
  if (form.empty()) form = item;
  StripGenericPathElemsInto(form, path);
  const TextView p = path;
  words.clear();
  auto add = [&words](TextView word) {
    if (!words.empty() && CompareListText(words.back(), word, false) >= 0) {
      const auto at = std::lower_bound(words.begin(), words.end(), word, [](TextView a, TextView b) {
        return CompareListText(a, b, false) < 0;
      });
      if (at != words.end() && CompareListText(*at, word, false) == 0) return;
      words.insert(at, word);
      return;
    }
    words.push_back(word);
  };
  // The parts between blanks that are not blank themselves (at most
  // kMaxPathParts of them). The path is read three times, the later readings
  // also splitting where a respelling would have put a blank, so no respelt
  // copy is made.
  const char16_t blank = GLOB_LowerCaseTable[u' '];
  int32_t parts = 0;
  auto addParts = [&](auto splitsAlso) {
    for (size_t i = 0, start = 0; i <= p.size() && parts < kMaxPathParts; ++i) {
      if (i < p.size() && GLOB_LowerCaseTable[p[i]] != blank && !splitsAlso(p[i])) continue;
      const TextView part = p.substr(start, i - start);
      start = i + 1;
      if (TrimmedView(part).empty()) continue;
      add(part);
      ++parts;
    }
  };
  addParts([](char16_t) { return false; });
  addParts([](char16_t c) { return !KeepsInWords(c); });
  addParts([](char16_t c) { return SameFoldedUnit(c, u'\\'); });
}

// The search terms of the words last taught, by word: a program's items are
// offered in a row and share most of their words. A word that is no path is
// prepared from itself and the scan's engine alone, so only those are kept.
// Emptied at the start and end of a scan (the register's entry
// "FoundAppWordTerms"). User-interface thread only.
struct TFoundAppWordTerms {
  static constexpr size_t kWords = 16;
  struct TEntry {
    Text word;
    TAppSearchTermWrite term;
  };
  const TInstalledAppDataSearchEngine* engine = nullptr;
  std::array<TEntry, kWords> entries;
  size_t held = 0;
  size_t next = 0;

  const TAppSearchTermWrite& Prepared(TextView word) {
    if (engine != GLOB_AppDataSearchEngine.get()) {
      held = next = 0;
      engine = GLOB_AppDataSearchEngine.get();
    }
    for (size_t k = 0; k < held; ++k)
      if (SameCodeUnits(entries[k].word, word)) return entries[k].term;
    TEntry& entry = entries[next];
    next = (next + 1) % kWords;
    held = std::max(held, next == 0 ? kWords : next);
    entry.word.assign(word);
    entry.term = PrepareAppSearchTerm(word);
    return entry.term;
  }
};

TFoundAppWordTerms& FoundAppWordTerms() {
  static TFoundAppWordTerms& terms = engine::MakeRegistered<TFoundAppWordTerms>(
      u"FoundAppWordTerms", engine::ContainerLifetime::EmptiedByClearAll,
      [](TFoundAppWordTerms& t) { t = TFoundAppWordTerms(); }, [](const TFoundAppWordTerms& t) { return t.held == 0; });
  return terms;
}

// The word entered as the program's search term.
void TeachWord(TextView appID, TextView word) {
  if (IsFileOrRegistryPath(word)) {
    RegisterAppSearchTerm(appID, word);
    return;
  }
  EnterAppSearchTerm(appID, FoundAppWordTerms().Prepared(word));
}

// Whether the word begins with a name element or holds one right after or
// right before a backslash.
bool HoldsNameElem(TextView word, const TStringList& elems) {
  const size_t firstSlash = word.find(u'\\');
  for (const Text& elem : elems) {
    if (elem.empty()) continue;
    if (FastStartsText(elem, word)) return true;
    for (size_t at = firstSlash; at != TextView::npos; at = word.find(u'\\', at + 1)) {
      if (FastStartsText(elem, word.substr(at + 1))) return true;
      if (at >= elem.size() && FastSameText(word.substr(at - elem.size(), elem.size()), elem)) return true;
    }
  }
  return false;
}

}  // namespace

Text StripGenericPathElems(TextView path) {
  Text text;
  StripGenericPathElemsInto(path, text);
  return text;
}

bool FindApp_AddDataToAppIfExists_AddDataToFoundApp(TApp& app, TextView newData, TPathType newDataType,
                                                    TextView callerID) {
  const TJoinedText source({u"CallerID: ", callerID, u", FindApp_AddDataToAppIfExists_AddDataToFoundApp App: ",
                            app.Name(), u", Det: ", app.DetectionSource()});
  if (!app.AddData(newData, newDataType, source.View(), false)) return false;
  const Text id = app.AppID();
  RegisterAppSearchTerm(id, newData);
  const TStringList& elems = app.FuzzyNameSearchElems(false);
  Text path;
  std::vector<TextView> words;
  words.reserve(kWordsReserved);
  ItemWordsInto(newData, path, words);
  for (const TextView word : words) {
    // What TrimToLettersPlus(TrimToAlphaNumPlus(..., false), true) keeps, as a view of one lower-case copy.
    const TFoldedKey lower(word);
    const TextView w =
        TrimToClassView(TrimToClassView(lower.View(), false, true, IsLetterOrDigit), true, true, IsLetter);
    if (Length(w) >= kShortestWord && HoldsNameElem(w, elems)) TeachWord(id, w);
  }
  return true;
}

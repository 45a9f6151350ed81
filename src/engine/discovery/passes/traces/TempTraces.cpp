// What programs leave in the temp folders: folders and files named after a
// program or its publisher.
#include <algorithm>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassAttribution.h"
#include "engine/discovery/passes/traces/TraceNames.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/model/expansion/SiblingNamedItem.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// The minimum for a whole trimmed item name; the prefix search has its own, longer minimum below.
constexpr int32_t kShortestTempName = 3;
// Both the shortest prefix looked up and the length of the starts kept in FGoodStarts; the filter
// works because the two are equal.
constexpr size_t kTempStartLength = 4;
constexpr size_t kLongestTempPrefix = 14;
constexpr size_t kMaxTempWords = 1024;

// Temp items carry their kind in their text: a trailing backslash means a folder. An empty text
// counts as a file.
bool IsTempFolderItem(TextView item) { return !item.empty() && item.back() == u'\\'; }
bool IsTempFolderItself(TextView item) { return GLOB_TempDirs->IndexOf(item) >= 0; }

// The words of a temp item's name, lower-cased, with the whole name.
TStringList NameWords(TextView name) {
  // The list is sorted, so words are later tried in alphabetical order and not as they stand in
  // the name: "Photo Acme" gives "acme", "photo", "photo acme".
  TStringList words = SortedUniqueList();
  Text word;
  for (char16_t c : FastTrimLowerCase(ReplaceNonLettersPlus(name, u' '))) {
    if (c != u' ') {
      word += c;
    } else if (!word.empty() && static_cast<size_t>(words.Count()) < kMaxTempWords) {
      words.Add(std::move(word));
      // The text was moved from, so clearing it gives it a known state before the next word.
      word.clear();
    }
  }
  // The last word has no blank after it to end it inside the loop.
  if (!word.empty()) words.Add(word);
  // The whole name lets prefixes that hold blanks or digits be tried, which the single words
  // cannot give.
  words.Add(FastLowerCase(name));
  return words;
}

// Looks for the owner of a temp item through the beginnings of one word.
class TPrefixSearch {
 public:
  // Collects the first four characters of the known publisher and program names, so that most
  // look-ups can be refused cheaply. The set is filled once, and names indexed later do not enter
  // it.
  TPrefixSearch() {
    for (const TFastStringStringDictionary* index : {GLOB_AddedPublishers2, GLOB_AddedData_NameEx})
      index->ForEachKey([this](TextView key) {
        if (key.size() >= kTempStartLength) FGoodStarts.Add(key.substr(0, kTempStartLength));
      });
  }

  // True when a program received the item as potential data.
  bool GiveByWord(TextView item, TextView word) {
    // A word whose first four characters start no known name cannot have a matching prefix, so
    // none of its prefixes is looked up.
    if (word.size() < kTempStartLength || !FGoodStarts.Exists(word.substr(0, kTempStartLength))) return false;
    // Shortest first: "acmephoto" is tried as "acme", "acmep", "acmeph" and so on up to nine
    // characters, so a match on a shorter name wins over a longer one. Longer words stop at
    // fourteen.
    for (size_t length = kTempStartLength; length <= std::min(kLongestTempPrefix, word.size()); ++length) {
      const TextView prefix = word.substr(0, length);
      if (FChecked.Exists(prefix)) continue;
      if (!IsInvalidSearchElem(prefix)) {
        // For the same prefix a publisher match wins over a program name.
        if (TApp* app = FindApp_ByPublisherName(prefix, true)) {
          app->AddPotData(item, ItemType(item), u"FindApps_FilesAndDirs_From_Temp-1a");
          return true;
        }
        TApp* app = FindApp_ByName(prefix, u"");
        // "Foomark Tools.log" begins with "Foomark" and is not that program's.
        if (app != nullptr && IsNamedAfterALongerNamedSibling(item, *app)) app = nullptr;
        if (app != nullptr) {
          app->AddPotData(item, ItemType(item),
                          IsTempFolderItem(item) ? u"FindApps_FilesAndDirs_From_Temp-2a" : u"FindApps_FilesAndDirs_From_Temp-2b");
          return true;
        }
      }
      // Reached only when the prefix gave the item to nobody; a hit returns earlier, so the next
      // item with that prefix is looked up again.
      FChecked.Add(prefix);
    }
    return false;
  }

 private:
  static TPathType ItemType(TextView item) { return IsTempFolderItem(item) ? TPathType::ptDir : TPathType::ptFile; }

  TFastStringCache FChecked{u"FindApps_FilesAndDirs_From_Temp.CheckedAD", 1000};
  TFastStringCache FGoodStarts{u"FindApps_FilesAndDirs_From_Temp.GoodStarts", 1000};
};

}  // namespace

void FindApps_FilesAndDirs_From_Temp() {
  // Leaves before TPrefixSearch walks both indexes for nothing.
  if (GLOB_TempItems->Empty()) return;
  TPrefixSearch search;
  for (const Text& item : GLOB_TempItems->Strings()) {
    // The list may name a temp folder itself; giving that to one program would hand over
    // everything in it.
    if (IsTempFolderItself(item)) continue;
    const Text name = TrimToAlphaNum(ExtractLastPathElement(item), false);
    if (Length(name) < kShortestTempName || IsDataAdded(item)) continue;
    // One owner is enough: the first word that finds a program ends the search for this item.
    for (const Text& word : NameWords(name))
      if (search.GiveByWord(item, word)) break;
  }
}

// Tries the whole folder name as a program name first. Only when that fails is it read as a
// publisher, and then the folder is given as potential data.
void FindApps_Dirs_From_Temp() {
  for (const Text& item : GLOB_TempItems->Strings()) {
    if (!IsTempFolderItem(item) || IsTempFolderItself(item)) continue;
    const Text name = TempFolderTerm(item);
    if (Length(name) < kShortestTempName || IsInvalidSearchElem(name)) continue;
    if (AttributeItem(item, name, TDataType::dtAppName, TPathType::ptDir, u"FindApps_Dirs_From_Temp-1")) continue;
    if (TApp* app = FindApp_ByPublisherName(name, true))
      app->AddPotData(item, TPathType::ptDir, u"FindApps_Dirs_From_Temp-2");
  }
}

// Tries the full name as a program, then the part before a bracket, then the full name as a
// publisher.
void FindApps_Files_From_Temp() {
  for (const Text& item : GLOB_TempItems->Strings()) {
    if (IsTempFolderItem(item)) continue;
    const TTempFileTerms terms = TempFileTerms(ExtractFileNameNoExt(item));
    if (Length(terms.FName) < kShortestTempName || IsInvalidSearchElem(terms.FName)) continue;
    if (AttributeItem(item, terms.FName, TDataType::dtAppName, TPathType::ptFile, u"FindApps_Files_From_Temp-1"))
      continue;
    // A short part before the bracket ends the search altogether: "ab[1]" gets no publisher
    // look-up either.
    if (Length(terms.FNameBeforeBracket) < kShortestTempName) continue;
    // The two terms are equal when there is no bracket, and the same look-up is not repeated.
    if (terms.FNameBeforeBracket != terms.FName) {
      if (IsInvalidSearchElem(terms.FNameBeforeBracket)) continue;
      if (AttributeItem(item, terms.FNameBeforeBracket, TDataType::dtAppName, TPathType::ptFile,
                        u"FindApps_Files_From_Temp-2"))
        continue;
    }
    if (TApp* app = FindApp_ByPublisherName(terms.FName, true))
      app->AddPotData(item, TPathType::ptFile, u"FindApps_Files_From_Temp-3");
  }
}

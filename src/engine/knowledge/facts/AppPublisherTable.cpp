/*
 * Maps program names to publishers, from what Windows has cached about programs run on this
 * machine and from a built-in list. The first lookup fills the table: the cached pairs go in
 * first, and the built-in list then skips full names already present, so the machine's own data
 * takes precedence. Names are stored lower-case, together with shortened forms.
 * GetPublisherForAppName tries the exact name, then the package model, then ever looser forms of
 * the name.
 */
#include "engine/knowledge/facts/AppPublisherTable.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "data/lists/AppPublishers.h"
#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/ScrambledData.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

using platform::RegRoot;

namespace {

constexpr TextView kMuiCache = u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
constexpr TextView kCompanySuffix = u".ApplicationCompany";
constexpr TextView kFriendlyNameSuffix = u".FriendlyAppName";
constexpr size_t kMaxPublisherLength = 255;

void AddPublisher(TextView name, TextView publisher) { GLOB_AppNameToPublisher->AddValue(name, publisher); }

// The name without the punctuation, version digits and symbols around it, so
// that "tool 2" and "tool!" find what "tool" recorded.
void AddShortenedForms(TextView name, TextView publisher) {
  const Text alphaNum = TrimToAlphaNumPlus(name, false);
  if (alphaNum != name) AddPublisher(alphaNum, publisher);
  const Text letters = TrimToLettersPlus(alphaNum, true);
  // Trimming can leave nothing of a name without letters, and an empty key must not be recorded.
  if (letters != name && !letters.empty()) AddPublisher(letters, publisher);
}

void AddMuiCachePair(TextView friendlyName, TextView company) {
  const Text name = FastTrimLowerCase(friendlyName);
  const Text publisher = TrimCharsFromEnds(company, u" .,", false, false);
  // The existence test covers the full name only; the shortened forms and the head below are added
  // without one.
  if (!IsValidAppName(name) || !IsValidAppPublisher(publisher) || GLOB_AppNameToPublisher->Exists(name)) return;
  AddPublisher(name, publisher);
  AddShortenedForms(name, publisher);
  // "tool: the editor" also names the program "tool".
  const int32_t colon = FastPosText(u":", name);
  // At least five characters must precede the colon: in "paint: the editor" it stands at 6 and
  // "paint" is tried, while a colon at 5 or earlier adds nothing.
  if (colon >= 6) {
    const Text head = TrimToAlphaNumPlus(Copy(name, 1, colon - 1), false);
    if (IsValidAppName(head)) AddPublisher(head, publisher);
  }
}

void ReadMuiCache(RegRoot root, TextView path) {
  std::vector<platform::RegValue> values;
  if (GLOB_Registry->EnumValues(root, path, values) != platform::Status::Ok) return;
  // The first pair of a name wins, so the order must not depend on the machine.
  std::sort(values.begin(), values.end(), [](const platform::RegValue& a, const platform::RegValue& b) {
    return FoldedLess(a.name, b.name);
  });
  // The map points into values, so the vector must not be sorted or changed from here on. Of names
  // that differ only in case, emplace keeps the first.
  std::unordered_map<Text, const platform::RegValue*> byName;
  for (const platform::RegValue& value : values) byName.emplace(FastLowerCase(value.name), &value);
  for (const platform::RegValue& company : values) {
    if (!FastEndsText(kCompanySuffix, company.name)) continue;
    // "c:\paint.exe.ApplicationCompany" is paired with "c:\paint.exe.FriendlyAppName". The suffix
    // test above guarantees that the subtraction cannot go below zero.
    const Text friendlyName =
        company.name.substr(0, company.name.size() - kCompanySuffix.size()) + Text(kFriendlyNameSuffix);
    const auto friendly = byName.find(FastLowerCase(friendlyName));
    if (friendly == byName.end()) continue;
    AddMuiCachePair(RegValueText(*friendly->second), RegValueText(company));
  }
}

void AddBuiltinPublishers() {
  for (TextView scrambled : BuiltinList_AppPublishers()) {
    const Text line = DescrambleDataString(scrambled);
    const size_t bar = line.find(u'|');
    // Each line is a name and a publisher split at the first bar; a line without a bar is skipped.
    if (bar == Text::npos) continue;
    const Text name = FastTrimLowerCase(TextView(line).substr(0, bar));
    if (GLOB_AppNameToPublisher->Exists(name)) continue;
    const Text publisher = Trim(TextView(line).substr(bar + 1)).substr(0, kMaxPublisherLength);
    AddPublisher(name, publisher);
    AddShortenedForms(name, publisher);
  }
}

// The caller passes differs as false when the form equals one already tried, which saves a
// repeated lookup. Keys of one or two characters are refused as too unspecific to name a program.
bool TryKey(TextView key, bool differs, Text& publisher) {
  return differs && Length(key) > 2 && GLOB_AppNameToPublisher->TryGetValue(key, publisher);
}

}  // namespace

void InitAppNameToPublisherTable() {
  ReadMuiCache(RegRoot::ClassesRoot, kMuiCache);
  // The classes root is a merged view that includes the user's classes, so pairs met again here
  // are dropped by the existence test in AddMuiCachePair.
  ReadMuiCache(RegRoot::CurrentUser, u"Software\\Classes\\" + Text(kMuiCache));
  AddBuiltinPublishers();
}

Text GetPublisherForAppName(TextView name) {
  if (GLOB_AppNameToPublisher->Count() == 0) InitAppNameToPublisherTable();
  Text publisher;
  if (GLOB_AppNameToPublisher->TryGetValue(FastTrimLowerCase(name), publisher)) return publisher;
  // The package model is asked before the name is reduced; when it knows no publisher, the search
  // continues with the shortened forms.
  if (IsLikelyPackageName(name, false)) {
    publisher = engine::AppModelQueries().AppxModelIDPublisher(name);
    if (!publisher.empty()) return publisher;
  }
  const Text alphaNum = FastTrimLowerCase(TrimToAlphaNumPlus(name, false));
  const Text letters = TrimToLettersPlus(alphaNum, true);
  Text joined = letters;
  // From letters "paint studio" come joined "paintstudio" and firstWord "paint".
  std::erase(joined, u' ');
  const Text firstWord = TrimToLettersPlus(GetFirstWord(letters), false);
  // The order runs from the closest form to the loosest. The first word alone may fit an unrelated
  // program, so it is tried last, and not at all when the name is a single word.
  if (TryKey(alphaNum, alphaNum != name, publisher)) return publisher;
  if (TryKey(letters, letters != name && letters != alphaNum, publisher)) return publisher;
  if (TryKey(joined, joined != letters, publisher)) return publisher;
  if (TryKey(firstWord, firstWord != letters, publisher)) return publisher;
  return Text();
}

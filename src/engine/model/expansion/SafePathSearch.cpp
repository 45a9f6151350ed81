// The safe-path search of the expansion: the program's name and publisher
// elements against the candidate folders, keys and files the discovery
// collected from the whole machine.
#include <algorithm>
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/expansion/NameElemMatch.h"
#include "engine/model/expansion/SafePathIndex.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kSafeMinElem = 3;
constexpr int32_t kSafeMaxPublisherWords = 5;
// Parents visited above an item; with the item itself, up to six path elements are taken.
constexpr int32_t kSafeAncestors = 5;

// An item the scan already gave another program (its uninstall entry, its
// folder), or one that holds another program's main folder, is shared at
// most: a look-alike name must not take it over.
bool SafeIsOtherAppsItem(const TApp& self, TextView item) {
  for (const auto& [id, app] : *GLOB_AppList) {
    if (!app || app.get() == &self) continue;
    // The second test asks whether the other program's main folder begins with the item:
    // "c:\acme\" is shared when that folder is "c:\acme\photo\".
    if (app->HasData(item, 0) || (!app->MainAppDir().empty() && FastStartsText(item, app->MainAppDir()))) return true;
  }
  return false;
}

// A folder or key named as the publisher holds all its programs.
bool SafeIsPublishersOwn(const TApp& self, TextView name) {
  // If the program is named like its publisher, the folder may be its own, so a name that equals
  // one of the program's names is not treated as the publisher's.
  const bool publisher = (!self.Publisher().empty() && FastSameText(name, self.Publisher())) ||
                         (!self.PublisherEx().empty() && FastSameText(name, self.PublisherEx()));
  return publisher && !FastSameText(name, self.Name()) && !FastSameText(name, self.NameNoVersion()) &&
         !FastSameText(name, self.NameNoVersionEx());
}

void SafeNormalise(TStringList& list) { StringList_Normalize(list, kSafeMinElem, true); }

// The bar after each element keeps a substring search from matching across two neighbouring
// elements.
Text SafeJoinedLower(const TStringList& list) {
  Text all;
  for (const Text& e : list) all += FastLowerCase(e) + u'|';
  return all;
}

bool SafeStartsWithHkey(TextView s) { return FastStartsText(u"hkey_", s); }

// A folder directly under a Documents folder that bears the program's whole
// name: the reduction cuts such a path at "documents", before the name.
bool SafeIsOwnDocumentsFolder(const TApp& self, TextView s) {
  if (SafeStartsWithHkey(s) || !FastSameText(ExtractLastPathElement(ExtractParentPath(s)), u"documents")) return false;
  const Text element = ExtractLastPathElement(s);
  for (const Text* name : {&self.Name(), &self.NameNoVersion(), &self.NameNoVersionEx()})
    if (!name->empty() && FastSameText(element, *name)) return true;
  return false;
}

}  // namespace

// Runs the search in its required order: the fuzzy name data is set up before FFuzziestFSS is
// tested, and the elements are gathered once and shared by both passes. If there are neither
// candidate folders nor candidate keys, the file pass is skipped too.
void TApp::ExpandData_via_AllSafePaths_Main() {
  if (FAppType_Special_MS || GLOB_ScanMode != TScanMode::smNormal || FFuzzyAppName1.empty()) return;
  if (GLOB_AllPotentialSoftwareDirsSafe->Empty() && GLOB_AllPotentialSoftwareKeysSafe->Empty()) return;
  SetupFuzzyAppNameData();
  if (!FFuzziestFSS) return;
  TStringList nameElems;
  TStringList pubElems;
  ExpandData_via_AllSafePaths_GetElems(nameElems, pubElems);
  if (nameElems.Empty() && pubElems.Empty()) return;
  ExpandData_via_AllSafePaths(nameElems, pubElems);
  ExpandData_via_AllSafePaths_DoFiles(nameElems, pubElems);
}

// Fills two lists that carry different weight later: a match on a name element can claim an item,
// a match on a publisher element makes it potential data at most. The path elements of data the
// program already has then extend both lists.
void TApp::ExpandData_via_AllSafePaths_GetElems(TStringList& nameElems, TStringList& pubElems) {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  nameElems.AddStrings(GetFuzzyNameSearchElems(false));
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) nameElems.Add(FastTrimLowerCase(*name));
  pubElems.Add(FastTrimLowerCase(FAppPublisher));
  pubElems.Add(FastTrimLowerCase(FAppPublisherEx));
  const Text* others[] = {&FAppPublisher, &FAppPublisherEx, &FAppNameNoVer, &FAppNameNoVerEx};
  for (int32_t n = 1; n <= kSafeMaxPublisherWords; ++n) {
    for (const Text* source : {&FAppPublisher, &FAppPublisherEx}) {
      // Shortened publisher names are tried from one word up to five: "Acme Photo Labs" yields
      // "Acme", then "Acme Photo". One is kept only if it differs from the full publisher and
      // program names and IsCommonAppPublisher knows it.
      const Text words = GetFirstWords(*source, n);
      bool differs = !words.empty();
      for (const Text* other : others) differs = differs && !FastSameText(words, *other);
      if (differs && !IsInvalidSearchElem(words) && IsCommonAppPublisher(words)) pubElems.Add(words);
    }
  }
  SafeNormalise(nameElems);
  SafeNormalise(pubElems);

  TStringList pathElems;
  for (const Text& item : GetAllAddedData(false)) {
    Text p = item;
    for (int32_t i = 0; i <= kSafeAncestors && !p.empty(); ++i) {
      pathElems.Add(FastTrimLowerCase(ExtractLastPathElement(p)));
      p = ExtractParentPath(p);
    }
  }
  SafeNormalise(pathElems);
  const Text allNames = SafeJoinedLower(nameElems);
  const Text allPubs = SafeJoinedLower(pubElems);
  for (const Text& e : pathElems) {
    // Passes over elements too short or too general to search by, as well as GUID names in braces
    // and drive elements, whose second character is a colon.
    if (Length(e) <= 2 || IsInvalidSearchElem(e) || e[0] == u'{' || CharAt(e, 2) == u':') continue;
    if (nameElems.IndexOf(e) >= 0 || pubElems.IndexOf(e) >= 0) continue;
    // A path element is taken when it is part of a known one: with the name element "photo tool
    // pro", a folder "photo tool" becomes a name element too. Names are tried before publishers.
    if (FastContainsText(e, allNames)) {
      nameElems.Add(e);
    } else if (FastContainsText(e, allPubs)) {
      pubElems.Add(e);
    }
  }
  SafeNormalise(nameElems);
  SafeNormalise(pubElems);
  // An element in both lists stays a name only, so the lists share no element when the search
  // starts.
  for (const Text& e : nameElems) StringList_DeleteText(pubElems, e);
}

// Weighs the candidate paths in ascending position. Each is claimed, recorded as potential data or
// left alone, and the candidates are picked again whenever an added item changed what the program
// is searched by.
void TApp::ExpandData_via_AllSafePaths(const TStringList& nameElems, const TStringList& pubElems) {
  TSafePathIndex& index = SafePathIndex();
  const TStringList& all = index.Paths();
  // A path can be this program's only as a Documents folder of its name, or
  // when its reduction holds one of the program's name and publisher elements;
  // what an item added changes of these picks the paths again.
  struct TAsked {
    const TFastStringSearch* search;
    bool conflict;
    Text names[3];
    bool operator==(const TAsked&) const = default;
  };
  auto asked = [this] {
    return TAsked{FAllFuzzyNameAndPubElems_FSS.get(), IsPotentialConflictApp(),
                  {FAppName, FAppNameNoVer, FAppNameNoVerEx}};
  };
  TAsked pickedFor = asked();
  auto candidates = [&] {
    std::vector<int32_t> found;
    for (const Text& name : pickedFor.names)
      if (!name.empty()) index.AddDocumentsFolders(FastLowerCase(name), found);
    if (pickedFor.search != nullptr) index.AddReducedHoldingAny(pickedFor.search->Patterns(), pickedFor.conflict, found);
    // Several names or patterns can lead to the same path. Sorting also serves the upper_bound
    // below, which needs ascending positions.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  };
  std::vector<int32_t> open = candidates();
  // Position of the last path handled, and -1 before the first. The loop header updates it, so it
  // is kept up on every `continue` as well.
  int32_t weighed = -1;
  for (size_t next = 0; next < open.size(); weighed = open[next++]) {
    if (TAsked now = asked(); !(now == pickedFor)) {
      pickedFor = std::move(now);
      open = candidates();
      // Resumes behind the last path handled: after 5, a new list of 3, 5, 7, 9 continues at 7,
      // and 3 is not taken up. If nothing lies behind it, the function must return here, because
      // open[next] would be past the end.
      next = static_cast<size_t>(std::upper_bound(open.begin(), open.end(), weighed) - open.begin());
      if (next == open.size()) return;
    }
    const Text& s = all[open[next]];
    if (!ExpandData_HasTimeLeft()) return;
    if (SafeIsOwnDocumentsFolder(*this, s)) {
      if (HasDataOrParentData(s, false) || !IsPathOfApp(s)) continue;
      if (SafeIsOtherAppsItem(*this, s))
        AddPotData(s, TPathType::ptDir, u"TApp.ExpandData_via_AllSafePaths-4");
      else
        AddDataNoBypass(s, TPathType::ptDir, u"TApp.ExpandData_via_AllSafePaths-2");
      continue;
    }
    const Text r = RemoveGenericWords(s, this);
    // The index only says that a reduction may hold an element; this match on the path's reduction
    // for this program decides.
    if (!FAllFuzzyNameAndPubElems_FSS || !FAllFuzzyNameAndPubElems_FSS->HasMatch(r)) continue;
    // A parent that is only potential data (the publisher's key) leaves the
    // program's own item below it to be claimed.
    if (HasDataOrParentData(s, false) || !IsPathOfApp(s)) continue;
    const Text last = ExtractLastPathElement(r);
    const Text prev = ExtractLastPathElement(ExtractParentPath(r));
    // Joins the last two elements so that a name split over two folders can match: "acme\photo
    // tool" gives "acme photo tool".
    const Text pair = prev + u' ' + last;
    const bool key = SafeStartsWithHkey(s);
    bool decided = false;
    for (const Text& e : nameElems) {
      // An element that names only the parent (a vendor folder) would claim
      // every sibling below it.
      if (FastContainsText(e, pair) &&
          (IsSameNameElem(e, last) || (IsSameNameElem(e, pair) && !IsSameOrPrefixElem(e, prev)))) {
        // A name match alone is not enough to claim the publisher's own folder or another
        // program's item; those become potential data.
        if (SafeIsPublishersOwn(*this, ExtractLastPathElement(s)) || SafeIsOtherAppsItem(*this, s))
          AddPotData(s, key ? TPathType::ptRegKey : TPathType::ptDir,
                     key ? u"TApp.ExpandData_via_AllSafePaths-3" : u"TApp.ExpandData_via_AllSafePaths-4");
        else if (key)
          AddDataNoBypass(s, TPathType::ptRegKey, u"TApp.ExpandData_via_AllSafePaths-1");
        else
          AddDataNoBypass(s, TPathType::ptDir, u"TApp.ExpandData_via_AllSafePaths-2");
        decided = true;
        break;
      }
    }
    // A last element that equals a name element is not passed on to the weaker publisher test.
    if (decided || nameElems.IndexOf(FastLowerCase(last)) >= 0) continue;
    // A publisher match is recorded as potential data only, since the publisher's other programs
    // may use the item too.
    for (const Text& e : pubElems) {
      if (FastContainsText(e, pair) && IsSameNameElem(e, last)) {
        if (key)
          AddPotData(s, TPathType::ptRegKey, u"TApp.ExpandData_via_AllSafePaths-3");
        else
          AddPotData(s, TPathType::ptDir, u"TApp.ExpandData_via_AllSafePaths-4");
        break;
      }
    }
  }
}

// Applies the same two-step test to single files by their name without extension, with name
// elements before publisher elements.
void TApp::ExpandData_via_AllSafePaths_DoFiles(const TStringList& nameElems, const TStringList& pubElems) {
  if (FAppType_Special_MS || !FFuzziestFSS) return;
  const TStringList files = *GLOB_AllPotentialSoftwareFilesSafe;
  for (const Text& f : files) {
    if (!ExpandData_HasTimeLeft()) return;
    const Text b = ExtractFileNameNoExt(f);
    if (!FFuzziestFSS->HasMatch(b)) continue;
    const Text folder = ExpandPathDir(f);
    // A file is skipped if it or its folder is already covered by the program's data, and also if
    // it lies in a shared data location.
    if (IsOwnItem(f) || IsOwnItem(folder) || IsPathOrParentAdded(folder) || !IsPathOfApp(f) ||
        IsCommonSharedDataPath(f))
      continue;
    const Text lowerB = FastLowerCase(b);
    bool decided = false;
    for (const Text& e : nameElems) {
      if (!IsSameNameElem(e, b)) continue;
      // A file name that is itself a publisher element does not single out this program, so even a
      // name match then gives potential data only.
      if (pubElems.IndexOf(lowerB) < 0 && !FastContainsText(b, FAppPublisher) &&
          (FAppPublisherEx.empty() || !FastContainsText(FAppPublisherEx, b)))
        AddDataNoBypass(f, TPathType::ptFile, u"TApp.ExpandData_via_AllSafePaths_DoFiles-2");
      else
        AddPotData(f, TPathType::ptFile, u"TApp.ExpandData_via_AllSafePaths_DoFiles-1");
      decided = true;
      break;
    }
    if (decided || nameElems.IndexOf(lowerB) >= 0) continue;
    for (const Text& e : pubElems) {
      if (IsSameNameElem(e, b)) {
        AddPotData(f, TPathType::ptFile, u"TApp.ExpandData_via_AllSafePaths_DoFiles-3");
        break;
      }
    }
  }
}

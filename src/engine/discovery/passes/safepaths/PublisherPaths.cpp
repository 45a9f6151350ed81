// Candidate folders and keys named after a program's publisher: data of the
// publisher's one program, potential data of each when several share it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestPublisher = 4;

struct TPublisherList {
  TStringList FNames = SortedUniqueList();
  // Every program's id under each of its publisher forms, lower-cased, in the
  // app list's order: the programs that answer to a publisher, asked once.
  std::unordered_map<Text, std::vector<Text>> FIdsOf;
  std::map<Text, int32_t> FAsPublisher;
  std::map<Text, int32_t> FAsSecondForm;

  bool IsShared(int32_t index) const {
    const Text& name = FNames[index];
    auto countOf = [](const std::map<Text, int32_t>& counts, const Text& key) {
      const auto it = counts.find(key);
      return it == counts.end() ? 0 : it->second;
    };
    if (countOf(FAsPublisher, name) > 1 || countOf(FAsSecondForm, name) > 1) return true;
    for (const int32_t other : {index - 1, index + 1}) {
      if (other < 0 || other >= FNames.Count()) continue;
      if (FastStartsText(FNames[other], name) || FastStartsText(name, FNames[other])) return true;
    }
    return false;
  }
};

TPublisherList PublishersOfPrograms() {
  TPublisherList list;
  TStringList names;
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app) continue;
    const Text key = FastLowerCase(app->Publisher());
    const Text secondKey = FastLowerCase(app->PublisherEx());
    if (!key.empty()) list.FIdsOf[key].push_back(id);
    if (!secondKey.empty() && secondKey != key) list.FIdsOf[secondKey].push_back(id);
    if (app->IsMicrosoftApp() || Length(app->Publisher()) < kShortestPublisher) continue;
    names.Add(key);
    ++list.FAsPublisher[key];
    if (secondKey.empty()) continue;
    names.Add(secondKey);
    ++list.FAsSecondForm[secondKey];
  }
  list.FNames.AddStrings(names);
  return list;
}

// "\<name>\" and "\<path>\" are spelt side by side in `room`, which the
// caller keeps from test to test: a path is tested against each program.
bool HasWholeElement(TextView path, TextView name, Text& room) {
  if (name.empty()) return false;
  const TextView trimmed = TrimmedView(path);
  room.clear();
  room += u'\\';
  room += name;
  room += u'\\';
  const size_t pathAt = room.size();
  room += u'\\';
  room += trimmed;
  if (!trimmed.empty() && trimmed.back() != u'\\') room += u'\\';
  const TextView spelt = room;
  return FastContainsText(spelt.substr(0, pathAt), spelt.substr(pathAt));
}

// The maker's programs "Foo" and "Foo Tools" both answer "\Maker\Foo Tools\",
// but an element of the path names only one of them exactly: that one alone.
// A program named as its maker names no path of its own by that.
// `room` is the pass's, kept from path to path for HasWholeElement.
TApp* OneProgramNamedByAnElement(const std::vector<TApp*>& apps, TextView path, TextView publisher, Text& room) {
  TApp* named = nullptr;
  for (TApp* app : apps) {
    if (FastSameText(app->Name(), publisher) ||
        !(HasWholeElement(path, app->Name(), room) || HasWholeElement(path, app->NameNoVersion(), room)))
      continue;
    if (named != nullptr) return nullptr;
    named = app;
  }
  return named;
}

// `publisher` is one of the list's names, which are lower-case already.
void GivePath(const Text& path, const Text& publisher, bool shared, const TPublisherList& publishers, Text& room) {
  const TPathType type = FastStartsText(u"hkey_", path) ? TPathType::ptRegKey : TPathType::ptDir;
  if (!shared) {
    if (TApp* app = FindApp_ByPublisherName(publisher, false))
      app->AddData(path, type, u"FindApps_Paths_From_AllSafePaths_ByPub-1", false);
    return;
  }
  std::vector<TApp*> apps;
  const auto ids = publishers.FIdsOf.find(publisher);
  if (ids == publishers.FIdsOf.end()) return;
  for (const Text& id : ids->second) {
    const auto it = GLOB_AppList->find(id);
    if (it != GLOB_AppList->end() && it->second) apps.push_back(it->second.get());
  }
  if (TApp* named = OneProgramNamedByAnElement(apps, path, publisher, room)) apps = {named};
  for (TApp* app : apps) app->AddPotData(path, type, u"FindApps_Paths_From_AllSafePaths_ByPub-4");
}

// Every publisher is at least four units long, so a path can name it only where
// the units after a backslash spell its beginning: up to eight of them, folded
// and packed in one number, key the index (four would make one key of the
// makers that merely begin alike, whose number grows with the machine). Keys
// fold ASCII only; a publisher or path with other units there is tested the
// slow way, so the index never hides a match.
constexpr size_t kShortestKey = 4;
constexpr size_t kLongestKey = 8;
constexpr uint64_t kHeadMask = (uint64_t{1} << (8 * kShortestKey)) - 1;

// The first `units` units of `text` folded, one byte each; false when one of them is not ASCII.
bool PackedAsciiKey(TextView text, size_t units, uint64_t& key) {
  key = 0;
  for (size_t i = 0; i < units; ++i) {
    char16_t unit = text[i];
    if (unit >= 0x80) return false;
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    key |= static_cast<uint64_t>(unit) << (8 * i);
  }
  return true;
}

// For each publisher, in the order of the paths, the paths worth the full test.
std::vector<std::vector<size_t>> PathsThatMayNamePublishers(const TStringList& publishers,
                                                            const std::vector<bool>& usable,
                                                            const std::vector<TextView>& paths) {
  std::vector<std::vector<size_t>> candidates(static_cast<size_t>(publishers.Count()));
  std::unordered_map<uint64_t, std::vector<size_t>> byKey;
  // The keys' first four units: most path elements begin as no publisher does
  // and are told so by one look-up instead of one for each length.
  std::unordered_set<uint64_t> heads;
  std::vector<size_t> unkeyed;
  std::vector<size_t> all;
  uint64_t key = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!usable[i]) continue;
    all.push_back(i);
    const Text& publisher = publishers[static_cast<int32_t>(i)];
    if (publisher.size() >= kShortestKey &&
        PackedAsciiKey(publisher, std::min(publisher.size(), kLongestKey), key)) {
      byKey[key].push_back(i);
      heads.insert(key & kHeadMask);
    }
    else
      unkeyed.push_back(i);
  }
  const auto take = [&](const std::vector<size_t>& owners, size_t path) {
    for (const size_t owner : owners)
      if (candidates[owner].empty() || candidates[owner].back() != path) candidates[owner].push_back(path);
  };
  for (size_t j = 0; j < paths.size(); ++j) {
    const TextView path = paths[j];
    take(unkeyed, j);
    for (size_t at = path.find(u'\\'); at != TextView::npos; at = path.find(u'\\', at + 1)) {
      const TextView rest = path.substr(at + 1);
      if (rest.size() < kShortestKey) break;
      const size_t longest = std::min(rest.size(), kLongestKey);
      if (!PackedAsciiKey(rest, longest, key)) {
        take(all, j);
        break;
      }
      if (!heads.contains(key & kHeadMask)) continue;
      // A publisher shorter than the longest key is keyed by all of its units.
      for (size_t units = kShortestKey; units <= longest; ++units) {
        const uint64_t prefix = units == kLongestKey ? key : key & ((uint64_t{1} << (8 * units)) - 1);
        if (const auto it = byKey.find(prefix); it != byKey.end()) take(it->second, j);
      }
    }
  }
  return candidates;
}

// Each path without its generic words, views of one text that holds them end to end.
std::vector<TextView> WithoutGenericWords(const std::vector<Text>& paths, Text& joined) {
  std::vector<size_t> ends;
  ends.reserve(paths.size());
  Text reducedRoom;
  Text removedRoom;
  joined.clear();
  for (const Text& path : paths) {
    joined += RemoveGenericWordsView(path, reducedRoom, removedRoom);
    ends.push_back(joined.size());
  }
  std::vector<TextView> views;
  views.reserve(paths.size());
  size_t start = 0;
  for (const size_t end : ends) {
    views.emplace_back(joined.data() + start, end - start);
    start = end;
  }
  return views;
}

}  // namespace

bool PathNamesPublisher(TextView path, TextView publisher) {
  if (publisher.empty()) return false;
  // Each place the name stands right after a backslash.
  for (int32_t pos = FastPosText(publisher, path, 2); pos > 0; pos = FastPosText(publisher, path, pos + 1)) {
    if (path[static_cast<size_t>(pos) - 2] != u'\\') continue;
    const size_t after = static_cast<size_t>(pos) - 1 + publisher.size();
    if (after >= path.size() || !IsLetter(path[after])) return true;
  }
  return false;
}

void FindApps_Paths_From_AllSafePaths_ByPub() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  const TPublisherList publishers = PublishersOfPrograms();
  const std::vector<Text>& paths = GLOB_AllSafePaths->Strings();
  Text joined;
  const std::vector<TextView> reduced = WithoutGenericWords(paths, joined);
  std::vector<bool> usable(static_cast<size_t>(publishers.FNames.Count()));
  Text folder;  // "c:\<publisher>\", spelt in one room for each
  for (int32_t i = 0; i < publishers.FNames.Count(); ++i) {
    const Text& publisher = publishers.FNames[i];
    if (IsInvalidSearchElem(publisher)) continue;
    folder.assign(u"c:\\").append(publisher).append(1, u'\\');
    usable[static_cast<size_t>(i)] = IsValidFilePath(folder, false, false);
  }
  const std::vector<std::vector<size_t>> candidates = PathsThatMayNamePublishers(publishers.FNames, usable, reduced);
  Text room;
  for (int32_t i = 0; i < publishers.FNames.Count(); ++i) {
    if (!usable[static_cast<size_t>(i)]) continue;
    const Text& publisher = publishers.FNames[i];
    const bool shared = publishers.IsShared(i);
    for (const size_t j : candidates[static_cast<size_t>(i)]) {
      // A vendor's name only where a word of its own stands: "\Acmeware Studio\"
      // is another maker's folder, not Acme's.
      if (!IsDataAdded(paths[j]) && PathNamesPublisher(reduced[j], publisher))
        GivePath(paths[j], publisher, shared, publishers, room);
    }
  }
}

#include "engine/model/index/PublisherIndex.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// The keys a program was entered under. The publisher and its first word are
// folded unit by unit, as FastStartsText compares them.
struct TEnteredKeys {
  Text letters;
  Text publisher;
  Text firstWord;
};

// Each rule of IsSimilarPublisher has its own table: equal letter keys; the
// asked common first word beginning the program's publisher (an ordered table,
// read from that word on); the program's common first word beginning the asked
// publisher (looked up at each length such a word has).
// Not safe across threads: user-interface thread only.
class TPublisherIndex {
 public:
  void Enter(const Text& appID, TEnteredKeys keys) {
    Leave(appID);
    if (keys.publisher.empty()) return;
    if (!keys.letters.empty()) FByLetters[keys.letters].push_back(appID);
    FByPublisher[keys.publisher].push_back(appID);
    if (!keys.firstWord.empty()) {
      FByFirstWord[keys.firstWord].push_back(appID);
      FShortestFirstWord = std::min(FShortestFirstWord, keys.firstWord.size());
      FLongestFirstWord = std::max(FLongestFirstWord, keys.firstWord.size());
    }
    FEntered.emplace(appID, std::move(keys));
  }

  // The AppIDs entered under keys that can be similar to `asked`; an AppID may come more than once.
  std::vector<const Text*> Candidates(const TPublisherKeys& asked) const {
    std::vector<const Text*> ids;
    const auto take = [&ids](const std::vector<Text>& bucket) {
      for (const Text& id : bucket) ids.push_back(&id);
    };
    if (!asked.FLetters.empty()) {
      if (const auto it = FByLetters.find(asked.FLetters); it != FByLetters.end()) take(it->second);
    }
    if (!asked.FFirstWord.empty()) {
      const Text word = FastLowerCase(asked.FFirstWord);
      for (auto it = FByPublisher.lower_bound(word); it != FByPublisher.end() && it->first.starts_with(word); ++it)
        take(it->second);
    }
    const Text publisher = FastLowerCase(asked.FPublisher);
    for (size_t length = FShortestFirstWord; length <= std::min(publisher.size(), FLongestFirstWord); ++length) {
      if (const auto it = FByFirstWord.find(publisher.substr(0, length)); it != FByFirstWord.end()) take(it->second);
    }
    return ids;
  }

  void Clear() {
    FEntered.clear();
    FByLetters.clear();
    FByPublisher.clear();
    FByFirstWord.clear();
    FShortestFirstWord = SIZE_MAX;
    FLongestFirstWord = 0;
  }

  bool Empty() const { return FEntered.empty(); }

 private:
  template <class TTable>
  static void Drop(TTable& table, const Text& key, const Text& appID) {
    const auto it = table.find(key);
    if (it == table.end()) return;
    std::erase(it->second, appID);
    if (it->second.empty()) table.erase(it);
  }

  void Leave(const Text& appID) {
    const auto it = FEntered.find(appID);
    if (it == FEntered.end()) return;
    Drop(FByLetters, it->second.letters, appID);
    Drop(FByPublisher, it->second.publisher, appID);
    Drop(FByFirstWord, it->second.firstWord, appID);
    FEntered.erase(it);
  }

  std::unordered_map<Text, TEnteredKeys> FEntered;
  std::unordered_map<Text, std::vector<Text>> FByLetters;
  std::map<Text, std::vector<Text>> FByPublisher;
  std::unordered_map<Text, std::vector<Text>> FByFirstWord;
  size_t FShortestFirstWord = SIZE_MAX;
  size_t FLongestFirstWord = 0;
};

TPublisherIndex& Index() {
  // Its AppIDs are those of GLOB_AppList, so it goes with it.
  static TPublisherIndex& index = engine::MakeRegistered<TPublisherIndex>(
      u"PublisherIndex", engine::ContainerLifetime::EmptiedByScanStart, [](TPublisherIndex& i) { i.Clear(); },
      [](const TPublisherIndex& i) { return i.Empty(); });
  return index;
}

bool gCheckIndex = false;
int64_t gMismatches = 0;
int64_t gLookups = 0;

bool Qualifies(const TApp& app, const TPublisherKeys& asked) {
  return !app.Publisher().empty() && IsSimilarPublisher(asked, app.PublisherKeys());
}

// The answer of a walk of every program, for the check.
std::vector<TApp*> WalkedAppsOfSimilarPublisher(const TPublisherKeys& asked) {
  std::vector<TApp*> apps;
  for (const auto& [id, app] : *GLOB_AppList)
    if (Qualifies(*app, asked)) apps.push_back(app.get());
  return apps;
}

void CheckAgainstWalk(const TPublisherKeys& asked, std::vector<TApp*> indexed) {
  ++gLookups;
  std::vector<TApp*> walked = WalkedAppsOfSimilarPublisher(asked);
  std::ranges::sort(indexed);
  std::ranges::sort(walked);
  if (indexed != walked) ++gMismatches;
}

}  // namespace

void RegisterPublisherIndex() { (void)Index(); }

void IndexAppPublisher(const TApp& app) {
  const TPublisherKeys& keys = app.PublisherKeys();
  Index().Enter(app.AppID(),
                {keys.FLetters, FastLowerCase(keys.FPublisher), FastLowerCase(keys.FFirstWord)});
}

std::vector<TApp*> AppsOfSimilarPublisher(const TPublisherKeys& asked) {
  std::vector<TApp*> apps;
  std::unordered_set<const TApp*> seen;
  for (const Text* id : Index().Candidates(asked)) {
    const auto it = GLOB_AppList->find(*id);
    if (it == GLOB_AppList->end()) continue;
    TApp* app = it->second.get();
    if (Qualifies(*app, asked) && seen.insert(app).second) apps.push_back(app);
  }
  if (gCheckIndex) CheckAgainstWalk(asked, apps);
  return apps;
}

void SetPublisherIndexCheck(bool on) {
  gCheckIndex = on;
  gMismatches = 0;
  gLookups = 0;
}

int64_t PublisherIndexMismatches() { return gMismatches; }

int64_t PublisherIndexLookups() { return gLookups; }

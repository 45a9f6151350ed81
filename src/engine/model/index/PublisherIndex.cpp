#include "engine/model/index/PublisherIndex.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/containers/TextPool.h"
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
// publisher (looked up at each length such a word has). A program is held by
// the number of its AppID, and remembers its keys as the tables hold them.
// Not safe across threads: user-interface thread only.
class TPublisherIndex {
 public:
  void Enter(TextView appID, const TEnteredKeys& keys) {
    const uint32_t app = FAppIDs.Intern(appID);
    Leave(app);
    if (keys.publisher.empty()) return;
    THeldKeys held;
    if (!keys.letters.empty()) held.letters = Join(FByLetters, keys.letters, app);
    held.publisher = Join(FByPublisher, keys.publisher, app);
    if (!keys.firstWord.empty()) {
      held.firstWord = Join(FByFirstWord, keys.firstWord, app);
      FShortestFirstWord = std::min(FShortestFirstWord, keys.firstWord.size());
      FLongestFirstWord = std::max(FLongestFirstWord, keys.firstWord.size());
    }
    FEntered.emplace(app, held);
  }

  // The AppIDs entered under keys that can be similar to `asked`; an AppID may
  // come more than once. The views hold until the index changes.
  std::vector<TextView> Candidates(const TPublisherKeys& asked) const {
    std::vector<TextView> ids;
    const auto take = [this, &ids](const std::vector<uint32_t>& bucket) {
      for (const uint32_t app : bucket) ids.push_back(FAppIDs.View(app));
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
    FAppIDs.Clear();
    FShortestFirstWord = SIZE_MAX;
    FLongestFirstWord = 0;
  }

  bool Empty() const { return FEntered.empty(); }

 private:
  // The tables' own keys, which stay where they are while their entry lives; null for none.
  struct THeldKeys {
    const Text* letters = nullptr;
    const Text* publisher = nullptr;
    const Text* firstWord = nullptr;
  };

  template <class TTable>
  static const Text* Join(TTable& table, const Text& key, uint32_t app) {
    const auto it = table.try_emplace(key).first;
    it->second.push_back(app);
    return &it->first;
  }

  template <class TTable>
  static void Drop(TTable& table, const Text* key, uint32_t app) {
    if (key == nullptr) return;
    const auto it = table.find(*key);
    std::erase(it->second, app);
    if (it->second.empty()) table.erase(it);
  }

  void Leave(uint32_t app) {
    const auto it = FEntered.find(app);
    if (it == FEntered.end()) return;
    Drop(FByLetters, it->second.letters, app);
    Drop(FByPublisher, it->second.publisher, app);
    Drop(FByFirstWord, it->second.firstWord, app);
    FEntered.erase(it);
  }

  TTextPool FAppIDs;
  std::unordered_map<uint32_t, THeldKeys> FEntered;
  std::unordered_map<Text, std::vector<uint32_t>> FByLetters;
  std::map<Text, std::vector<uint32_t>> FByPublisher;
  std::unordered_map<Text, std::vector<uint32_t>> FByFirstWord;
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
  for (const TextView id : Index().Candidates(asked)) {
    const auto it = GLOB_AppList->find(id);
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

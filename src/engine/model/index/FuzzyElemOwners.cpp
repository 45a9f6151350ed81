/*
 * Keeps a two-way table between programs and their folded search patterns, and finds the programs
 * whose patterns occur in a text. Set files each pattern under its owners and under a key made of
 * its first units; AddOwnersIn builds the same keys at each position of the text and compares only
 * the patterns filed there. Forget undoes what Set filed, so the maps must change together.
 */
#include "engine/model/index/FuzzyElemOwners.h"

#include <algorithm>

#include "engine/knowledge/globals/EngineContainers.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr size_t kStartUnits = 3;

// The first units of a folded text (at most kStartUnits) with their count.
uint64_t StartKey(TextView folded, size_t units) {
  // The count leads, so a short start never equals a longer one: "ab" gives 0x200610062. Three
  // units fill the 64 bits with the count; a fourth would push the count out.
  uint64_t key = units;
  for (size_t i = 0; i < units; ++i) key = (key << 16) | folded[i];
  return key;
}

template <class T>
void EraseOne(std::vector<T>& list, const T& value) {
  const auto at = std::find(list.begin(), list.end(), value);
  if (at != list.end()) list.erase(at);
}

}  // namespace

void TFuzzyElemOwners::Set(const TApp* app, const TStringList& patterns) {
  // Besides dropping the old patterns, this advances FGeneration, so setAt below is newer than any
  // generation read before.
  Forget(app);
  TEntry& entry = FPatternsOf[app];
  entry.setAt = FGeneration;
  std::vector<Text>& own = entry.patterns;
  for (const Text& pattern : patterns) {
    if (pattern.empty()) continue;
    Text folded = FastLowerCase(pattern);
    // Patterns differing only in case fold to one, so a program stands once in an owner list and
    // Forget's single erase removes it.
    if (std::find(own.begin(), own.end(), folded) != own.end()) continue;
    auto [owned, added] = FOwnersOf.try_emplace(folded);
    owned->second.push_back(app);
    // The address of a map key stays valid through rehashing, until its entry is erased.
    if (added) FByStart[StartKey(owned->first, std::min(kStartUnits, owned->first.size()))].push_back(&owned->first);
    own.push_back(std::move(folded));
  }
}

void TFuzzyElemOwners::Forget(const TApp* app) {
  ++FGeneration;
  const auto found = FPatternsOf.find(app);
  if (found == FPatternsOf.end()) return;
  for (const Text& pattern : found->second.patterns) {
    const auto entry = FOwnersOf.find(pattern);
    EraseOne(entry->second, app);
    if (!entry->second.empty()) continue;
    const auto start = FByStart.find(StartKey(pattern, std::min(kStartUnits, pattern.size())));
    // The pointer must leave FByStart before FOwnersOf erases the text it points to.
    EraseOne(start->second, &entry->first);
    if (start->second.empty()) FByStart.erase(start);
    FOwnersOf.erase(entry);
  }
  FPatternsOf.erase(found);
}

bool TFuzzyElemOwners::KnowsUnchangedSince(const TApp* app, uint64_t generation) const {
  const auto found = FPatternsOf.find(app);
  return found != FPatternsOf.end() && found->second.setAt <= generation;
}

void TFuzzyElemOwners::AddOwnersIn(TextView text, std::vector<const TApp*>& owners) const {
  if (FByStart.empty()) return;
  const Text folded = FastLowerCase(text);
  const TextView view(folded);
  for (size_t at = 0; at < view.size(); ++at) {
    const TextView rest = view.substr(at);
    // Each length is tried because a pattern of one or two units is filed under its whole self.
    for (size_t units = 1; units <= std::min(kStartUnits, rest.size()); ++units) {
      const auto start = FByStart.find(StartKey(rest, units));
      if (start == FByStart.end()) continue;
      for (const Text* pattern : start->second) {
        if (!rest.starts_with(*pattern)) continue;
        const std::vector<const TApp*>& programs = FOwnersOf.find(*pattern)->second;
        owners.insert(owners.end(), programs.begin(), programs.end());
      }
    }
  }
}

void TFuzzyElemOwners::Clear() {
  ++FGeneration;
  FPatternsOf.clear();
  FOwnersOf.clear();
  FByStart.clear();
}

TFuzzyElemOwners& FuzzyElemOwners() {
  // Its programs are those of GLOB_AppList, so it goes with it.
  static TFuzzyElemOwners& owners = engine::MakeRegistered<TFuzzyElemOwners>(
      u"FuzzyElemOwners", engine::ContainerLifetime::EmptiedByScanStart, [](TFuzzyElemOwners& o) { o.Clear(); },
      [](const TFuzzyElemOwners& o) { return o.Empty(); });
  return owners;
}

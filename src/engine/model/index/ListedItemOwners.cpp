/*
 * Files programs under a 32-bit folded hash of each item, so a look-up costs one bucket and may
 * also name programs of another item with the same hash.
 */
#include "engine/model/index/ListedItemOwners.h"

#include "engine/knowledge/globals/EngineContainers.h"
#include "foundation/text/FoldedTextHash.h"

namespace {

uint32_t KeyOf(TextView item) { return static_cast<uint32_t>(FoldedTextHash{}(FoldedQuery{item})); }

}  // namespace

void TListedItemOwners::Note(const TApp* app, TextView item) {
  if (!FBuilt) return;
  const uint32_t key = KeyOf(item);
  const auto [from, to] = FOwners.equal_range(key);
  // A pair already filed leaves FFiled unchanged, so repeated notes do not look like news.
  for (auto at = from; at != to; ++at)
    if (at->second == app) return;
  FOwners.emplace(key, app);
  ++FFiled;
}

void TListedItemOwners::AddOwnersOf(TextView item, std::unordered_set<const TApp*>& owners) const {
  const auto [from, to] = FOwners.equal_range(KeyOf(item));
  for (auto at = from; at != to; ++at) owners.insert(at->second);
}

void TListedItemOwners::Clear() {
  FBuilt = false;
  FOwners.clear();
  // Advanced rather than reset, so a count remembered from before the clearing does not match the
  // emptied table.
  ++FFiled;
}

TListedItemOwners& ListedItemOwners() {
  // Its programs are those of GLOB_AppList, so it goes with it.
  static TListedItemOwners& owners = engine::MakeRegistered<TListedItemOwners>(
      u"ListedItemOwners", engine::ContainerLifetime::EmptiedByScanStart, [](TListedItemOwners& o) { o.Clear(); },
      [](const TListedItemOwners& o) { return o.Empty(); });
  return owners;
}

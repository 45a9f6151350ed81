/*
 * Keeps one table of entries, each joining a name and a lifetime to callbacks that empty or test
 * an object owned elsewhere. The typed Register functions build such an entry and hand it to
 * RegisterContainer, and the emptying functions walk the table and act on the entries whose
 * lifetime matches.
 */
#include "engine/knowledge/globals/EngineContainers.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/containers/RecycledBlocks.h"

namespace engine {

namespace {

// A function-local static is made on the first call, so registration does not depend on the order
// in which units are initialised.
std::vector<ContainerInfo>& Table() {
  static std::vector<ContainerInfo> table;
  return table;
}

}  // namespace

void RegisterContainer(ContainerInfo info) {
  if (FindContainer(info.FName) == nullptr) Table().push_back(std::move(info));
}

void RegisterStringSet(TFastStringCache* set, Text name, ContainerLifetime lifetime) {
  // The lambdas copy the pointer, so the entry stays with this object even if the global is
  // assigned anew.
  RegisterContainer({std::move(name), lifetime, set, [set] { set->Clear(); }, [set] { return set->Count() == 0; }});
}

void RegisterStringMap(TFastStringStringDictionary* map, Text name, ContainerLifetime lifetime) {
  RegisterContainer({std::move(name), lifetime, map, [map] { map->Clear(); }, [map] { return map->Count() == 0; }});
}

void RegisterRing(TFastRingBuffer* ring, Text name, ContainerLifetime lifetime) {
  RegisterContainer({std::move(name), lifetime, ring, [ring] { ring->Clear(); }, [ring] { return ring->Empty(); }});
}

void RegisterList(TStringList* list, Text name, ContainerLifetime lifetime) {
  RegisterContainer({std::move(name), lifetime, list, [list] { list->Clear(); }, [list] { return list->Empty(); }});
}

void RegisterText(Text* text, Text name, ContainerLifetime lifetime) {
  RegisterContainer({std::move(name), lifetime, text, [text] { text->clear(); }, [text] { return text->empty(); }});
}

void RegisterFixed(Text name, std::function<bool()> built) {
  // The register asks whether the table is empty, so the answer of `built` is reversed.
  RegisterContainer({std::move(name), ContainerLifetime::Fixed, std::monostate{}, [] {},
                     [built = std::move(built)] { return !built(); }});
}

const std::vector<ContainerInfo>& Containers() { return Table(); }

const ContainerInfo* FindContainer(TextView name) {
  for (const ContainerInfo& info : Table()) {
    // Points into the vector, so a later registration can invalidate it.
    if (info.FName == name) return &info;
  }
  return nullptr;
}

void EmptyContainers(ContainerLifetime lifetime) {
  // Fixed tables have nothing to empty, whatever a caller asks.
  if (lifetime == ContainerLifetime::Fixed) return;
  for (const ContainerInfo& info : Table()) {
    // A callback must not register anything, since growing the table would break this loop.
    if (info.FLifetime == lifetime) info.FClear();
  }
}

void ReleaseContainers(ContainerLifetime lifetime) {
  EmptyContainers(lifetime);
  if (lifetime == ContainerLifetime::Fixed) return;
  for (const ContainerInfo& info : Table()) {
    if (info.FLifetime != lifetime) continue;
    if (auto* const* map = std::get_if<TFastStringStringDictionary*>(&info.FHandle)) (*map)->Release();
    if (auto* const* list = std::get_if<TStringList*>(&info.FHandle)) (*list)->ShrinkToFit();
    if (auto* const* ring = std::get_if<TFastRingBuffer*>(&info.FHandle)) (*ring)->Release();
    if (auto* const* set = std::get_if<TFastStringCache*>(&info.FHandle)) (*set)->Release();
    // Generic maps carry no typed handle, so they give back their room through this callback.
    if (info.FRelease) info.FRelease();
  }
  recycled_blocks::ReleaseKept();
}

void ShrinkSurvivingContainers() {
  for (const ContainerInfo& info : Table()) {
    // These are emptied at the scan's end, so only the other lifetimes are trimmed.
    if (info.FLifetime == ContainerLifetime::EmptiedByClearAll) continue;
    if (auto* const* map = std::get_if<TFastStringStringDictionary*>(&info.FHandle)) (*map)->ShrinkToFit();
    if (auto* const* list = std::get_if<TStringList*>(&info.FHandle)) (*list)->ShrinkToFit();
  }
}

void EmptyForScanStart() {
  EmptyContainers(ContainerLifetime::EmptiedByScanStart);
  InstalledApps_ClearAll();
}

}  // namespace engine

#pragma once
// The register of everything a scan empties or keeps: the engine's named
// containers, the other units' globals and memos, and those of higher layers,
// each with its lifetime. Every unit that keeps state enters it here at
// start-up; InstalledApps_ClearAll and the scan's start step empty what the
// lifetimes say, so no other code decides what a scan empties.
// Filled at start-up and read afterwards; user-interface thread only.
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/containers/FastRingBuffer.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

namespace engine {

enum class ContainerLifetime {
  EmptiedByClearAll,    // at the start and at the end of every scan
  EmptiedByScanStart,   // when the next scan starts; the result survives for display until then
  EmptiedByOwnBuilder,  // its builder empties it before refilling it
  Kept,                 // for the whole run; memos whose answers hold while the program runs
  Fixed,                // built once, at start-up or on first use, and never changed
};

// The kinds of subsystem 1 and the plain texts that a test or a diagnostic may
// reach by name; monostate for searches, trees, generic maps and memos.
using ContainerHandle = std::variant<std::monostate, TFastStringCache*, TFastStringStringDictionary*,
                                     TFastRingBuffer*, TStringList*, Text*>;

struct ContainerInfo {
  Text FName;
  ContainerLifetime FLifetime;
  ContainerHandle FHandle;
  std::function<void()> FClear;
  // For a global built on first use: True until it is built.
  std::function<bool()> FIsEmpty;
  // Optional: empties it and gives back the room it keeps for a refill.
  std::function<void()> FRelease = {};
};

// Enters one global; a name registered before keeps its first entry.
void RegisterContainer(ContainerInfo info);
// Entries for the common shapes. The object must live for the whole run.
void RegisterStringSet(TFastStringCache* set, Text name, ContainerLifetime lifetime);
void RegisterStringMap(TFastStringStringDictionary* map, Text name, ContainerLifetime lifetime);
void RegisterRing(TFastRingBuffer* ring, Text name, ContainerLifetime lifetime);
void RegisterList(TStringList* list, Text name, ContainerLifetime lifetime);
void RegisterText(Text* text, Text name, ContainerLifetime lifetime);
// A table built once and never emptied; `built` tells whether it exists yet.
void RegisterFixed(Text name, std::function<bool()> built);
// A global made on first use and entered with its lifetime; it lives for the
// whole run. `clear` and `isEmpty` take the object.
template <typename T, typename Clear, typename IsEmpty>
T& MakeRegistered(Text name, ContainerLifetime lifetime, Clear clear, IsEmpty isEmpty) {
  auto* made = new T();
  RegisterContainer({std::move(name), lifetime, std::monostate{}, [made, clear] { clear(*made); },
                     [made, isEmpty] { return isEmpty(*made); }});
  return *made;
}
// The same for an object that empties itself with Clear() and tells so with Empty().
template <typename T>
T& MakeRegisteredClearable(Text name, ContainerLifetime lifetime) {
  return MakeRegistered<T>(std::move(name), lifetime, [](T& t) { t.Clear(); }, [](const T& t) { return t.Empty(); });
}

// Every registered entry, in the order of registration.
const std::vector<ContainerInfo>& Containers();
// nullptr when no entry has that name.
const ContainerInfo* FindContainer(TextView name);
// Empties every entry of that lifetime.
void EmptyContainers(ContainerLifetime lifetime);
// As EmptyContainers, and the emptied maps, lists and rings give back the room
// they kept for a refill, as do the containers' kept blocks: for the end of a scan, when they
// stay empty until the next one.
void ReleaseContainers(ContainerLifetime lifetime);
// The maps and lists that outlive the scan give back the room they hold beyond
// their entries: for the end of a scan, when they are read far more than they grow.
void ShrinkSurvivingContainers();
// The register's part of the scan's start step: what the previous scan left
// for display, then everything InstalledApps_ClearAll empties.
void EmptyForScanStart();

}  // namespace engine

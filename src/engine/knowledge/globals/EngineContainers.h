#pragma once
// The creation table of the engine's named containers: each one's name, kind,
// initial capacity and whether a scan empties it. InstalledApps_ClearAll reads
// the lifetimes from here, so no other file decides what a scan empties.
// Filled once by InstalledApps_Init; read-only afterwards.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "foundation/containers/FastRingBuffer.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

namespace engine {

enum class ContainerKind { StringSet, StringMap, Ring, WordSearch, PrefixSearch, SortedList, PlainList, Map, Value };

enum class ContainerLifetime {
  EmptiedByClearAll,    // at the start and at the end of every scan
  EmptiedByScanStart,   // by the scan's start step only; the result survives for display
  EmptiedByOwnBuilder,  // its builder empties it before refilling it at every scan start
  Kept,                 // for the whole run
  Fixed,                // built from literal terms at start-up
};

// The kinds of subsystem 1 that a test or a diagnostic may reach by name;
// monostate for searches and the generic maps.
using ContainerHandle =
    std::variant<std::monostate, TFastStringCache*, TFastStringStringDictionary*, TFastRingBuffer*, TStringList*>;

struct ContainerInfo {
  Text FName;
  ContainerKind FKind;
  int32_t FCapacity;  // 0 for kinds created without one
  ContainerLifetime FLifetime;
  ContainerHandle FHandle;
  std::function<void()> FClear;
  std::function<bool()> FIsEmpty;
};

// Every container that InstalledApps_Init created, in creation order.
const std::vector<ContainerInfo>& Containers();
// nullptr when no container has that name.
const ContainerInfo* FindContainer(TextView name);

}  // namespace engine

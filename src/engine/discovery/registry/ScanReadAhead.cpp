/*
 * Keeps one store of registry reads and one of folder listings, each built when its accessor is
 * first called. The four look-ups ask the registry store, and only while GLOB_ScanRunning is set.
 */
#include "engine/discovery/registry/ScanReadAhead.h"

#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineContainers.h"

TRegReadAhead& ScanReadsAhead() {
  // The static reference makes the registration run once; later calls return the same store.
  static TRegReadAhead& reads = engine::MakeRegistered<TRegReadAhead>(
      u"ScanReadsAhead", engine::ContainerLifetime::EmptiedByOwnBuilder, [](TRegReadAhead& r) { r.Clear(); },
      [](TRegReadAhead& r) { return r.Empty(); });
  return reads;
}

TFolderReadAhead& ScanFoldersReadAhead() {
  static TFolderReadAhead& reads = engine::MakeRegistered<TFolderReadAhead>(
      u"ScanFoldersReadAhead", engine::ContainerLifetime::EmptiedByOwnBuilder, [](TFolderReadAhead& r) { r.Clear(); },
      [](TFolderReadAhead& r) { return r.Empty(); });
  return reads;
}

const Text* ScanTextReadAhead(platform::RegRoot root, TextView path, TextView name) {
  // Testing the flag first keeps answers still held outside a scan from being handed out.
  return GLOB_ScanRunning ? ScanReadsAhead().FindText(root, path, name) : nullptr;
}

const std::vector<Text>* ScanSubKeyNamesReadAhead(platform::RegRoot root, TextView path) {
  return GLOB_ScanRunning ? ScanReadsAhead().FindSubKeyNames(root, path) : nullptr;
}

const std::vector<platform::RegValue>* ScanValuesReadAhead(platform::RegRoot root, TextView path) {
  return GLOB_ScanRunning ? ScanReadsAhead().FindValues(root, path) : nullptr;
}

// Null means not read ahead; a pointer to an empty optional is an answer without a number.
const std::optional<uint64_t>* ScanNumberReadAhead(platform::RegRoot root, TextView path, TextView name) {
  return GLOB_ScanRunning ? ScanReadsAhead().FindNumber(root, path, name) : nullptr;
}

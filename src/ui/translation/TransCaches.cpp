/*
 * Creates the two dictionaries on the first call and enters them in the engine's register on every
 * call. Until then both pointers are null, which the lookups and the loader test for before use.
 */
#include "ui/translation/TransCaches.h"

#include "engine/knowledge/globals/EngineContainers.h"

TFastStringStringDictionary* GLOB_TransStringsCache = nullptr;
TFastStringStringDictionary* GLOB_TransHashesCache = nullptr;

void Init_TranslationCaches() {
  // A second call keeps the dictionaries and what they hold.
  if (!GLOB_TransStringsCache) GLOB_TransStringsCache = new TFastStringStringDictionary(u"GLOB_TransStringsCache", 500);
  if (!GLOB_TransHashesCache) GLOB_TransHashesCache = new TFastStringStringDictionary(u"GLOB_TransHashesCache", 500);
  // A scan leaves both alone: the language loader empties them before it fills them.
  engine::RegisterStringMap(GLOB_TransStringsCache, u"GLOB_TransStringsCache",
                            engine::ContainerLifetime::EmptiedByOwnBuilder);
  engine::RegisterStringMap(GLOB_TransHashesCache, u"GLOB_TransHashesCache",
                            engine::ContainerLifetime::EmptiedByOwnBuilder);
}

#include "ui/translation/TransCaches.h"

TFastStringStringDictionary* GLOB_TransStringsCache = nullptr;
TFastStringStringDictionary* GLOB_TransHashesCache = nullptr;

void Init_TranslationCaches() {
  if (!GLOB_TransStringsCache) GLOB_TransStringsCache = new TFastStringStringDictionary(u"GLOB_TransStringsCache", 500);
  if (!GLOB_TransHashesCache) GLOB_TransHashesCache = new TFastStringStringDictionary(u"GLOB_TransHashesCache", 500);
}

#pragma once
// The two translation dictionaries. Created by Init_TranslationCaches at the
// main window's creation and never freed; used by the user-interface thread only.
#include "foundation/containers/FastStringStringDictionary.h"

// Translation id to the text of the loaded language; emptied whenever a language loads.
extern TFastStringStringDictionary* GLOB_TransStringsCache;
// Normalised key part to its id; a pure memo, emptied only when the other product's texts load.
extern TFastStringStringDictionary* GLOB_TransHashesCache;

// Creates both dictionaries (capacity 500, each named after itself) unless they
// exist, and enters them in the engine's register.
void Init_TranslationCaches();

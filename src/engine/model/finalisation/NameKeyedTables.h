#pragma once
// Look-ups in the tables keyed by a program's trimmed lower-case name. Most
// machines fill none of them, so an empty table is answered before the key
// is built.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/text/FastStringCaseUtils.h"

inline bool TryGetByName(const TFastStringStringDictionary& table, TextView name, Text& value) {
  return !name.empty() && table.Count() != 0 && table.TryGetValue(FastTrimLowerCase(name), value);
}

template <class TValue>
const TValue* FindByName(const TTextKeyedMap<TValue>& table, TextView name) {
  if (name.empty() || table.empty()) return nullptr;
  const auto found = table.find(FastTrimLowerCase(name));
  return found == table.end() ? nullptr : &found->second;
}

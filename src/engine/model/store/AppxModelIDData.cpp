#include "engine/model/store/AppxModelIDData.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

const TFastStringStringDictionary* TextTable(TextView selector) {
  if (selector == u"GLOB_AppxModelIDToName") return GLOB_AppxModelIDToName;
  if (selector == u"GLOB_AppxModelIDToPub") return GLOB_AppxModelIDToPub;
  if (selector == u"GLOB_AppxModelIDToDir") return GLOB_AppxModelIDToDir;
  if (selector == u"GLOB_AppxModelIDToExe") return GLOB_AppxModelIDToExe;
  if (selector == u"GLOB_AppxModelIDToVer") return GLOB_AppxModelIDToVer;
  return nullptr;
}

bool Lookup(TextView selector, const Text& variant, Text& answer) {
  if (selector == u"GLOB_AppxModelIDToAXC") {
    if (GLOB_AppxModelIDToAXC == nullptr) return false;
    const auto found = GLOB_AppxModelIDToAXC->find(variant);
    if (found == GLOB_AppxModelIDToAXC->end() || found->second.Empty()) return false;
    answer = found->second.GetText();
    return true;
  }
  const TFastStringStringDictionary* table = TextTable(selector);
  return table != nullptr && table->TryGetValue(variant, answer);
}

}  // namespace

Text GetAppxModelIDData(TextView selector, const TStringList& ids) {
  if (selector == u"GLOB_AppxModelIDToPub") {
    for (const Text& id : ids)
      if (FastStartsText(u"microsoft.", id)) return u"Microsoft Corporation";
  }
  Text answer;
  for (const Text& variant : GetPackageNameVariantsOfAll(ids))
    if (Lookup(selector, variant, answer)) return answer;
  return Text();
}

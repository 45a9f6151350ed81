/*
 * Walks a registry key depth first and stops with True at the first text that names a known
 * program but holds none of the claimant's own names. In each key the value names are tested
 * before the data, and the subkeys after both. Doubt, be it a spent budget or a failed read, also
 * ends in True, so False means that nothing was left unread except keys that no longer exist.
 */
#include "engine/knowledge/items/OtherAppsData.h"

#include <string>
#include <vector>

#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "foundation/text/TextShaping.h"

using platform::Status;

namespace {

constexpr int32_t kValueBudget = 10;
constexpr int32_t kDepth = 6;

bool NamesOtherApp(TextView text, TFastStringSearch& ownNames) {
  return !ownNames.HasMatch(text) && engine::AppModelQueries().HasKnownAppName(text, true, true);
}

// A key that is gone holds nothing; one that cannot be read might hold anything.
bool CannotTell(Status status) { return status != Status::NotFound; }

}  // namespace

bool RegKeyHasOtherAppsData(platform::RegRoot root, TextView subKey, TextList ownNames) {
  TFastStringSearch search(ownNames);
  return RegKeyHasOtherAppsDataCore(root, subKey, search, kValueBudget, kDepth);
}

bool RegKeyHasOtherAppsDataCore(platform::RegRoot root, TextView subKey, TFastStringSearch& ownNames, int32_t budget,
                                int32_t depth) {
  if (depth < 1 || budget < 1) return true;
  std::vector<platform::RegValue> values;
  if (const Status status = GLOB_Registry->EnumValues(root, subKey, values); status != Status::Ok)
    return CannotTell(status);
  // The remainder goes to each subkey in full, so siblings do not use up each other's share. Ten
  // values leave 0, which passes here, but a subkey then starts with budget 0 and answers True at
  // once.
  const int32_t left = budget - static_cast<int32_t>(values.size());
  if (left < 0) return true;
  for (const platform::RegValue& value : values) {
    if (value.name.size() > 2 && !InvalidFuzzySoftwareSearchElems_Exists(value.name) &&
        NamesOtherApp(value.name, ownNames))
      return true;
  }
  for (const platform::RegValue& value : values) {
    const Text data = TrimCharsFromEnds(CleanRegValuePath(RegValueTextView(value)), u" \"", false, false);
    if (!data.empty() && NamesOtherApp(data, ownNames)) return true;
  }
  std::vector<std::u16string> subKeys;
  if (const Status status = GLOB_Registry->EnumSubKeys(root, subKey, subKeys); status != Status::Ok)
    return CannotTell(status);
  Text prefix(subKey);
  // An empty subKey gets no backslash, so the children of the root itself keep plain names.
  if (!prefix.empty() && prefix.back() != u'\\') prefix += u'\\';
  for (const std::u16string& name : subKeys) {
    if (RegKeyHasOtherAppsDataCore(root, prefix + name, ownNames, left, depth - 1)) return true;
  }
  return false;
}

#include "engine/discovery/candidates/RegistrySubKeys.h"

#include <optional>

#include "engine/discovery/context/ContextListing.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

std::vector<Text> SubKeyNames(TextView key) {
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(key, root, subKey);
  std::vector<std::u16string> names;
  if (!root) return names;
  if (platform::Current().registry().EnumSubKeys(*root, subKey, platform::RegView::Key64, names) != platform::Status::Ok)
    names.clear();
  return names;
}

TStringList ListSubKeys(TextView key, const TStringList& excluded) {
  GLOB_ProgressPath.assign(key);
  TStringList list;
  const Text base = FastLowerCase(WithTrailingBackslash(key));
  for (const Text& name : SubKeyNames(key)) {
    if (excluded.IndexOf(name) >= 0) continue;
    list.Add(base + FastLowerCase(name) + u'\\');
  }
  return list;
}

void ListSubKeysMulti(TStringList& list, TextView key, const TStringList& excluded) {
  list.AddStrings(ListSubKeys(key, excluded));
}

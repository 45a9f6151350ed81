/*
 * Splits a key written in the engine's notation into a root and a sub-path, then lists the names
 * directly below it, either at once or through a read-ahead queue. Text that yields no root gives
 * an empty result and queues nothing. The lower-case listing builds on the same split and returns
 * whole keys.
 */
#include "engine/discovery/candidates/RegistrySubKeys.h"

#include <optional>

#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/text/FastStringCaseUtils.h"

std::vector<Text> SubKeyNames(TextView key) {
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(key, root, subKey);
  if (!root) return {};
  return KeySubKeyNames(*root, subKey);
}

const platform::RegNameList& SubKeyNamesInto(TextView key, platform::RegNameList& names) {
  std::optional<platform::RegRoot> root;
  Text room;
  const TextView subKey = SplitRegistryKeyView(key, root, room);
  if (root) return KeySubKeyNamesInto(*root, subKey, names);
  // The list is reused from key to key, so without this the previous key's names would pass as
  // this one's.
  names.clear();
  return names;
}

void QueueSubKeyNamesAhead(TRegReadAhead& reads, TextView key, TRegReadAhead::TNamesRead then) {
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(key, root, subKey);
  if (root) reads.QueueSubKeyNames(*root, std::move(subKey), std::move(then));
}

TStringList ListSubKeys(TextView key, const TStringList& excluded) {
  GLOB_ProgressPath.assign(key);
  TStringList list;
  // "HKEY_CURRENT_USER\Software" with a subkey "Foo" gives "hkey_current_user\software\foo\".
  const Text base = FastLowerCase(WithTrailingBackslash(key));
  platform::RegNameList read;
  for (const TextView name : SubKeyNamesInto(key, read)) {
    if (excluded.IndexOf(name) >= 0) continue;
    list.Add(base + FastLowerCase(name) + u'\\');
  }
  return list;
}

void ListSubKeysMulti(TStringList& list, TextView key, const TStringList& excluded) {
  list.AddStrings(ListSubKeys(key, excluded));
}

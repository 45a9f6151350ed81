/*
 * Reads a link file's target or working folder through one shared routine, which differs per
 * caller only in its cache and in the field it picks. The cache is asked first, then the size
 * test, and only then is the link itself read.
 */
#include "engine/discovery/helpers/Shortcuts.h"

#include "engine/discovery/helpers/FolderSizes.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "platform/Machine.h"

namespace {

template <class Pick>
Text ResolveCached(TextView file, TFastStringStringDictionary& cache, Pick pick) {
  ProcessMessagesThrottled(u"ResolveShortcut");
  if (!FastEndsText(u".lnk", file)) return {};
  // By the full path: two programs' "Uninstall.lnk" of one size are two links.
  // A link resolved before passed the size test, and its size stays as first read.
  const TLowerKey lowerKey(file);
  const TextView key = lowerKey.View();
  Text answer;
  if (cache.TryGetValue(key, answer)) return answer;
  const int64_t size = GetFileSizeCached(file);
  // Sizes from 10 to 102400 bytes pass; a missing file has size 0 and stops here. Neither this
  // refusal nor a failed read enters the link cache, but an empty answer from a readable link
  // does.
  if (size < 10 || size > 102400) return {};
  platform::ShellLinkInfo info;
  if (platform::Current().shellLinks().Read(file, info) != platform::Status::Ok) return {};
  answer = pick(info);
  cache.AddValue(key, answer);
  return answer;
}

}  // namespace

Text ResolveShortcut(TextView file) {
  return ResolveCached(file, *GLOB_ShortcutCache1,
                       [](const platform::ShellLinkInfo& info) { return FastTrimLowerCase(info.target); });
}

Text ResolveShortcut2(TextView file) {
  return ResolveCached(file, *GLOB_ShortcutCache2, [](const platform::ShellLinkInfo& info) {
    const Text folder = ExpandEnvVars(FastTrimLowerCase(info.workingDirectory));
    // Lower-cased again because expanding a variable can bring capitals back in.
    return FastLowerCase(TrimIncludeTrailingBackslash(folder));
  });
}

#include "engine/model/index/HeldContainers.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"

namespace {

constexpr int32_t kShortestContainer = 5;
constexpr int32_t kMaxLevels = 32;
constexpr int32_t kMaxHolders = 64;
constexpr char16_t kSeparator = u'|';

Text ContainerKey(TextView path) { return TrimTrailingBackslashes(FastTrimLowerCase(path)); }

}  // namespace

void RegisterHeldContainer(TextView container, TextView appID) {
  const Text key = ContainerKey(container);
  if (Length(key) < kShortestContainer || appID.empty()) return;
  Text holders(1, kSeparator);
  GLOB_HeldContainers->TryGetValue(key, holders);
  const Text entry = kSeparator + Text(appID) + kSeparator;
  if (holders.find(entry) == Text::npos) GLOB_HeldContainers->AddValue(key, holders + entry.substr(1));
}

TStringList HoldersOfDeepestContainer(TextView path, Text& container) {
  Text key = ContainerKey(path);
  for (int32_t i = 0; i < kMaxLevels && Length(key) >= kShortestContainer; ++i) {
    Text holders;
    if (GLOB_HeldContainers->TryGetValue(key, holders)) {
      container = key;
      return SplitText(kSeparator, holders, true, false, kMaxHolders);
    }
    key = TrimTrailingBackslashes(ExtractParentPath(key));
  }
  return TStringList();
}

#include "engine/model/index/HeldContainers.h"

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/JoinedText.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int32_t kShortestContainer = 5;
constexpr int32_t kMaxLevels = 32;
// Joins a container and a holder into the key that says "held by": no path or
// key name holds it, so the two kinds of keys never meet. A maker's folder can
// have hundreds of holders; each is asked about with one look-up.
constexpr char16_t kHolderMark = u'\0';

// Asked with every item a program takes: joined in inline room, copied only when it is kept.
TJoinedText HolderKey(TextView container, TextView appID) {
  return TJoinedText({container, TextView(&kHolderMark, 1), appID});
}

// The holders after the first of each container shared by several programs, in
// the order they came, under the container's key as GLOB_HeldContainers holds
// it (folded), so that a container's holders are listed without asking every
// program. Emptied with GLOB_HeldContainers.
using TFurtherHolders = TTextKeyedMap<std::vector<Text>>;

TFurtherHolders& FurtherHolders() {
  static TFurtherHolders& holders = engine::MakeRegistered<TFurtherHolders>(
      u"HeldContainerFurtherHolders", engine::ContainerLifetime::EmptiedByScanStart,
      [](TFurtherHolders& h) { h.clear(); }, [](const TFurtherHolders& h) { return h.empty(); });
  return holders;
}

// A container's first holder is its value; only a further holder takes a key of
// its own, so that the many containers with one holder are held once.
bool Holds(TextView container, TextView first, TextView appID) {
  return FastSameText(first, appID) || GLOB_HeldContainers->Exists(HolderKey(container, appID).View());
}

// TrimTrailingBackslashesView(ExtractParentPathView(key)) of a key that
// answer gave: one that ends in a name unit and begins past the blanks loses
// its last element in place, without the general trims.
TextView ParentContainerKey(TextView key) {
  if (key.size() < 2 || key.front() <= u' ' || IsWhiteSpace(key.back()) || key.back() == u'\\')
    return TrimTrailingBackslashesView(ExtractParentPathView(key));
  static constexpr TUnitSet<1> kBackslash({u'\\'});
  const size_t slash = UnitScan::Last(kBackslash, key);
  if (slash == TextView::npos || slash == 0) return TextView();
  TextView parent = key.substr(0, slash);
  while (!parent.empty() && parent.back() == u'\\') parent.remove_suffix(1);
  return parent;
}

}  // namespace

void RegisterHeldContainer(TextView container, TextView appID) {
  const TFoldedKey folded(container);
  const TextView key = TrimTrailingBackslashesView(folded.View());
  if (Length(key) < kShortestContainer || appID.empty()) return;
  TextView first;  // read before the dictionary changes
  if (GLOB_HeldContainers->TryGetViewElseAdd(key, appID, first) && !FastSameText(first, appID)) {
    const TJoinedText holder = HolderKey(key, appID);
    if (GLOB_HeldContainers->Exists(holder.View())) return;
    GLOB_HeldContainers->AddValue(holder.View(), Text());
    FurtherHolders()[Text(key)].emplace_back(appID);
  }
}

namespace {

// FindDeepestHeldContainer, with the container's first holder, which the
// look-up that finds the container reads anyway.
bool FindDeepestWithFirstHolder(TextView path, Text& container, TextView& first) {
  // Asked for every item a program takes: the walk up reads views of one folded copy.
  const TFoldedKey folded(path);
  TextView key = TrimTrailingBackslashesView(folded.View());
  for (int32_t i = 0; i < kMaxLevels && Length(key) >= kShortestContainer; ++i) {
    if (GLOB_HeldContainers->TryGetView(key, first)) {
      container.assign(key);
      return true;
    }
    key = ParentContainerKey(key);
  }
  container.clear();
  return false;
}

}  // namespace

bool FindDeepestHeldContainer(TextView path, Text& container) {
  TextView first;
  return FindDeepestWithFirstHolder(path, container, first);
}

bool FindDeepestContainerHeldByOthers(TextView path, TextView appID, Text& container) {
  TextView first;
  return FindDeepestWithFirstHolder(path, container, first) && (appID.empty() || !Holds(container, first, appID));
}

Text DeepestHeldContainer(TextView path) {
  Text container;
  FindDeepestHeldContainer(path, container);
  return container;
}

bool IsHolderOf(TextView container, TextView appID) {
  TextView first;
  return !container.empty() && !appID.empty() && GLOB_HeldContainers->TryGetView(container, first) &&
         Holds(container, first, appID);
}

std::vector<Text> HoldersOf(TextView container) {
  std::vector<Text> holders;
  Text first;
  if (container.empty() || !GLOB_HeldContainers->TryGetValue(container, first)) return holders;
  holders.push_back(std::move(first));
  const auto further = FurtherHolders().find(FastLowerCase(container));
  if (further != FurtherHolders().end()) holders.insert(holders.end(), further->second.begin(), further->second.end());
  return holders;
}

bool HoldersAmong(const TStringList& owners, TextView path, TStringList& holders) {
  const Text container = DeepestHeldContainer(path);
  if (container.empty()) return false;
  Text first;
  GLOB_HeldContainers->TryGetValue(container, first);
  for (const Text& id : owners)
    if (!id.empty() && Holds(container, first, id)) holders.Add(id);
  return true;
}

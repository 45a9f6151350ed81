// Fifty programs with overlapping names and 2,000 items whose owner is known:
// every item goes to its owner or to nobody, never to another program, as
// data or as potential data, through the passes and through the replay.
#include "engine/model/AttributionFixture.h"
#include "engine/model/OwnershipFixture.h"
#include "engine/model/attribution/Attribution.h"

namespace {

using ownership::TFoundItem;

struct TOwnershipCounts {
  int32_t FData = 0;       // owned items that became their owner's data
  int32_t FPotential = 0;  // owned items that are potential data of several claimants, the owner among them
  int32_t FNobody = 0;     // owned items left without an owner
  std::vector<Text> FWrong;
};

// The source a program recorded for an item; empty when it never took it.
Text SourceOf(TApp& app, const Text& item) {
  const Text source = app.GetDataSource(item);
  return source == u"(unknown)" ? Text() : source;
}

bool IsPotentialSource(TextView source) { return source.starts_with(u"FindApp_AddDataToAppIfExists-2,"); }

// Wrong: another program took the item as its data, or claimed it as
// potential data without the owner beside it, or any program took an item
// that nobody owns.
TOwnershipCounts Count(const std::vector<TFoundItem>& items, const std::vector<ownership::TProgramSpec>& specs,
                       const std::vector<TApp*>& apps) {
  TOwnershipCounts counts;
  for (const TFoundItem& item : items) {
    const Text ownSource = item.FOwner < 0 ? Text() : SourceOf(*apps[static_cast<size_t>(item.FOwner)], item.FItem);
    for (size_t p = 0; p < apps.size(); ++p) {
      const Text source = SourceOf(*apps[p], item.FItem);
      if (static_cast<int32_t>(p) == item.FOwner || source.empty()) continue;
      if (IsPotentialSource(source) && IsPotentialSource(ownSource)) continue;
      const Text owner = item.FOwner < 0 ? Text(u"nobody") : specs[static_cast<size_t>(item.FOwner)].FName;
      counts.FWrong.push_back(item.FItem + u" (term " + item.FTerm + u"): " + specs[p].FName + u", not " + owner +
                              u"; " + source);
    }
    if (item.FOwner < 0) continue;
    if (ownSource.empty()) {
      ++counts.FNobody;
    } else if (IsPotentialSource(ownSource)) {
      ++counts.FPotential;
    } else {
      ++counts.FData;
    }
  }
  return counts;
}

class Ownership : public AttributionTest {};

TEST_F(Ownership, EveryItemGoesToItsOwnerOrToNobody) {
  const auto specs = ownership::Programs(50);
  const auto items = ownership::Items(specs, 38, 100);
  ASSERT_EQ(items.size(), 2000u);
  const std::vector<TApp*> apps = ownership::Install(specs);
  for (size_t p = 0; p < apps.size(); ++p) ASSERT_NE(apps[p], nullptr) << TextToUtf8(specs[p].FName);
  ASSERT_EQ(GLOB_AppList->size(), 50u) << "every program is a program of its own";

  ownership::Attribute(items);
  TOwnershipCounts counts = Count(items, specs, apps);
  for (const Text& wrong : counts.FWrong) ADD_FAILURE() << TextToUtf8(wrong);
  EXPECT_GT(counts.FData + counts.FPotential, 1500) << "most owned items find their owner during the passes";

  RebuildKnownAppNameSearches();
  FindOther_Process_GLOB_FindAdd_NoHits();
  counts = Count(items, specs, apps);
  for (const Text& wrong : counts.FWrong) ADD_FAILURE() << "replay: " << TextToUtf8(wrong);
  std::printf("[ ownership ] %zu items: %d data of their owner, %d potential data with their owner, %d unowned, "
              "%zu wrong\n",
              items.size(), counts.FData, counts.FPotential, counts.FNobody, counts.FWrong.size());
}

}  // namespace

#pragma once
// Which rows the top bar's boxes hide, the key that tells whether anything
// that affects filtering changed, and the order of the six sort choices.
// Plain values and pure functions: safe across threads.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/knowledge/facts/DateTime.h"
#include "engine/model/record/AppType.h"
#include "foundation/text/Text.h"
#include "ui/applist/AppListItem.h"
#include "ui/applist/TopBarChoices.h"

// The boxes' checks and the search texts, as the top bar holds them.
struct TAppListFilterSettings {
  std::array<bool, kTopBarAppTypeCount> AppTypes{};
  std::array<bool, kTopBarFilterCount> Filters{};
  std::optional<int32_t> SortMode;  // none checked: no order
  Text Include;
  Text Exclude;
};

// What the filter reads of a program.
struct TAppFilterFacts {
  TAppType AppType = TAppType::appNotSet;
  Text Publisher;
  float InstallSizeMB = 0;
  TDateTime Installed = 0;
};

// Equal for two settings exactly when filtering would give the same rows.
Text Filter_GetState(const TAppListFilterSettings& settings);

bool Filter_IsAppVisible(const TAppFilterFacts& app, const TAppListFilterSettings& settings, TDateTime now);

// Whether the rows shown or their order depend on the programs' sizes: a size
// sort, the small-programs filter, or a search text (the size text is searched).
bool Filter_NeedsSizes(const TAppListFilterSettings& settings);

// Negative, 0 or positive (Item1 after Item2) under the sort choice; 0 with none.
int32_t AppsListCompare(const TAppListItem& item1, const TAppListItem& item2, std::optional<int32_t> sortMode);

// A mouse-up with Shift, Ctrl or Alt keeps only the clicked box of its group.
void CheckOnly(std::span<bool> group, int32_t clicked);

#pragma once
// The top bar's choices: the app-type boxes, the filter boxes and the sort
// choices, in the order whose positions are the numbers of their settings.
// Built-in tables, read-only: safe across threads.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/model/record/AppType.h"
#include "foundation/text/Text.h"

struct TTopBarChoice {
  const char16_t* Name;     // the control's name
  const char16_t* Caption;  // English text
  const char16_t* Key;      // translation key
};

struct TTopBarAppTypeBox {
  TTopBarChoice Choice;
  TAppType AppType;
};

inline constexpr int32_t kTopBarAppTypeCount = 17;
inline constexpr int32_t kTopBarFilterCount = 3;
inline constexpr int32_t kTopBarSortCount = 6;

enum TTopBarFilter : int32_t { tfNoMicrosoft = 0, tfNoSmall = 1, tfOnlyNew = 2 };
enum TTopBarSort : int32_t { tsName1 = 0, tsName2 = 1, tsSize1 = 2, tsSize2 = 3, tsAge1 = 4, tsAge2 = 5 };

const std::array<TTopBarAppTypeBox, kTopBarAppTypeCount>& TopBarAppTypeBoxes();
const std::array<TTopBarChoice, kTopBarFilterCount>& TopBarFilterBoxes();
const std::array<TTopBarChoice, kTopBarSortCount>& TopBarSortChoices();

// The position of a type's box; none for appNotSet.
std::optional<int32_t> TopBarAppTypePosition(TAppType appType);

// The portable-apps platform's own name, used in two type captions.
inline constexpr char16_t kPortAppsPlatformName[] = u"PortableApps.com";

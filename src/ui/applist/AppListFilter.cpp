#include "ui/applist/AppListFilter.h"

#include <cmath>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/NaturalCompare.h"

namespace {

constexpr int64_t kCompareLimit = 2147483646;

// The publisher decides only between equal names: joined into one text, the
// separator would meet a name's next character, and a blank sorts before it.
int32_t CompareByName(const TAppListItem& item1, const TAppListItem& item2) {
  int result = CompareTextLogical(item1.AppName, item2.AppName);
  if (result == 0) result = CompareTextLogical(item1.AppPublisher, item2.AppPublisher);
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// Sizes are unsigned: their difference is taken without wrapping.
int32_t SizeDifference(const TAppListItem& item1, const TAppListItem& item2) {
  if (item1.SizeInt >= item2.SizeInt) {
    const uint64_t diff = item1.SizeInt - item2.SizeInt;
    return diff > static_cast<uint64_t>(kCompareLimit) ? static_cast<int32_t>(kCompareLimit)
                                                       : static_cast<int32_t>(diff);
  }
  const uint64_t diff = item2.SizeInt - item1.SizeInt;
  return diff > static_cast<uint64_t>(kCompareLimit) ? -static_cast<int32_t>(kCompareLimit)
                                                     : -static_cast<int32_t>(diff);
}

int32_t AgeDifference(const TAppListItem& item1, const TAppListItem& item2) {
  const double days = std::nearbyint(item1.Installed - item2.Installed);  // ties to even
  if (days >= static_cast<double>(kCompareLimit)) return static_cast<int32_t>(kCompareLimit);
  if (days <= -static_cast<double>(kCompareLimit)) return -static_cast<int32_t>(kCompareLimit);
  return static_cast<int32_t>(days);
}

}  // namespace

Text Filter_GetState(const TAppListFilterSettings& settings) {
  // The include text's length keeps "a;" + "b" apart from "a" + ";b".
  Text state = IntToStr(static_cast<int64_t>(settings.Include.size())) + u"/" + settings.Include + u";" +
               settings.Exclude + u":";
  for (const bool checked : settings.AppTypes) state += checked ? u'1' : u'0';
  for (const bool checked : settings.Filters) state += checked ? u'1' : u'0';
  const int32_t sort = settings.SortMode && *settings.SortMode >= tsName2 && *settings.SortMode <= tsAge2 ? *settings.SortMode : 0;
  return IntToStr(sort) + u":" + IntToStr(static_cast<int64_t>(state.size())) + u":" + state;
}

bool Filter_IsAppVisible(const TAppFilterFacts& app, const TAppListFilterSettings& settings, TDateTime now) {
  const std::optional<int32_t> box = TopBarAppTypePosition(app.AppType);
  if (!box || !settings.AppTypes[static_cast<size_t>(*box)]) return false;
  if (settings.Filters[tfNoMicrosoft] && FastStartsText(u"microsoft", app.Publisher)) return false;
  // A size that is not a number fails the comparison too.
  if (settings.Filters[tfNoSmall] && !(app.InstallSizeMB >= 10.0f)) return false;
  if (settings.Filters[tfOnlyNew]) return app.Installed > 0 && DaysBetween(now, app.Installed) < 8;
  return true;
}

bool Filter_NeedsSizes(const TAppListFilterSettings& settings) {
  return settings.Filters[tfNoSmall] || settings.SortMode == tsSize1 || settings.SortMode == tsSize2 ||
         !settings.Include.empty() || !settings.Exclude.empty();
}

int32_t AppsListCompare(const TAppListItem& item1, const TAppListItem& item2, std::optional<int32_t> sortMode) {
  if (!sortMode) return 0;
  switch (*sortMode) {
    case tsName1: return CompareByName(item1, item2);
    case tsName2: return -CompareByName(item1, item2);
    // Programs of unknown size or date keep the name order (A to Z) among themselves.
    case tsSize1:
    case tsSize2:
      if (item1.SizeInt < 10 && item2.SizeInt < 10) return CompareByName(item1, item2);
      return *sortMode == tsSize1 ? -SizeDifference(item1, item2) : SizeDifference(item1, item2);
    case tsAge1:
    case tsAge2:
      if (item1.Installed < 10 && item2.Installed < 10) return CompareByName(item1, item2);
      return *sortMode == tsAge1 ? -AgeDifference(item1, item2) : AgeDifference(item1, item2);
    default: return 0;
  }
}

void CheckOnly(std::span<bool> group, int32_t clicked) {
  for (size_t i = 0; i < group.size(); ++i) group[i] = static_cast<int32_t>(i) == clicked;
}

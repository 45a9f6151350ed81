// Filtering and sorting the app list as the main window does it after a scan
// and on every change of the top bar.
#include <benchmark/benchmark.h>

#include <vector>

#include "ui/applist/AppListFilter.h"
#include "ui/applist/AppListModel.h"

namespace {

// BenchItem multiplies the row number in int32_t. With 10,000 rows the largest product is 9999 *
// 104729 = 1,047,185,271, which fits; row numbers above 20,505 would overflow.
constexpr int32_t kRows = 10000;

// Every field is worked out from i alone, so each run filters and sorts the same rows.
TAppListItem BenchItem(int32_t i) {
  TAppListItem item;
  item.AppID = u"app-" + IntToStr(i);
  // 7919 shares no factor with 10,000, so the remainders visit each number once in scattered
  // order: rows 1 and 2 become Program 7919 and Program 5838. The names are distinct and do not
  // arrive sorted.
  item.AppName = u"Program " + IntToStr((i * 7919) % kRows) + u" Studio";
  item.AppPublisher = i % 5 == 0 ? u"Microsoft Corporation" : u"Maker " + IntToStr(i % 97);
  item.AppDesc = u"1." + IntToStr(i % 13) + u" | " + item.AppPublisher;
  item.MainPath = u"C:\\Program Files\\Maker " + IntToStr(i % 97) + u"\\Program " + IntToStr(i);
  // Row 1 gets 104729 % 5000 = 4729 MB. Each size from 0 to 4999 MB falls on two rows, so sorting
  // by size meets ties. The cast comes before the last multiplication because the byte count can
  // pass 32 bits.
  item.SizeInt = static_cast<uint64_t>((i * 104729) % 5000) * 1048576;
  item.SizeStr = IntToStr(static_cast<int64_t>(item.SizeInt / 1048576)) + u" MB";
  item.Installed = 40000 + (i * 31) % 3000;
  item.AppType = u"Normal";
  return item;
}

void FillList(TAppListModel& list) {
  list.SetMinRowWidth(700);
  list.SetViewSize(1000, 700);
  list.BeginUpdate();
  for (int32_t i = 0; i < kRows; ++i) list.Add(BenchItem(i));
  list.EndHandlerLocks(true);
  list.EndUpdate(true);
}

void BM_AppList_SortBySize(benchmark::State& state) {
  TAppListModel list;
  FillList(list);
  int32_t mode = tsSize1;
  // The mode is captured by reference, so the switch inside the loop reaches the comparison
  // without setting the handler again.
  list.OnCompare = [&mode](const TAppListItem& a, const TAppListItem& b) { return AppsListCompare(a, b, mode); };
  for (auto _ : state) {
    // Switching before each sort keeps a pass from being handed the order it has just produced;
    // the first timed pass uses tsSize2.
    mode = mode == tsSize1 ? tsSize2 : tsSize1;
    list.BeginUpdate();
    list.Sort();
    list.EndUpdate(true);
    benchmark::DoNotOptimize(list.Rows().front().Top);
  }
}
BENCHMARK(BM_AppList_SortBySize)->Unit(benchmark::kMillisecond);

void BM_AppList_SortByName(benchmark::State& state) {
  TAppListModel list;
  FillList(list);
  int32_t mode = tsName1;
  list.OnCompare = [&mode](const TAppListItem& a, const TAppListItem& b) { return AppsListCompare(a, b, mode); };
  for (auto _ : state) {
    mode = mode == tsName1 ? tsName2 : tsName1;
    list.BeginUpdate();
    list.Sort();
    list.EndUpdate(true);
    benchmark::DoNotOptimize(list.Rows().front().Top);
  }
}
BENCHMARK(BM_AppList_SortByName)->Unit(benchmark::kMillisecond);

// A search text typed into the include box, then cleared: every row's match
// worked out anew and the rows laid out.
void BM_AppList_SearchTerms(benchmark::State& state) {
  TAppListModel list;
  FillList(list);
  bool on = false;
  for (auto _ : state) {
    // Passes alternate between setting and clearing the terms, so the reported time is an average
    // over both kinds.
    on = !on;
    list.FilterPos = on ? u"studio 12;maker 5" : u"";
    list.FilterNeg = on ? u"microsoft" : u"";
    list.Rebuild(true);
    benchmark::DoNotOptimize(list.CountVisible());
  }
}
BENCHMARK(BM_AppList_SearchTerms)->Unit(benchmark::kMillisecond);

// The top bar's boxes over every row.
void BM_AppList_TypeAndFilterBoxes(benchmark::State& state) {
  std::vector<TAppFilterFacts> facts;
  for (int32_t i = 0; i < kRows; ++i) {
    const TAppListItem item = BenchItem(i);
    // The facts are gathered before the timed loop, which leaves only the filter call and the
    // counting in the figure.
    facts.push_back({TAppType::appNormal, item.AppPublisher, static_cast<float>(item.SizeInt / 1048576), item.Installed});
  }
  TAppListFilterSettings settings;
  settings.AppTypes.fill(true);
  settings.Filters = {true, true, false};
  for (auto _ : state) {
    int32_t visible = 0;
    for (const TAppFilterFacts& app : facts) visible += Filter_IsAppVisible(app, settings, 43000) ? 1 : 0;
    benchmark::DoNotOptimize(visible);
  }
}
BENCHMARK(BM_AppList_TypeAndFilterBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

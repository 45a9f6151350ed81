/*
 * Checks what paces and sums up a scan: the queues that order the programs still to be finalised,
 * the pause before typed search text applies, the totals with their summary text, and the gate
 * that limits how often a summary is due. Times are passed in as milliseconds, so the tests step
 * the clock without waiting.
 */
#include <gtest/gtest.h>

#include "ui/applist/LazyFinalizeQueues.h"
#include "ui/applist/ScanSummary.h"
#include "ui/applist/SearchDebounce.h"

TEST(LazyFinalizeTest, QueueChoice) {
  // A leading digit, A or B in either case gives queue 1 and other names queue 2. The Microsoft
  // flag wins over the name, so Bing goes to 3, and an A with an umlaut is not taken for an A.
  const struct {
    const char16_t* name;
    bool microsoft;
    int32_t queue;
  } cases[] = {
      {u"7-Zip", false, 1}, {u"audacity", false, 1}, {u"Blender", false, 1}, {u"Calc", false, 2},
      {u"", false, 2},      {u"Bing", true, 3},      {u"Office", true, 3},   {u"\u00c4rger", false, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(LazyFinalizeQueueFor(c.name, c.microsoft), c.queue) << TextToUtf8(c.name);
}

TEST(LazyFinalizeTest, TakesByPriorityThenOrderAndPaces) {
  TLazyFinalizeQueues queues;
  queues.Add(u"id-ms", u"Edge", true);
  queues.Add(u"id-c", u"Calc", false);
  queues.Add(u"id-a", u"Audacity", false);
  queues.Add(u"id-d", u"Draw", false);
  EXPECT_EQ(queues.TotalCount(), 4);
  EXPECT_EQ(queues.TakeNext(), u"id-a");
  // Calc and Draw share a queue, so the order of adding decides.
  EXPECT_EQ(queues.TakeNext(), u"id-c");
  EXPECT_EQ(queues.TakeNext(), u"id-d");
  EXPECT_EQ(queues.TakeNext(), u"id-ms");
  EXPECT_EQ(queues.TakeNext(), std::nullopt);

  // A program taken out of turn (its row came on screen) is passed over.
  queues.Add(u"id-b", u"Blender", false);
  queues.Add(u"id-e", u"Excel", false);
  EXPECT_TRUE(queues.Take(u"id-b"));
  // The first Take removed the entry, so a second finds nothing.
  EXPECT_FALSE(queues.Take(u"id-b"));
  EXPECT_FALSE(queues.Waiting(u"id-b"));
  EXPECT_TRUE(queues.Waiting(u"id-e"));
  EXPECT_EQ(queues.TotalCount(), 1);
  EXPECT_EQ(queues.TakeNext(), u"id-e");
  EXPECT_EQ(queues.TotalCount(), 0);

  EXPECT_TRUE(queues.StepDue(100000));
  queues.StepDone(100000);
  // A step is due from 700 ms after the last one, that moment included: 699 is too early.
  EXPECT_FALSE(queues.StepDue(100666));
  EXPECT_FALSE(queues.StepDue(100699));
  EXPECT_TRUE(queues.StepDue(100700));
}

TEST(SearchDebounceTest, AppliesOnFirstTickPastSevenHundredMs) {
  TSearchDebounce debounce;
  EXPECT_FALSE(debounce.Tick(5000));  // nothing typed
  debounce.Input(10000);
  EXPECT_FALSE(debounce.Tick(10500));
  debounce.Input(10400);  // typing again restarts the pause
  // 1000 ms after the first input but only 600 after the second, which is the one that counts.
  EXPECT_FALSE(debounce.Tick(11000));
  EXPECT_TRUE(debounce.Tick(11101));
  EXPECT_FALSE(debounce.Tick(9000));  // a clock behind the stamp
  debounce.Reset();
  // Long past the last input, yet Reset left nothing to apply.
  EXPECT_FALSE(debounce.Tick(20000));
}

TEST(ScanSummaryTest, CountsEachItemOnceByKind) {
  TScanSummaryTotals totals;
  // The two spellings of the folder count once. A closing backslash makes a folder or a key, but "
  // :" before a name makes an entry even with one. The last three items have no full path and
  // count nowhere.
  for (const char16_t* item :
       {u"C:\\Apps\\Tool\\", u"c:\\apps\\tool\\", u"C:\\Apps\\Tool\\tool.exe", u"\\\\server\\share\\x.dat",
        u"HKEY_LOCAL_MACHINE\\Software\\Tool\\", u"hkey_current_user\\Software\\Tool\\ :Value\\",
        u"HKEY_CURRENT_USER\\Software\\Tool\\Name", u"ab", u"Tool.exe", u"%temp%\\x"})
    totals.AddItem(item);
  EXPECT_EQ(totals.Dirs(), 1);
  EXPECT_EQ(totals.Files(), 2);
  EXPECT_EQ(totals.Keys(), 1);
  EXPECT_EQ(totals.Entries(), 2);
  totals.AddSize(UINT64_MAX);
  // The sum stops at the maximum; wrapping round would leave 4.
  totals.AddSize(5);
  EXPECT_EQ(totals.SizeBytes(), UINT64_MAX);
}

TEST(ScanSummaryTest, TextEndsWithHowTheAnalysisRan) {
  const TScanSummaryTotals empty;
  const Text normal = Scan_SummaryText(empty, 0, 12, false, TSummaryScanMode::smNormal);
  EXPECT_NE(normal.find(u"found 0 installed software"), Text::npos);
  EXPECT_NE(normal.find(u"a total 0 KB of space.\r\n\r\nA total of 0 files, 0 folders"), Text::npos);
  EXPECT_TRUE(normal.ends_with(u"software.\r\n\r\nAnalysis took 12 seconds."));
  EXPECT_TRUE(Scan_SummaryText(empty, 0, 3, false, TSummaryScanMode::smFaster)
                  .ends_with(u"\r\n\r\nAnalysis took 3 seconds in the fastest scanning mode."));
  EXPECT_TRUE(Scan_SummaryText(empty, 0, 3, false, TSummaryScanMode::smFast)
                  .ends_with(u"Analysis took 3 seconds in fast scanning mode."));
  // A skipped analysis replaces the sentence about time and mode, whatever the mode.
  EXPECT_TRUE(Scan_SummaryText(empty, 0, 3, true, TSummaryScanMode::smFaster)
                  .ends_with(u"\r\n\r\nThe full analysis was skipped."));
}

TEST(ScanSummaryTest, GateNeedsProgressAndFiveSeconds) {
  TScanSummaryGate gate;
  EXPECT_FALSE(gate.Due(1000, 50, 0));  // no scan time yet
  EXPECT_TRUE(gate.Due(1000, 50, 4));
  gate.Done(1000, 50);
  // Eight seconds have passed, but the count is still the 50 recorded by Done.
  EXPECT_FALSE(gate.Due(9000, 50, 4));  // nothing finalised since
  // The count differs now, but 5999 - 1000 = 4999 ms is one short of five seconds.
  EXPECT_FALSE(gate.Due(5999, 49, 4));
  EXPECT_TRUE(gate.Due(6000, 49, 4));
  gate.Reset();
  EXPECT_TRUE(gate.Due(6001, 49, 4));
}

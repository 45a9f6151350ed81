/*
 * Exercises a queue of texts that several threads may share: arrival order, limited listing and
 * removal, matching by text, saving to a file, and locking. Most tests run on one thread and check
 * the remaining contents after each step. The last two bring in other threads, first as plain
 * producers and then as workers started from inside the message pump while entries are being
 * popped.
 */
#include "foundation/runtime/ThreadStringList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/fake/FakeMachine.h"
#include "support/TickingPump.h"

namespace {

TEST(ThreadStringList, QueuesInArrivalOrderAndSkipsEmptyTexts) {
  TThreadStringList q;
  for (const char16_t* s : {u"a", u"b", u"", u"c"}) q.PushString(s);
  EXPECT_EQ(q.Count(false), 3);
  EXPECT_EQ(q.PopString(), u"a");
  // A limit of 0 means no limit, and so does -1 in the tests below.
  EXPECT_EQ(q.PopMany(0).Strings(), (std::vector<Text>{u"b", u"c"}));
  EXPECT_EQ(q.Count(true), 0);
  // An empty result can only mean an empty queue, since PushString drops empty texts.
  EXPECT_EQ(q.PopString(), u"");
}

TEST(ThreadStringList, ListsWithoutRemovingAndLimitsBoth) {
  TThreadStringList q;
  q.PushString(u"a");
  q.PushString(u"b");
  q.PushString(u"c");
  EXPECT_EQ(q.ListMany(1).Strings(), (std::vector<Text>{u"a"}));
  EXPECT_EQ(q.Count(false), 3);
  EXPECT_EQ(q.PopMany(2).Strings(), (std::vector<Text>{u"a", u"b"}));
  EXPECT_EQ(q.ListMany(-1).Strings(), (std::vector<Text>{u"c"}));
}

TEST(ThreadStringList, ComparesIgnoringTheCaseOfAsciiLettersOnly) {
  TThreadStringList q;
  q.PushString(u"a");
  q.PushString(u"b");
  q.PushString(u"\u00e4");
  EXPECT_TRUE(q.Exists(u"B"));
  EXPECT_FALSE(q.Exists(u"c"));
  EXPECT_FALSE(q.Exists(u"\u00c4"));
}

TEST(ThreadStringList, DeletesAllOrOnlyTheFirstMatch) {
  TThreadStringList q;
  for (const char16_t* s : {u"x", u"y", u"X"}) q.PushString(s);
  // With false every match goes, so both "x" and "X" vanish and "y" stays. With true, further
  // down, the queue is y, x, X and only the first match is removed.
  EXPECT_TRUE(q.DeleteString(u"x", false));
  EXPECT_EQ(q.ListMany(0).Strings(), (std::vector<Text>{u"y"}));
  for (const char16_t* s : {u"x", u"X"}) q.PushString(s);
  EXPECT_TRUE(q.DeleteString(u"x", true));
  EXPECT_EQ(q.ListMany(0).Strings(), (std::vector<Text>{u"y", u"X"}));
  EXPECT_FALSE(q.DeleteString(u"", false));
  EXPECT_FALSE(q.DeleteString(u"z", false));
}

TEST(ThreadStringList, SavesEveryEntryAsUtf8WithByteOrderMark) {
  platform::FakeMachine machine;
  // Declared after the machine so that it is destroyed first, while the machine it refers to still
  // exists.
  platform::ScopedMachine scope(machine);
  machine.fs.AddFolder(u"C:\\Temp");
  TThreadStringList q;
  q.PushString(u"a");
  q.PushString(u"\u00e9");
  q.SaveToFile(u"C:\\Temp\\queue.txt");
  std::string bytes;
  ASSERT_EQ(machine.fs.ReadFileBytes(u"C:\\Temp\\queue.txt", bytes), platform::Status::Ok);
  // The mark appears once, and CR LF follows every entry including the last.
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" "a\r\n\xC3\xA9\r\n");
  EXPECT_EQ(q.Count(false), 2);
  EXPECT_THROW(q.SaveToFile(u"C:\\Missing\\queue.txt"), std::runtime_error);
}

TEST(ThreadStringList, HandsTextsBetweenThreads) {
  TThreadStringList q;
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t)
    producers.emplace_back([&q, t] {
      // The factor 1000 keeps the threads' numbers apart: thread 3 pushes 3000 to 3499.
      for (int i = 0; i < 500; ++i) q.PushString(IntToStr(t * 1000 + i));
    });
  for (auto& p : producers) p.join();
  EXPECT_EQ(q.Count(false), 2000);
  EXPECT_EQ(q.PopMany(-1).Count(), 2000);
}

// Pumping window messages with the queue's lock held would deadlock a message
// handler that waits for a thread that uses the queue.
TEST(ThreadStringList, PumpsWithoutHoldingTheLock) {
  TThreadStringList q;
  for (int i = 0; i < 250; ++i) q.PushString(IntToStr(i));
  std::vector<std::future<void>> workers;
  int blocked = 0;
  int32_t taken = 0;
  {
    testsupport::TickingPump ticking(250, 2000);
    ticking.pump().onProcess = [&] {
      // The future must be stored: one returned by std::async waits for its task when destroyed,
      // so dropping it here would block the pump before the timed wait below could count the
      // failure.
      workers.push_back(std::async(std::launch::async, [&q] { q.PushString(u"from a worker"); }));
      if (workers.back().wait_for(std::chrono::seconds(5)) != std::future_status::ready) ++blocked;
    };
    taken = q.PopMany(0).Count();
  }
  // Every worker must have finished its push before the totals are compared, or a late entry would
  // be missing from the count.
  for (auto& w : workers) w.wait();
  EXPECT_EQ(blocked, 0);
  EXPECT_GE(workers.size(), 4u);  // on entry and after each full hundred
  // Nothing may be lost or doubled: a worker's text may be taken by the running PopMany or stay
  // queued, but the sum is fixed at 250 plus one per worker.
  EXPECT_EQ(taken + q.Count(false), 250 + static_cast<int32_t>(workers.size()));
}

}  // namespace

/*
 * Checks the text list and its comparator. The comparator's order is tested first, because sorted
 * adding, look-up and merging all depend on it, and several later tests use it as the measure of a
 * right answer. Quick paths are judged against slow, plain ones: merging against adding one text
 * at a time, binary look-up against a walk from the start. The remaining tests cover the content
 * stamp, the splitting and joining of lines, and files kept on a fake machine. Random rounds use
 * fixed seeds, so a failure comes back with the same texts.
 */
#include "foundation/containers/StringList.h"
#include "foundation/containers/SortedListBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/fake/FakeMachine.h"

namespace {

// Sorting and the duplicate rule are set while the list is still empty, so each text is placed and
// checked as it is added. Filling the list first and sorting it afterwards would keep the repeats.
TStringList SortedList(TDuplicates duplicates, std::initializer_list<const char16_t*> texts) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(duplicates);
  for (const char16_t* t : texts) list.Add(t);
  return list;
}

// Digits are compared one by one and not by value, which is why "10" stands before "9".
// Punctuation takes part like any other character: "co-op" comes before "coop" because the hyphen,
// a symbol, meets the letter "o" at the third place.
TEST(CompareListText, OrdersSymbolsThenDigitsThenLetters) {
  // Each text sorts before the next one.
  const std::vector<Text> ascending = {
      u"",        u" x",      u"!",     u"(a)",   u"_a",    u"~",        u"0",       u"1",      u"10",
      u"9",       u"a",       u"A b",   u"a.b",   u"a1",    u"aa",       u"Co'op",   u"co-op",  u"coop",
      u"coopx",   u"f",       u"z",     u"\u00E9", u"\u0416", u"\u4E2D",
  };
  // The bound is written as i + 1 < size(), since size() - 1 would wrap round to a huge number if
  // the table were ever emptied.
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(ascending[i]) + " < " + testing::PrintToString(ascending[i + 1]));
    EXPECT_LT(CompareListText(ascending[i], ascending[i + 1], false), 0);
    EXPECT_GT(CompareListText(ascending[i + 1], ascending[i], false), 0);
  }
}

// A result of zero is what makes a sorted list treat two texts as duplicates, so a wrong zero here
// would lose entries and a missing one would let repeats in.
TEST(CompareListText, IsZeroOnlyForTextsEqualIgnoringCase) {
  EXPECT_EQ(CompareListText(u"Program Files", u"PROGRAM FILES", false), 0);
  EXPECT_EQ(CompareListText(u"\u0416x", u"\u0436X", false), 0);
  // Symbols and number forms with case: circled letters, Roman numerals.
  EXPECT_EQ(CompareListText(u"\u24B6 App", u"\u24D0 app", false), 0);
  EXPECT_EQ(CompareListText(u"Part \u216B", u"part \u217B", false), 0);
  // Lower case comes first although its code unit is the higher one, 24D0 against 24B6. Case order
  // is therefore not code unit order.
  EXPECT_LT(CompareListText(u"\u24D0", u"\u24B6", true), 0);
  EXPECT_NE(CompareListText(u"coop", u"co-op", false), 0);
  EXPECT_NE(CompareListText(u"a'b", u"ab", false), 0);
  EXPECT_NE(CompareListText(u"Program Files", u"PROGRAM FILES", true), 0);
  EXPECT_LT(CompareListText(u"abc", u"ABC", true), 0);  // lower case first, as Windows sorts
  EXPECT_LT(CompareListText(u"abc", u"abD", true), 0);  // case only breaks ties
  EXPECT_EQ(CompareListText(u"Abc", u"Abc", true), 0);
}

// Sorting many near-equal texts must give one order whatever the input order:
// the comparator has to be a strict total order, or sort and look-up disagree.
TEST(CompareListText, IsATotalOrder) {
  std::vector<Text> texts;
  const Text pieces[] = {u"a", u"A", u"-", u"'", u"1", u" ", u"\u00E9", u"\u00C9", u"b", u"\u0416"};
  // Ten pieces in three places give 1000 different texts, many of which differ just in case, in an
  // accent or in the place of a symbol.
  for (const Text& x : pieces)
    for (const Text& y : pieces)
      for (const Text& z : pieces) texts.push_back(x + y + z);
  for (bool caseSensitive : {false, true}) {
    auto less = [&](const Text& a, const Text& b) { return CompareListText(a, b, caseSensitive) < 0; };
    std::vector<Text> forward = texts, backward(texts.rbegin(), texts.rend());
    std::sort(forward.begin(), forward.end(), less);
    std::sort(backward.begin(), backward.end(), less);
    // With case ignored, texts such as "aab" and "AAB" tie, and std::sort may leave ties in any
    // order, so the two results can rightly differ. With case counted no two of the texts tie, and
    // one order is left.
    if (caseSensitive) {
      EXPECT_EQ(forward, backward);
    }
    for (size_t i = 0; i + 1 < forward.size(); ++i) {
      ASSERT_LE(CompareListText(forward[i], forward[i + 1], caseSensitive), 0) << i;
      // Equality has to hold in both directions; otherwise a look-up could find a text or miss it
      // depending on which side of the comparison it stands.
      ASSERT_EQ(CompareListText(forward[i], forward[i + 1], caseSensitive) == 0,
                CompareListText(forward[i + 1], forward[i], caseSensitive) == 0);
    }
    // The steps of 37 and 41 pick 28 by 25 positions, 700 pairs spread over the whole order, where
    // comparing every pair would take a million. Distant pairs matter because neighbours in the
    // right order do not prove that the order is transitive.
    for (size_t i = 0; i < forward.size(); i += 37)
      for (size_t j = 0; j < forward.size(); j += 41) {
        const int ab = CompareListText(forward[i], forward[j], caseSensitive);
        // The texts are sorted by now, so a negative result must go together with i < j, except
        // where the two tie. For i == j both sides are false.
        ASSERT_EQ(ab < 0, i < j && CompareListText(forward[i], forward[j], caseSensitive) != 0) << i << " " << j;
        // Asks for the exact opposite number and not just the opposite sign, so a comparator
        // returning different magnitudes for the two directions fails here.
        ASSERT_EQ(ab, -CompareListText(forward[j], forward[i], caseSensitive));
      }
  }
}

TEST(StringList, SortedListIgnoresDuplicatesIgnoringCase) {
  TStringList list = SortedList(TDuplicates::dupIgnore, {u"beta", u"Alpha", u"gamma"});
  EXPECT_EQ(list.Add(u"ALPHA"), -1);
  EXPECT_EQ(list.Add(u"GAMMA"), -1) << "equal to the last text";
  // At the third place the hyphen meets "p", and symbols come before letters, so the new text
  // lands at 0 and moves "Alpha" to 1.
  EXPECT_EQ(list.Add(u"al-pha"), 0);  // a different text, sorted next to its look-alike
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"al-pha", u"Alpha", u"beta", u"gamma"}));
  EXPECT_EQ(list.IndexOf(u"GAMMA"), 3);
  EXPECT_EQ(list.IndexOf(u"delta"), -1);
  int32_t index = -1;
  EXPECT_FALSE(list.Find(u"delta", index));
  // A miss still sets the index, to the place where the text would go: after "beta" at 2 and
  // before "gamma" at 3.
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(list.Find(u"BETA", index));
  EXPECT_EQ(index, 2);
}

TEST(StringList, DuplicatesAcceptedOrRefused) {
  TStringList accept = SortedList(TDuplicates::dupAccept, {u"b", u"B", u"a", u"b"});
  EXPECT_EQ(accept.Count(), 4);
  // The sorted content is one "a" at 0 and three entries equal to "b" from 1 to 3, so a search
  // that stopped at the first match it met could answer 2 or 3.
  EXPECT_EQ(accept.IndexOf(u"b"), 1);  // the first of equal entries
  TStringList error = SortedList(TDuplicates::dupError, {u"x"});
  EXPECT_THROW(error.Add(u"X"), std::invalid_argument);
  // The refused text must not have been put in before the exception left Add.
  EXPECT_EQ(error.Count(), 1);
  // Duplicates matter only to sorted lists.
  TStringList plain;
  plain.SetDuplicates(TDuplicates::dupIgnore);
  plain.Add(u"x");
  EXPECT_EQ(plain.Add(u"x"), 1);
}

// Adding a list at once merges it; it must end exactly as adding each text does,
// including which written form of equal texts survives; so must adding copies
// of views, adding through a batch and handing over a list (sorted or not).
TEST(StringList, AddingAListEndsAsAddingEachText) {
  // Texts have one to five units drawn from six, so about a fifth are a single unit. Repeats and
  // case variants are therefore frequent, and those are the cases in which the ways of adding
  // could disagree.
  std::mt19937 random(7);
  const char16_t units[] = {u'a', u'A', u'b', u'B', u'-', u'1'};
  const auto randomText = [&] {
    Text text;
    for (int n = 1 + static_cast<int>(random() % 5); n > 0; --n) text += units[random() % std::size(units)];
    return text;
  };
  for (const bool caseSensitive : {false, true})
    for (int round = 0; round < 200; ++round) {
      TStringList merged;
      merged.SetCaseSensitive(caseSensitive);
      merged.SetDuplicates(TDuplicates::dupIgnore);
      merged.SetSorted(true);
      for (int n = static_cast<int>(random() % 300); n > 0; --n) merged.Add(randomText());
      // The copies are taken before anything is added, so every way of adding starts from the same
      // content and the same settings.
      TStringList oneByOne = merged;
      TStringList copies = merged;
      TStringList batched = merged;
      TStringList handedOver = merged;
      TStringList added;
      // Odd rounds give a list ordered like the receiver; even rounds give a plain one, in random
      // order and possibly with repeats.
      if (round % 2 == 1) {
        added.SetCaseSensitive(caseSensitive);
        added.SetDuplicates(TDuplicates::dupIgnore);
        added.SetSorted(true);
      }
      for (int n = static_cast<int>(random() % 40); n > 0; --n) added.Add(randomText());
      merged.AddStrings(added);
      // The temporary copy selects the overload that takes over a list, while added itself stays
      // whole for the loop below.
      handedOver.AddStrings(TStringList(added));
      {
        // The batch has a block of its own so that it is destroyed before batched is compared.
        TSortedListBatch batch(batched);
        for (const Text& text : added) {
          oneByOne.Add(text);
          copies.AddCopy(TextView(text));
          batch.Add(text);
        }
      }
      ASSERT_EQ(merged.Strings(), oneByOne.Strings()) << "round " << round;
      ASSERT_EQ(copies.Strings(), oneByOne.Strings()) << "round " << round;
      ASSERT_EQ(batched.Strings(), oneByOne.Strings()) << "round " << round;
      ASSERT_EQ(handedOver.Strings(), oneByOne.Strings()) << "round " << round;
    }
}

// A handed-over list is walked alongside only when it is ordered as the
// receiving one; any other is placed text by text in the receiver's order.
TEST(StringList, HandingOverAListOrderedOtherwiseKeepsTheReceiversOrder) {
  struct Case {
    const char* given;
    bool sorted;
    bool caseSensitive;
    TDuplicates duplicates;
  } cases[] = {
      {"sorted alike", true, false, TDuplicates::dupIgnore},
      {"sorted with case", true, true, TDuplicates::dupIgnore},
      {"sorted with repeats", true, false, TDuplicates::dupAccept},
      {"unsorted", false, false, TDuplicates::dupAccept},
  };
  for (const Case& c : cases) {
    TStringList given;
    given.SetCaseSensitive(c.caseSensitive);
    given.SetDuplicates(c.duplicates);
    given.SetSorted(c.sorted);
    for (const char16_t* text : {u"b", u"B", u"a", u"c", u"a", u"Zed"}) given.Add(text);
    // The receiver's "B" is already there, so the given "b" and "B" are both dropped and its
    // written form survives. "a" enters once even where the given list holds it twice.
    TStringList list = SortedList(TDuplicates::dupIgnore, {u"B", u"d"});
    list.AddStrings(std::move(given));
    EXPECT_EQ(list.Strings(), (std::vector<Text>{u"a", u"B", u"c", u"d", u"Zed"})) << c.given;
  }
}

TEST(StringList, FindAgreesWithTheSortOrder) {
  TStringList list;
  // The duplicate rule acts when a text is added to a sorted list. Here the list is sorted after
  // filling, so all 13 entries stay, whereas the second list, sorted from the start, ends with 12.
  list.SetDuplicates(TDuplicates::dupIgnore);
  const char16_t* texts[] = {u"setup", u"Setup.exe", u"set-up", u"SETUP", u"uninst", u"unins000",
                             u"\u00C9diteur", u"editeur", u"Editor", u"1.0", u"_tmp", u"", u"'quoted'"};
  for (const char16_t* t : texts) list.Add(t);
  list.SetSorted(true);  // sorting afterwards keeps every entry
  EXPECT_EQ(list.Count(), static_cast<int32_t>(std::size(texts)));
  TStringList added;
  added.SetSorted(true);
  added.SetDuplicates(TDuplicates::dupIgnore);
  for (const char16_t* t : texts) added.Add(t);
  EXPECT_EQ(added.Count(), list.Count() - 1);  // "SETUP" is a duplicate of "setup"
  for (int32_t i = 0; i < added.Count(); ++i) {
    EXPECT_EQ(added.IndexOf(added[i]), i);
    if (i > 0) {
      EXPECT_LT(CompareListText(added[i - 1], added[i], false), 0);
    }
  }
  list.SetSorted(false);
  EXPECT_EQ(list.IndexOf(u"setup"), list.IndexOf(u"SETUP"));  // linear look-up, same comparator
}

// Runs of equal entries (dupAccept), texts equal only ignoring case, absent
// texts between and beyond the entries: Find gives the first entry not before
// the text, and says whether it equals it, as a walk from the start does.
TEST(StringList, FindGivesTheFirstOfEqualEntries) {
  // Lengths run from zero to three, so the empty text is among both the entries and the probes,
  // and runs of equal entries are common.
  std::mt19937 random(3);
  const char16_t units[] = {u'a', u'B', u'b', u'-', u'\u00E9', u'\u00C9'};
  const auto randomText = [&] {
    Text text;
    for (int n = static_cast<int>(random() % 4); n > 0; --n) text += units[random() % std::size(units)];
    return text;
  };
  for (const bool caseSensitive : {false, true})
    for (int round = 0; round < 100; ++round) {
      TStringList list;
      list.SetCaseSensitive(caseSensitive);
      list.SetSorted(true);
      list.SetDuplicates(TDuplicates::dupAccept);
      for (int n = static_cast<int>(random() % 40); n > 0; --n) list.Add(randomText());
      for (int probe = 0; probe < 30; ++probe) {
        const Text text = randomText();
        // Counts the entries that sort before the text. In a list of "a", "b", "B" with case
        // ignored, "B" gives 1 and is found there, while a text beyond them all gives 3, the
        // count, and is not found. The bound is tested first because list[3] would lie outside the
        // list.
        int32_t expected = 0;
        while (expected < list.Count() && CompareListText(list[expected], text, caseSensitive) < 0) ++expected;
        const bool expectedFound = expected < list.Count() && CompareListText(list[expected], text, caseSensitive) == 0;
        // Starts at a value that is no valid answer, so a Find that leaves the index untouched is
        // noticed.
        int32_t index = -1;
        ASSERT_EQ(list.Find(text, index), expectedFound) << ::testing::PrintToString(text);
        ASSERT_EQ(index, expected) << ::testing::PrintToString(text);
      }
    }
}

TEST(StringList, CaseSensitiveListKeepsCaseVariants) {
  TStringList list;
  list.SetCaseSensitive(true);
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  for (const char16_t* t : {u"B", u"b", u"a", u"A", u"b"}) list.Add(t);
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"a", u"A", u"b", u"B"}));
  EXPECT_EQ(list.IndexOf(u"B"), 3);
  list.SetCaseSensitive(false);  // re-sorts; existing entries stay
  EXPECT_EQ(list.Count(), 4);
  // Both "a" and "A" are still held, but a new "A" is now equal to either of them and is ignored.
  EXPECT_EQ(list.Add(u"A"), -1);
}

// Placing a text by position could break the order that Find relies on, so a sorted list refuses
// Insert and Set. Out-of-range positions raise a different exception: with two entries, Insert at
// 5 and Delete at 2 both fail, since the last valid position to delete is 1.
TEST(StringList, EditingASortedListIsRefused) {
  TStringList list = SortedList(TDuplicates::dupAccept, {u"a"});
  EXPECT_THROW(list.Insert(0, u"b"), std::logic_error);
  EXPECT_THROW(list.Set(0, u"b"), std::logic_error);
  TStringList plain;
  plain.Add(u"b");
  plain.Insert(0, u"a");
  plain.Set(1, u"c");
  EXPECT_EQ(plain.Strings(), (std::vector<Text>{u"a", u"c"}));
  EXPECT_THROW(plain.Insert(5, u"x"), std::out_of_range);
  EXPECT_THROW(plain.Delete(2), std::out_of_range);
  plain.Delete(0);
  EXPECT_EQ(plain.Strings(), (std::vector<Text>{u"c"}));
}

// A builder keeps what it built from a list while the stamp stays: every edit
// must take a fresh stamp, even one that ends at the same size or the same texts
// another list had, and an edit that changes nothing may keep it.
TEST(StringList, ContentStampChangesWithEveryEditOfContent) {
  struct Case {
    const char* edit;
    void (*apply)(TStringList&);
    bool changes;
  } cases[] = {
      {"add", [](TStringList& l) { l.Add(u"c"); }, true},
      {"add a duplicate that is ignored", [](TStringList& l) { l.Add(u"A"); }, false},
      {"add strings", [](TStringList& l) { l.AddStrings(SortedList(TDuplicates::dupIgnore, {u"x", u"y", u"z", u"w"})); }, true},
      {"add many strings",
       [](TStringList& l) {
         TStringList many;
         // Adds seventy texts of one unit each, from "c" up to U+00A8. None is "a" or "b", and
         // they far outnumber the two entries held.
         for (char16_t c = u'c'; c < u'c' + 70; ++c) many.Add(Text(1, c));
         l.AddStrings(many);
       },
       true},
      {"add only duplicates", [](TStringList& l) { l.AddStrings(SortedList(TDuplicates::dupIgnore, {u"a", u"B"})); }, false},
      {"delete", [](TStringList& l) { l.Delete(0); }, true},
      {"clear", [](TStringList& l) { l.Clear(); }, true},
      {"clear and add back as many", [](TStringList& l) { l.Clear(); l.Add(u"q"); l.Add(u"r"); }, true},
      {"set text", [](TStringList& l) { l.SetText(u"a\r\nz"); }, true},
      {"assign another list", [](TStringList& l) { l = SortedList(TDuplicates::dupIgnore, {u"a", u"c"}); }, true},
      {"assign a copy of itself", [](TStringList& l) { const TStringList copy = l; l = copy; }, false},
      {"take the texts", [](TStringList& l) { (void)l.TakeStrings(); }, true},
      {"assign the same texts in order",
       [](TStringList& l) {
         // These are exactly the texts already held. The stamp is still expected to change, so an
         // equal stamp means equal content, but a new stamp does not prove that the content
         // differs.
         const TextView same[] = {u"a", u"b"};
         l.AssignInOrder(same);
       },
       true},
      {"shrink to fit", [](TStringList& l) { l.ShrinkToFit(); }, false},
  };
  for (const Case& c : cases) {
    // Each case gets a new list, so no edit sees the result of the one before it.
    TStringList list = SortedList(TDuplicates::dupIgnore, {u"a", u"b"});
    const uint64_t before = list.ContentStamp();
    c.apply(list);
    // The cases marked false are checked just as strictly: there the stamp must stay the same, or
    // whatever was built from the list would be built again for nothing.
    EXPECT_EQ(list.ContentStamp() != before, c.changes) << c.edit;
  }
  TStringList plain;
  plain.Add(u"a");
  uint64_t before = plain.ContentStamp();
  plain.Set(0, u"b");
  EXPECT_NE(plain.ContentStamp(), before);
  before = plain.ContentStamp();
  plain.Insert(0, u"c");
  EXPECT_NE(plain.ContentStamp(), before);
  // Moving the texts out leaves an empty list, stamped as one.
  TStringList moved = std::move(plain);
  EXPECT_EQ(plain.ContentStamp(), TStringList().ContentStamp());  // NOLINT(bugprone-use-after-move)
  EXPECT_NE(moved.ContentStamp(), plain.ContentStamp());
}

// The texts held before lend their rooms only: none of them may show through.
TEST(StringList, AssignInOrderHoldsExactlyTheGivenTexts) {
  // Measured against the three texts held before, the cases give none, fewer, as many and more,
  // with longer and shorter texts in the same places. In each case the texts ascend without
  // repeats, as a sorted list needs.
  const std::vector<std::vector<TextView>> cases = {
      {},
      {u"b"},
      {u"a", u"b"},
      {u"a much longer text than any held", u"b", u"c", u"d"},
      {u"A", u"z"},
      {u"0", u"a", u"ab", u"bb", u"bc", u"c", u"d"},
      {u"a", u"bb", u"c", u"d"},
      {u"a", u"b", u"c", u"cc"},
      {u"bb", u"c", u"cc", u"d"}};
  for (const std::vector<TextView>& texts : cases) {
    TStringList list = SortedList(TDuplicates::dupIgnore, {u"a", u"bb", u"c"});
    list.AssignInOrder(texts);
    EXPECT_TRUE(std::ranges::equal(list.Strings(), texts)) << texts.size();
    // The list is still sorted, so this look-up relies on the given order; texts handed over out
    // of order could be held and yet not found.
    for (const TextView text : texts) EXPECT_GE(list.IndexOf(text), 0) << std::u16string(text).size();
  }
}

// A break ends a line and does not merely separate two. So "a\n" is one line, "\r\n" is one empty
// line, and the empty text has none. "\r\n" is a single break, but in "\n\r" each character ends
// an empty line of its own.
TEST(StringList, SetTextSplitsAtEveryLineBreak) {
  struct Case {
    Text text;
    std::vector<Text> lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\n", {u"a"}},
      {u"a\r", {u"a"}},
      {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
      {u"a\r\n\r\nb", {u"a", u"", u"b"}},
      {u"a\n\n", {u"a", u""}},
      {u"\r\n", {u""}},
      {u"\n\r", {u"", u""}},
      {u" a \t", {u" a \t"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(list.Strings(), c.lines) << testing::PrintToString(c.text);
  }
  TStringList list;
  list.SetText(u"x\ny");
  // Every line gets "\r\n", the last one too, whatever break it was read with. Reading the result
  // again gives the same two lines.
  EXPECT_EQ(list.GetText(), u"x\r\ny\r\n");
  list.Clear();
  EXPECT_EQ(list.GetText(), u"");
}

class StringListFiles : public testing::Test {
 protected:
  // The members are already built when this body runs. C:\Data is the one folder added, so saving
  // into any other folder can serve as a failure.
  StringListFiles() { FMachine.fs.AddFolder(u"C:\\Data"); }
  std::string Bytes(const char16_t* path) {
    std::string bytes;
    EXPECT_EQ(FMachine.fs.ReadFileBytes(path, bytes), platform::Status::Ok);
    return bytes;
  }
  TStringList Load(std::string bytes) {
    FMachine.fs.AddFile(u"C:\\Data\\in.txt", std::move(bytes));
    TStringList list;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
    // recorded and the list is returned all the same.
    EXPECT_TRUE(list.LoadFromFile(u"C:\\Data\\in.txt"));
    return list;
  }

  // The order of these two members matters: the scope refers to the machine, so it must be built
  // after it and destroyed before it.
  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(StringListFiles, ReadsUtf8WithOrWithoutBomElseAnsi) {
  // One bad sequence turns the whole file to ANSI: in "\xC9t" the second byte cannot continue a
  // UTF-8 character, so C9 is read as U+00C9 and 80 as the euro sign. The UTF-16 case passes its
  // length of 10, since the zero bytes would otherwise end the string early.
  struct Case {
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      {"a\r\nb\r\n", {u"a", u"b"}},
      {"\xEF\xBB\xBF\xC3\x89t\xC3\xA9\n\xE2\x82\xAC", {u"\u00C9t\u00E9", u"\u20AC"}},
      {"\xC3\x89t\xC3\xA9", {u"\u00C9t\u00E9"}},
      {"\xC9t\xE9\r\x80", {u"\u00C9t\u00E9", u"\u20AC"}},  // not UTF-8: the ANSI code page
      {"\xEF\xBB\xBF\xE9", {u"\u00E9"}},                   // a BOM before ANSI bytes
      {"ok\n\xED\xA0\x80", {u"ok", u"\u00ED\u00A0\u20AC"}},  // encoded surrogate is not UTF-8
      {std::string("\xFF\xFE" "a\0\r\0\n\0\x16\x04", 10), {u"a", u"\u0416"}},
      {"\xEF\xBB\xBF", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.bytes).Strings(), c.lines) << c.bytes;
}

TEST_F(StringListFiles, WritesEachEncodingAndReadsItBack) {
  TStringList list;
  for (const char16_t* t : {u"C:\\Program Files\\\u00C9diteur", u"", u"\u20AC 5"}) list.Add(t);
  ASSERT_TRUE(list.SaveToFile(u"C:\\Data\\utf8.txt"));
  // The literal is split after \x89 because "d" is a hexadecimal digit and would be read as part
  // of the escape. The same holds for the "C" after the BOM below.
  EXPECT_EQ(Bytes(u"C:\\Data\\utf8.txt"), "C:\\Program Files\\\xC3\x89" "diteur\r\n\r\n\xE2\x82\xAC 5\r\n");
  ASSERT_TRUE(list.SaveToFile(u"C:\\Data\\bom.txt", TTextEncoding::Utf8Bom));
  EXPECT_EQ(Bytes(u"C:\\Data\\bom.txt").substr(0, 4), "\xEF\xBB\xBF" "C");
  ASSERT_TRUE(list.SaveToFile(u"C:\\Data\\ansi.txt", TTextEncoding::Ansi));
  EXPECT_EQ(Bytes(u"C:\\Data\\ansi.txt"), "C:\\Program Files\\\xC9" "diteur\r\n\r\n\x80 5\r\n");
  // No encoding is named when reading back. The ANSI file is still recognised, as C9 followed by
  // "d" is not valid UTF-8.
  for (const char16_t* path : {u"C:\\Data\\utf8.txt", u"C:\\Data\\bom.txt", u"C:\\Data\\ansi.txt"}) {
    TStringList back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Strings(), list.Strings()) << testing::PrintToString(Text(path));
  }
}

TEST_F(StringListFiles, ReadingReplacesTheContentAndKeepsSorting) {
  TStringList list = SortedList(TDuplicates::dupIgnore, {u"old"});
  FMachine.fs.AddFile(u"C:\\Data\\names.txt", "zeta\nAlpha\nALPHA\nmid\n");
  ASSERT_TRUE(list.LoadFromFile(u"C:\\Data\\names.txt"));
  // "Alpha" comes before "ALPHA" in the file, so the first form is kept and the second is dropped
  // as its duplicate.
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"Alpha", u"mid", u"zeta"}));
}

// A failed load must leave the old entries in place, so the list may not be cleared until the file
// has been read.
TEST_F(StringListFiles, FailuresAreReportedAndChangeNothing) {
  TStringList list;
  list.Add(u"kept");
  EXPECT_FALSE(list.LoadFromFile(u"C:\\Data\\missing.txt"));
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"kept"}));
  EXPECT_FALSE(list.SaveToFile(u"C:\\NoSuchFolder\\out.txt"));
  FMachine.fs.AddFile(u"C:\\Data\\locked.txt", "x");
  FMachine.fs.DenyAccess(u"C:\\Data\\locked.txt");
  EXPECT_FALSE(list.LoadFromFile(u"C:\\Data\\locked.txt"));
  EXPECT_EQ(list.Strings(), (std::vector<Text>{u"kept"}));
}

}  // namespace

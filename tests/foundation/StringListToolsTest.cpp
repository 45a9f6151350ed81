/*
 * Checks the routines that change a string list in place: dropping repeats, sorting, normalising,
 * and deleting entries by length, text, prefix or containment. The tests fill small lists, run a
 * routine on them and compare what is left, mostly entry by entry. Sorted lists are tried too
 * where order matters, since they must stay searchable after the change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/containers/StringListTools.h"

namespace {

TStringList ListOf(std::initializer_list<const char16_t*> items) {
  TStringList list;
  for (const char16_t* s : items) list.Add(s);
  return list;
}

std::vector<Text> Items(const TStringList& list) { return list.Strings(); }

}  // namespace

// Entries are compared ignoring case: "B" falls to the earlier "b" and "a" to the earlier "A",
// while the survivors stay unsorted.
TEST(StringListTools, RemoveDuplicatesKeepsFirstOccurrencesInOrder) {
  TStringList list = ListOf({u"b", u"A", u"B", u"a"});
  StringList_RemoveDuplicates(list);
  EXPECT_EQ(Items(list), (std::vector<Text>{u"b", u"A"}));
  TStringList one = ListOf({u"x"});
  StringList_RemoveDuplicates(one);
  EXPECT_EQ(one.Count(), 1);
}

TEST(StringListTools, SortUniqueKeepsTheFirstWrittenForm) {
  TStringList list = ListOf({u"b", u"A", u"B", u"a"});
  // A sort that did not keep equal entries in their original order could leave "a" or "B" here.
  StringList_SortUnique(list);
  EXPECT_EQ(Items(list), (std::vector<Text>{u"A", u"b"}));
}

TEST(StringListTools, NormalizeLowerCasesSortsAndDropsShortEntries) {
  TStringList trimmed = ListOf({u" Foo", u"x", u"FOO", u"bar"});
  // "x" is below the minimum of 2 and goes. " Foo" and "FOO" both become "foo" and leave one
  // entry; without trimming, " foo" stays a text of its own and sorts first because of its blank.
  StringList_Normalize(trimmed, 2, true);
  EXPECT_EQ(Items(trimmed), (std::vector<Text>{u"bar", u"foo"}));
  TStringList untrimmed = ListOf({u" Foo", u"x", u"FOO", u"bar"});
  StringList_Normalize(untrimmed, 2, false);
  EXPECT_EQ(Items(untrimmed), (std::vector<Text>{u" foo", u"bar", u"foo"}));
  // The length is measured before trimming.
  TStringList padded = ListOf({u" a ", u"b"});
  // " a " has three units and passes the minimum of 3, although just one is left after trimming.
  StringList_Normalize(padded, 3, true);
  EXPECT_EQ(Items(padded), (std::vector<Text>{u"a"}));
}

TEST(StringListTools, DeleteShorterThan) {
  TStringList list = ListOf({u"abc", u"a", u"ab", u""});
  // The limit itself is long enough: "ab" has two units and stays.
  StringList_DeleteShorterThan(list, 2);
  EXPECT_EQ(Items(list), (std::vector<Text>{u"abc", u"ab"}));
}

TEST(StringListTools, DeleteTextInUnsortedAndSortedLists) {
  TStringList list = ListOf({u"App", u"app", u"Apps", u"aPp"});
  StringList_DeleteText(list, u"APP");
  EXPECT_EQ(Items(list), (std::vector<Text>{u"Apps"}));

  // In the sorted list the equal entries stand side by side, so every one of them must go and not
  // just the one a look-up finds.
  TStringList sorted = ListOf({u"App", u"app", u"Apps"});
  sorted.SetSorted(true);
  StringList_DeleteText(sorted, u"APP");
  EXPECT_EQ(Items(sorted), (std::vector<Text>{u"Apps"}));
  EXPECT_TRUE(sorted.Sorted());

  // Equal first, middle and last code units are not enough.
  TStringList similar = ListOf({u"abxd", u"abcd"});
  StringList_DeleteText(similar, u"abcd");
  EXPECT_EQ(Items(similar), (std::vector<Text>{u"abxd"}));

  TStringList untouched = ListOf({u"a"});
  StringList_DeleteText(untouched, u"");
  EXPECT_EQ(untouched.Count(), 1);
}

TEST(StringListTools, DeleteStartingWith) {
  TStringList list = ListOf({u"c:\\a\\", u"c:\\a\\b\\", u"c:\\ab\\", u"c:\\"});
  // The entry equal to the prefix goes as well. "c:\ab\" stays because the prefix ends with a
  // separator, which meets "b" there.
  StringList_DeleteStartingWith(list, u"C:\\A\\");
  EXPECT_EQ(Items(list), (std::vector<Text>{u"c:\\ab\\", u"c:\\"}));
}

TEST(StringListTools, SortByLengthDescLeavesSortedListsAlone) {
  TStringList list = ListOf({u"b", u"ccc", u"aa"});
  StringList_SortByLengthDesc(list);
  EXPECT_EQ(Items(list), (std::vector<Text>{u"ccc", u"aa", u"b"}));
  TStringList sorted = ListOf({u"b", u"ccc", u"aa"});
  sorted.SetSorted(true);
  // Ordering by length would break the text order that look-up in a sorted list needs, so the call
  // changes nothing.
  StringList_SortByLengthDesc(sorted);
  EXPECT_EQ(Items(sorted), (std::vector<Text>{u"aa", u"b", u"ccc"}));
}

TEST(StringListTools, RemoveContainingOthersKeepsShortestForms) {
  TStringList list = ListOf({u"c:\\a\\b\\", u"c:\\a\\", u"d:\\x\\", u"C:\\A\\"});
  StringList_RemoveContainingOthers(list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_GE(list.IndexOf(u"d:\\x\\"), 0);
  // The two forms contain each other when case is ignored, yet one of them must survive.
  EXPECT_GE(list.IndexOf(u"c:\\a\\"), 0);  // either written form

  TStringList sorted = ListOf({u"zz\\deep\\", u"b\\", u"zz\\", u"a\\b\\"});
  sorted.SetSorted(true);
  StringList_RemoveContainingOthers(sorted);
  EXPECT_TRUE(sorted.Sorted());
  EXPECT_EQ(Items(sorted), (std::vector<Text>{u"b\\", u"zz\\"}));

  // Containment anywhere counts, not only at the start.
  TStringList inner = ListOf({u"xabcx", u"abc", u"q"});
  StringList_RemoveContainingOthers(inner);
  EXPECT_EQ(Items(inner), (std::vector<Text>{u"abc", u"q"}));
}

TEST(StringListTools, RemoveStartingWithOthers) {
  TStringList list = ListOf({u"abc", u"ab", u"b", u"AB"});
  // "abc" starts with "ab", and "AB" equals it. "b" and, below, "xab" stay, because a match
  // further inside does not count. The result comes out in sorted order and not as entered.
  StringList_RemoveStartingWithOthers(list);
  EXPECT_EQ(Items(list), (std::vector<Text>{u"ab", u"b"}));
  TStringList inner = ListOf({u"xab", u"ab"});
  StringList_RemoveStartingWithOthers(inner);
  EXPECT_EQ(Items(inner), (std::vector<Text>{u"ab", u"xab"}));
}

#include <gtest/gtest.h>

#include "foundation/containers/FoldedPrefixSet.h"
#include "foundation/containers/StringList.h"

namespace {

// The answers a sorted case-insensitive string list gives, one look-up per length.
bool ListHasBeginning(const TStringList& list, TextView text) {
  for (size_t length = 1; length <= text.size(); ++length)
    if (list.IndexOf(text.substr(0, length)) >= 0) return true;
  return false;
}

TEST(FoldedPrefixSet, AnswersAsTheSortedListLookedUpPerLength) {
  const Text members[] = {u"Zorbit", u"zorbit pro", u"ÄRGER Tool", u"x-ray", u"it's", u"Ωmega", u"a",
                          u"zorbiQ"};
  const Text queries[] = {u"zorbit",      u"ZORBIT PRO 2", u"zorbi",  u"zorbitz", u"ärger tool.exe", u"xray",
                          u"x-ray viewer", u"its",         u"IT'S ON", u"ωMEGA",   u"b",              u"A",
                          u"",            u"abc",          u"Zor-bit", u"ZORBIQ 3",     u"zorbix"};
  TFoldedPrefixSet set;
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetCaseSensitive(false);
  list.SetSorted(true);
  for (const Text& m : members) {
    set.Add(m);
    list.Add(m);
  }
  set.Add(u"ZORBIT");  // the same member in other case
  set.Add(u"");
  EXPECT_EQ(set.Size(), static_cast<size_t>(list.Count()));
  for (const Text& q : queries) {
    SCOPED_TRACE(TextToUtf8(q));
    EXPECT_EQ(set.Contains(q), list.IndexOf(q) >= 0);
    EXPECT_EQ(set.HasMemberBeginning(q), ListHasBeginning(list, q));
  }
  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_FALSE(set.HasMemberBeginning(u"zorbit pro"));
  set.Add(u"Quill");
  EXPECT_TRUE(set.HasMemberBeginning(u"QUILL pad"));
}

// Beside a list, the set holds what the list holds, also when the list alone was filled or emptied.
TEST(FoldedPrefixSet, BesideAListHoldsWhatTheListHolds) {
  TFoldedPrefixSet set;
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetCaseSensitive(false);
  list.SetSorted(true);
  set.AddAlongWith(list, u"Zorbit");
  set.AddAlongWith(list, u"ZORBIT");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(set.Size(), 1u);
  list.Add(u"Quill Pad");
  set.Follow(list);
  EXPECT_TRUE(set.Contains(u"quill pad"));
  EXPECT_TRUE(set.Contains(u"zorbit"));
  list.Clear();
  set.Follow(list);
  EXPECT_FALSE(set.Contains(u"zorbit"));
  EXPECT_EQ(set.Size(), 0u);
}

// Beside any list, adding leaves the list as adding to the list alone would:
// the set may spare the list's own search only where the list would refuse.
TEST(FoldedPrefixSet, AddingBesideAListLeavesItAsTheListsOwnAdd) {
  struct Kind {
    const char* name;
    bool sorted, caseSensitive;
    TDuplicates duplicates;
  };
  const Kind kinds[] = {{"sorted, ignoring case", true, false, TDuplicates::dupIgnore},
                        {"sorted, case-sensitive", true, true, TDuplicates::dupIgnore},
                        {"sorted, duplicates kept", true, false, TDuplicates::dupAccept},
                        {"unsorted", false, false, TDuplicates::dupIgnore}};
  const Text texts[] = {u"Zorbit", u"quill pad", u"ZORBIT", u"Quill Pad", u"zorbit", u"ärger", u"ÄRGER"};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TStringList alone, beside;
    for (TStringList* list : {&alone, &beside}) {
      list->SetDuplicates(kind.duplicates);
      list->SetCaseSensitive(kind.caseSensitive);
      list->SetSorted(kind.sorted);
    }
    TFoldedPrefixSet set;
    for (const Text& t : texts) {
      alone.Add(t);
      set.AddAlongWith(beside, t);
    }
    EXPECT_EQ(beside.Strings(), alone.Strings());
  }
}

}  // namespace

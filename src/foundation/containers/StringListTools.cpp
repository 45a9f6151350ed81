/*
 * Cleans up string lists in place. Whole-list rewrites gather the texts in a temporary sorted list
 * and pour them back through Add, so the caller's list still applies its own sorting and duplicate
 * settings; other deletions walk the list by index. The pairwise removals first order the list,
 * then compare its entries with each other, at a cost that can grow with the square of its length.
 */
#include "foundation/containers/StringListTools.h"

#include <algorithm>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"

namespace {

// Sorted, case-insensitive and ignoring duplicates.
TStringList WorkList() {
  TStringList work;
  work.SetCaseSensitive(false);
  work.SetDuplicates(TDuplicates::dupIgnore);
  work.SetSorted(true);
  return work;
}

void Refill(TStringList& list, TStringList& from) {
  list.Clear();
  for (Text& s : from.TakeStrings()) list.Add(std::move(s));
}

// Cheap look at three code units (first, middle, last of `text`) before a
// full comparison; `entry` must have at least as many code units as `text`.
bool PassesPreTest(const Text& entry, TextView text) {
  // `text` must not be empty, or n - 1 would wrap; both callers return early then. Five units give
  // m = 2, so units 0, 1 and 4 are compared; one unit is looked at three times.
  const size_t n = text.size();
  const size_t m = std::max<size_t>(n / 2, 1);
  auto same = [](char16_t a, char16_t b) { return GLOB_LowerCaseTable[a] == GLOB_LowerCaseTable[b]; };
  return entry.size() >= n && same(entry[0], text[0]) && same(entry[m - 1], text[m - 1]) &&
         same(entry[n - 1], text[n - 1]);
}

template <typename Doomed>
void DeleteWhere(TStringList& list, Doomed doomed) {
  // After a deletion the next entry slides into place i, so `doomed` sees each entry once, in
  // order.
  for (int32_t i = 0; i < list.Count();) {
    if (doomed(list[i]))
      list.Delete(i);
    else
      ++i;
  }
}

// Deletes every entry j that `covers`(entry i, entry j) says is covered by
// another entry i; with `stopAtShorter` the inner walk ends at the first entry
// shorter than entry i (the list is sorted longest first). Lists of thousands
// of folders take a while, so the window is kept alive.
template <typename Covers>
void RemoveCoveredEntries(TStringList& list, bool stopAtShorter, TextView pumpTag, Covers covers) {
  uint32_t comparisons = 0;
  for (int32_t i = 0; i < list.Count(); ++i) {
    for (int32_t j = 0; j < list.Count();) {
      if (j == i) {
        ++j;
        continue;
      }
      if (stopAtShorter && list[j].size() < list[i].size()) break;
      if (++comparisons % 10 == 0) ProcessMessagesThrottled(pumpTag);
      if (!covers(list[i], list[j])) {
        ++j;
        continue;
      }
      list.Delete(j);
      // Entry i has moved down: with i = 3 and j = 1 it now stands at 2.
      if (j < i) --i;
      if (list.Count() < 2) return;
    }
  }
}

}  // namespace

void StringList_RemoveDuplicates(TStringList& list) {
  if (list.Count() < 2) return;
  TStringList seen = WorkList();
  // Add answers -1 for a text already seen, ignoring case, so the first written form stays and the
  // order is kept.
  DeleteWhere(list, [&](const Text& s) { return seen.Add(s) < 0; });
}

void StringList_SortUnique(TStringList& list) {
  if (list.Count() < 2) return;
  TStringList work = WorkList();
  for (const Text& s : list) work.Add(s);
  Refill(list, work);
}

void StringList_Normalize(TStringList& list, int32_t minLen, bool trimFirst) {
  // No early return for a single entry: it still has to be measured and lower-cased.
  TStringList work = WorkList();
  for (const Text& s : list)
    if (Length(s) >= minLen) work.Add(trimFirst ? FastTrimLowerCase(s) : FastLowerCase(s));
  Refill(list, work);
}

void StringList_DeleteShorterThan(TStringList& list, int32_t minLen) {
  DeleteWhere(list, [minLen](const Text& s) { return Length(s) < minLen; });
}

void StringList_DeleteText(TStringList& list, TextView text) {
  if (list.Empty() || text.empty()) return;
  // A case-sensitive look-up would miss other spellings. Equal entries may repeat under dupAccept,
  // hence the loop until -1.
  if (list.Sorted() && !list.CaseSensitive()) {
    for (int32_t i = list.IndexOf(text); i >= 0; i = list.IndexOf(text)) list.Delete(i);
    return;
  }
  DeleteWhere(list, [text](const Text& s) {
    return s.size() == text.size() && PassesPreTest(s, text) && FastSameText(s, text);
  });
}

void StringList_DeleteStartingWith(TStringList& list, TextView text) {
  if (list.Empty() || text.empty()) return;
  DeleteWhere(list, [text](const Text& s) { return PassesPreTest(s, text) && FastStartsText(text, s); });
}

void StringList_SortByLengthDesc(TStringList& list) {
  if (list.Count() < 2 || list.Sorted()) return;
  std::vector<Text> items = list.Strings();
  std::stable_sort(items.begin(), items.end(), [](const Text& a, const Text& b) { return a.size() > b.size(); });
  list.Clear();
  for (Text& s : items) list.Add(std::move(s));
}

void StringList_RemoveContainingOthers(TStringList& list) {
  if (list.Count() < 2) return;
  const bool wasSorted = list.Sorted();
  // Sorting by length leaves a sorted list alone, yet the early stop below needs longest first. A
  // list that was unsorted stays in that order.
  list.SetSorted(false);
  StringList_SortByLengthDesc(list);
  RemoveCoveredEntries(list, true, u"StringListUtils:761",
                       [](const Text& shorter, const Text& other) { return FastContainsText(shorter, other, 1); });
  if (wasSorted) list.SetSorted(true);
}

void StringList_RemoveStartingWithOthers(TStringList& list) {
  StringList_SortUnique(list);
  if (list.Count() < 2) return;
  // The order is by text here, not by length, so the walk cannot stop at a shorter entry.
  RemoveCoveredEntries(list, false, u"StringListUtils:786",
                       [](const Text& prefix, const Text& other) { return FastStartsText(prefix, other); });
}

TStringList SortedUniqueList() {
  TStringList list;
  // Set while the list is empty, so nothing needs re-sorting.
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetCaseSensitive(false);
  list.SetSorted(true);
  return list;
}

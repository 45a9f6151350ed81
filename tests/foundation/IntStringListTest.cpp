/*
 * Checks a map from text keys to 64-bit integers: key case, counting calls, trimming, ranked
 * output, files and extremes. Tests fill a map through Make or the adders and read it back through
 * its text forms. AsString and AsStringNoCounts give entries in key order, while GetTopLines and
 * the save calls rank by falling value. The entry count is kept apart from the keys, so the two
 * can differ, and ranking and loading from a file handle values as 32-bit although the map stores
 * 64.
 */
#include "foundation/containers/IntStringList.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/fake/FakeMachine.h"

namespace {

TIntStringList Make(std::initializer_list<std::pair<const char16_t*, int64_t>> entries, bool lower = true) {
  TIntStringList map(lower);
  for (const auto& [key, value] : entries) map.Add(key, value);
  return map;
}

std::vector<Text> Lines(const TStringList& list) { return list.Strings(); }

TEST(IntStringList, LowerCaseKeysOnlyWhenAsked) {
  TIntStringList lower(true);
  lower.Add(u"Foo", 5);
  // The second argument is what an absent key returns, so -1 in these tests means "not found".
  EXPECT_EQ(lower.GetValue(u"FOO", -1), 5);
  EXPECT_TRUE(lower.Exists(u"foo"));
  TIntStringList exact(false);
  exact.Add(u"Foo", 5);
  EXPECT_EQ(exact.GetValue(u"foo", -1), -1);
  TIntStringList ascii(true);
  ascii.Add(u"\u00c4", 1);  // only A to Z are lowered
  EXPECT_FALSE(ascii.Exists(u"\u00e4"));
}

TEST(IntStringList, Adders) {
  TIntStringList map(true);
  // IncValue and DecValue change existing keys only: a missing one gives -1 and is not created.
  EXPECT_EQ(map.IncValue(u"missing", 3), -1);
  EXPECT_EQ(map.DecValue(u"missing", 3), -1);
  EXPECT_EQ(map.Count(), 0);
  EXPECT_FALSE(map.Exists(u"missing"));
  // The three calls differ in what a new key stores and returns. AddIncByExists ignores the 7 at
  // first, storing 1 and returning 0, then adds it: 1 + 7 = 8. AddIncIfExists stores and returns
  // 10, then adds just 1, giving 11. AddIncByExistsEx stores the 7 itself but returns 0.
  EXPECT_EQ(map.AddIncByExists(u"new", 7), 0);
  EXPECT_EQ(map.GetValue(u"new", -1), 1);
  EXPECT_EQ(map.AddIncByExists(u"new", 7), 8);
  EXPECT_EQ(map.AddIncIfExists(u"k", 10), 10);
  EXPECT_EQ(map.AddIncIfExists(u"k", 10), 11);
  EXPECT_EQ(map.AddIncByExistsEx(u"m", 7), 0);
  EXPECT_EQ(map.GetValue(u"m", -1), 7);
  EXPECT_EQ(map.Count(), 3);
  map.SetNewValue(u"s", 4);  // adds the key but leaves the count
  EXPECT_EQ(map.GetValue(u"s", -1), 4);
  EXPECT_EQ(map.Count(), 3);
  EXPECT_EQ(map.DecValue(u"s", 1), 3);
  // Four keys are now held against a count of 3, and SelfTest answers false.
  EXPECT_FALSE(map.SelfTest());
}

TEST(IntStringList, TrimUntilSizeRemovesTiesTogether) {
  TIntStringList a = Make({{u"a", 1}, {u"b", 1}, {u"c", 2}, {u"d", 3}});
  // Each round drops every entry that has the smallest value. Here a and b share 1 and go
  // together, which leaves two in a single round; the next map needs two rounds, first for 1 and
  // then for 2.
  a.TrimUntilSize(2);
  EXPECT_EQ(a.AsStringNoCounts(u","), u"c,d,");
  TIntStringList b = Make({{u"a", 1}, {u"b", 2}, {u"c", 3}});
  b.TrimUntilSize(1);
  EXPECT_EQ(b.AsStringNoCounts(u","), u"c,");
  EXPECT_EQ(b.Count(), 1);
  TIntStringList negative = Make({{u"a", -1}, {u"b", -2}});
  negative.TrimUntilSize(0);  // a negative smallest value stops the trim
  EXPECT_EQ(negative.Count(), 2);
  constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
  TIntStringList top = Make({{u"a", kTop}, {u"b", kTop}});
  // Both entries tie, so both go: a trim can end below the size asked for.
  top.TrimUntilSize(1);  // the smallest value is the largest there is
  EXPECT_EQ(top.Count(), 0);
}

TEST(IntStringList, TopLines) {
  const TIntStringList map = Make({{u"a", 5}, {u"b", 0}, {u"c", 9}});
  TStringList result;
  result.Add(u"old");
  // The list is emptied first, so "old" disappears. The last argument is the lowest value
  // admitted: 1 shuts out b with its 0, and 6 in the next call shuts out a as well.
  map.GetTopLines(2, result, true, 1);
  EXPECT_EQ(Lines(result), (std::vector<Text>{u"9 : c", u"5 : a"}));
  map.GetTopLines(2, result, true, 6);
  EXPECT_EQ(Lines(result), (std::vector<Text>{u"9 : c"}));
  map.GetTopLines(3, result, false, 0);
  EXPECT_EQ(Lines(result), (std::vector<Text>{u"c", u"a", u"b"}));
  map.GetTopLines(0, result, true, 1);
  EXPECT_TRUE(result.Empty());
  // Five are asked for with a minimum of 0, yet b with value 0 is left out here, while GetTopLines
  // above lists it.
  EXPECT_EQ(map.GetTopLinesAsList(5, false, 0), u"c,a,");
  EXPECT_EQ(map.GetTopKey(), u"c");
}

TEST(IntStringList, TopLinesReadValuesAs32Bit) {
  TIntStringList map = Make({{u"big", 5'000'000'000}, {u"small", 3}});
  EXPECT_EQ(map.GetValue(u"big", -1), 5'000'000'000);
  TStringList result;
  // 5,000,000,000 does not fit in 32 bits and is ranked as 0, below small with 3. The minimum of
  // -5 is low enough to let that 0 through.
  map.GetTopLines(2, result, true, -5);
  EXPECT_EQ(Lines(result), (std::vector<Text>{u"3 : small", u"0 : big"}));
}

TEST(IntStringList, TopLinesAsListQuotesAndBreaksLongRuns) {
  const TIntStringList map = Make({{u"it's", 3}, {u"bb", 2}, {u"cc", 1}});
  // With true each key is put in single quotes and a quote inside a key is tripled.
  EXPECT_EQ(map.GetTopLinesAsList(3, true, 0), u"'it'''s','bb','cc',");
  // Every item is kept; a line break follows each run longer than the limit.
  EXPECT_EQ(map.GetTopLinesAsList(3, false, 4), u"it's,\r\nbb,cc,\r\n");
  // With the limit of 4 above, "it's," has 5 units and gets a break at once; "bb," has 3 and waits
  // for "cc,", which makes 6. No run reaches 100, so there is no break.
  EXPECT_EQ(map.GetTopLinesAsList(3, false, 100), u"it's,bb,cc,");
}

TEST(IntStringList, SavesAndLoadsValuesAndKeys) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  machine.fs.AddFolder(u"C:\\Temp");
  const TIntStringList map = Make({{u"a", 5}, {u"c", 9}, {u"big", 5'000'000'000}});
  map.SaveToFile(u"C:\\Temp\\values.txt", true);
  std::string bytes;
  ASSERT_EQ(machine.fs.ReadFileBytes(u"C:\\Temp\\values.txt", bytes), platform::Status::Ok);
  // The expected bytes start with the UTF-8 byte order mark. The literal is split after it because
  // the 5 would otherwise be read as another hex digit of \xBF.
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" "5000000000 : big\r\n9 : c\r\n5 : a\r\n");

  TIntStringList loaded(true);
  loaded.LoadFromFileEx(u"C:\\Temp\\values.txt");
  EXPECT_EQ(loaded.AsString(u"=", u";"), u"a=5;big=0;c=9;");  // beyond 32 bits reads as 0

  map.SaveToFile(u"C:\\Temp\\keys.txt", false);
  TIntStringList keys(false);
  // A plain load takes each line as a key and gives them all the value passed in, here 7. Loading
  // a missing file leaves the map empty instead of keeping the earlier keys.
  keys.LoadFromFile(u"C:\\Temp\\keys.txt", 7);
  EXPECT_EQ(keys.AsString(u"=", u";"), u"a=7;big=7;c=7;");
  keys.LoadFromFile(u"C:\\Temp\\missing.txt", 7);
  EXPECT_EQ(keys.Count(), 0);

  // This form writes keys only, without a byte order mark, and throws when it cannot write.
  map.SaveTopValuesToFile(u"C:\\Temp\\top.txt", 2);
  ASSERT_EQ(machine.fs.ReadFileBytes(u"C:\\Temp\\top.txt", bytes), platform::Status::Ok);
  EXPECT_EQ(bytes, "c\r\na\r\n");
  EXPECT_THROW(map.SaveTopValuesToFile(u"C:\\Missing\\top.txt", 2), std::runtime_error);
  map.SaveToFile(u"C:\\Missing\\values.txt", true);  // swallowed
}

TEST(IntStringList, DivisionDeletionAndExtremes) {
  TIntStringList map = Make({{u"a", 5}, {u"b", -5}});
  // Division truncates toward zero, so -5 / 2 becomes -2 and not -3. Dividing by 0 leaves the
  // values as they were.
  map.AllValues_Div(2);
  EXPECT_EQ(map.AsString(u":", u" "), u"a:2 b:-2 ");
  map.AllValues_Div(0);
  EXPECT_EQ(map.GetMaxValue(), 2);
  EXPECT_EQ(map.GetMinValue(), -2);
  EXPECT_EQ(map.GetMinValueKey(), u"b");
  EXPECT_FLOAT_EQ(map.GetAverageValue(), 0.0f);
  map.Add(u"ab", 1);
  // Matches the text anywhere in a key and ignores case, so "A" removes both a and ab.
  map.DeleteMatchingLines(u"A");
  EXPECT_EQ(map.AsStringNoCounts(u","), u"b,");
  map.Delete(u"b");
  // On an empty map both extremes are -1, which a stored value could also be; callers that must
  // tell the two apart need Count.
  EXPECT_EQ(map.GetMaxValue(), -1);
  EXPECT_EQ(map.GetMinValue(), -1);
  EXPECT_EQ(map.GetMaxValueKey(), u"");
  EXPECT_EQ(map.GetAverageValue(), 0.0f);
}

TEST(IntStringList, AsTextForms) {
  TIntStringList map = Make({{u"a", 5}}, false);
  EXPECT_EQ(map.AsString(u" = ", u"; "), u"a = 5; ");
  EXPECT_EQ(map.AsString(u",", u""), u"a,");
  map.Add(u"A", 6);
  TStringList dest;
  map.AsStringList(dest, false, false);  // "A" and "a" are one line ignoring case
  EXPECT_EQ(dest.Count(), 1);
  // The lines are appended to dest: one from the call before plus two now, as "A" and "a" count as
  // different this time, makes 3.
  map.AsStringList(dest, true, true);
  EXPECT_EQ(Lines(dest).back(), u"a : 5");
  EXPECT_EQ(dest.Count(), 3);
}

TEST(IntStringList, AddIntStringsLowersUnderItsOwnSetting) {
  TIntStringList source = Make({{u"Key", 2}}, false);
  TIntStringList target(true);
  // The source kept "Key" with its capital; the target lowers it while adding, so the setting of
  // the receiving map decides.
  target.AddIntStrings(source);
  EXPECT_EQ(target.GetValue(u"key", -1), 2);
  EXPECT_EQ(target.Count(), 1);
  target.Clear();
  EXPECT_EQ(target.Count(), 0);
}

}  // namespace

/*
 * Checks the case-insensitive search functions over UTF-16 text and the pattern lists built for
 * them, mostly by running tables of inputs and expected answers through a loop. Positions count
 * code units from 1, and case is folded one unit at a time. An empty search text or list element
 * finds nothing, although FastSameText calls two empty texts the same. The tests share no state
 * and may run in any order. The reduction test uses FastContainsText as its yardstick, so a
 * failure there can also start in that function.
 */
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using List = std::vector<Text>;

// Returns the entries by value, so the result stays usable when the list passed in is a temporary,
// as it is with the PatternListFrom calls below.
std::vector<Text> Entries(const TStringList& list) { return list.Strings(); }

// Folding unit by unit never changes a length, so texts of unequal length cannot be the same. That
// is why "straße" with 6 units differs from "STRASSE" with 7, although full Unicode case folding
// would equate them.
TEST(FastSameText, ComparesIgnoringCaseWithEqualLengths) {
  struct Case {
    Text a, b;
    bool same;
  } cases[] = {
      {u"", u"", true},
      {u"abc", u"ABC", true},
      {u"abc", u"abd", false},
      {u"abc", u"xbc", false},   // differs only at the front
      {u"abc", u"abcd", false},
      {u"", u"a", false},
      {u"\u0416\u0436", u"\u0436\u0416", true},
      {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true},
      {u"stra\u00DFe", u"STRASSE", false},
      {u"\U0001F600", u"\U0001F600", true},
      {u"\U00010400", u"\U00010428", false},  // case outside the BMP is not folded
      {u"\u0131", u"I", false},                // dotless i is not an i
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastSameText(c.a, c.b), c.same) << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
    // The swapped call requires the answer not to depend on which argument comes first, which
    // matters most for the pairs of unequal length.
    EXPECT_EQ(FastSameText(c.b, c.a), c.same);
  }
}

// Units before pos may differ, but the whole lengths must agree and pos must name a unit that
// exists. In "xxxx.Alpha" against "yyyy.ALPHA", pos 5 starts at the dot and matches, while pos 4
// still takes in the x against the y.
TEST(FastSameTextFrom, ComparesFromPosToTheEnd) {
  EXPECT_TRUE(FastSameTextFrom(u"Appx.Alpha", u"APPX.ALPHA", 6));
  // The texts have 10 units, so 11 lies just past the end. The empty rest there counts as no
  // match, not as a trivially equal one.
  EXPECT_FALSE(FastSameTextFrom(u"Appx.Alpha", u"APPX.ALPHA", 11));
  EXPECT_TRUE(FastSameTextFrom(u"xxxx.Alpha", u"yyyy.ALPHA", 5));
  EXPECT_FALSE(FastSameTextFrom(u"xxxx.Alpha", u"yyyy.ALPHA", 4));
  EXPECT_TRUE(FastSameTextFrom(u"ab", u"xB", 2));
  EXPECT_TRUE(FastSameTextFrom(u"ab", u"aB", 1));
  // A pos below 1 is refused here even for equal texts. FastContainsText and FastPosText differ:
  // they take such a start as 1.
  EXPECT_FALSE(FastSameTextFrom(u"ab", u"aB", 0));
  EXPECT_FALSE(FastSameTextFrom(u"", u"", 1));
  EXPECT_FALSE(FastSameTextFrom(u"", u"", 0));
  // Lengths 3 and 4 must fail at every pos. From 3, for instance, the rests are "c" and "cc", so a
  // comparison that stopped at the shorter text would wrongly succeed.
  for (int32_t pos : {-1, 0, 1, 2, 3, 4}) EXPECT_FALSE(FastSameTextFrom(u"abc", u"abcc", pos)) << pos;
}

// An empty sub is neither a start nor an end, unlike in the usual standard library prefix tests.
// The rows with "ab" put a partly equal stretch at the start of the text, so checking only one
// unit of it would give the wrong answer.
TEST(FastAffixes, StartsAndEndsIgnoringCase) {
  struct Case {
    Text sub, text;
    bool starts, ends;
  } cases[] = {
      {u"", u"abc", false, false},
      {u"", u"", false, false},
      {u"C:\\", u"c:\\windows", true, false},
      {u".EXE", u"setup.exe", false, true},
      {u"abc", u"ABC", true, true},
      {u"abcd", u"abc", false, false},
      {u"x", u"axb", false, false},
      {u"\u0416", u"\u0436\u0436", true, true},
      {u"ab", u"aXab", false, true},   // last unit of the stretch equal, first not
      {u"ab", u"xbab", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.sub) + " in " + testing::PrintToString(c.text));
    EXPECT_EQ(FastStartsText(c.sub, c.text), c.starts);
    EXPECT_EQ(FastEndsText(c.sub, c.text), c.ends);
  }
}

TEST(FastListTests, WalkTheListAndSkipEmptyElements) {
  // The empty element comes first on purpose: it must neither match every text nor stop the walk
  // before the elements behind it.
  const List subs = {u"", u"C:\\Windows\\", u"c:\\program files", u"\\TEMP\\", u".tmp"};
  EXPECT_TRUE(FastSameTextAny(u"C:\\PROGRAM FILES", subs));
  EXPECT_FALSE(FastSameTextAny(u"c:\\program file", subs));
  EXPECT_FALSE(FastSameTextAny(u"", subs));  // the empty element never matches
  EXPECT_TRUE(FastStartsWithAnyText(subs, u"c:\\windows\\system32"));
  EXPECT_FALSE(FastStartsWithAnyText(subs, u"d:\\windows\\system32"));
  EXPECT_FALSE(FastStartsWithAnyText(subs, u""));
  EXPECT_TRUE(FastEndsWithAnyText(subs, u"x\\Temp\\"));
  EXPECT_TRUE(FastEndsWithAnyText(subs, u"a.TMP"));
  // The text has 3 units and ".tmp" has 4, so the element cannot fit, even though its last three
  // units agree.
  EXPECT_FALSE(FastEndsWithAnyText(subs, u"tmp"));
  EXPECT_FALSE(FastEndsWithAnyText({}, u"tmp"));
  // The roles are reversed in this function: an element has to begin with the text. "C:\PROG"
  // therefore matches "c:\program files", while the next line's text is one unit longer than that
  // element and fails.
  EXPECT_TRUE(FastAnyStartsWithText(u"C:\\PROG", subs));
  EXPECT_FALSE(FastAnyStartsWithText(u"C:\\PROGRAM FILES\\", subs));
  EXPECT_FALSE(FastAnyStartsWithText(u"", subs));
}

// TextAt takes the position of an element's first unit, TextEndsAt that of its last. In this text
// "\bin\" covers positions 7 to 11, so 7 answers the first function and 11 the second, and a
// position one lower fails in both.
TEST(FastListTests, TextAtAndTextEndsAt) {
  const List subs = {u"", u"\\BIN\\", u"x"};
  const Text text = u"c:\\app\\bin\\x";
  EXPECT_TRUE(FastAnyTextAt(text, 7, subs));
  EXPECT_FALSE(FastAnyTextAt(text, 6, subs));
  EXPECT_TRUE(FastAnyTextAt(text, 12, subs));  // "x" at the last position
  EXPECT_FALSE(FastAnyTextAt(text, 13, subs));
  EXPECT_FALSE(FastAnyTextAt(text, 0, subs));
  // The text ends at position 10, but a five-unit element placed at 7 would need position 11.
  EXPECT_FALSE(FastAnyTextAt(u"c:\\app\\bin", 7, subs));  // would run past the end
  EXPECT_TRUE(FastAnyTextEndsAt(text, 11, subs));
  EXPECT_FALSE(FastAnyTextEndsAt(text, 10, subs));
  EXPECT_TRUE(FastAnyTextEndsAt(text, 12, subs));
  EXPECT_FALSE(FastAnyTextEndsAt(text, 13, subs));
  EXPECT_FALSE(FastAnyTextEndsAt(text, 0, subs));
  // Five units ending at position 4 would have to start at position 0, before the first unit.
  EXPECT_FALSE(FastAnyTextEndsAt(u"bin\\", 4, subs));  // would start before the text
}

// The arguments are interchangeable: whichever is shorter is looked for in the other.
// FastStartsOrEndsWithOther also accepts it at the end, so "Setup" fits "MySetup", but "set" does
// not because it lies in the middle.
TEST(FastSameOrPrefix, ShorterBeginsLonger) {
  struct Case {
    Text a, b;
    bool prefix, startsOrEnds;
  } cases[] = {
      {u"", u"", false, false},
      {u"", u"x", false, false},
      {u"c:\\a", u"C:\\A\\B", true, true},
      {u"C:\\A\\B", u"c:\\a", true, true},
      {u"abc", u"ABC", true, true},
      {u"abc", u"abd", false, false},
      {u"Setup", u"MySetup", false, true},
      {u"MySetup", u"setup", false, true},
      {u"set", u"MySetup", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " / " + testing::PrintToString(c.b));
    EXPECT_EQ(FastSameOrPrefix(c.a, c.b), c.prefix);
    EXPECT_EQ(FastStartsOrEndsWithOther(c.a, c.b), c.startsOrEnds);
  }
  // These calls place the matching element first and last, and let the text be the shorter side
  // and then the longer one. In the last call, the empty element must not pass as a prefix of
  // everything.
  EXPECT_TRUE(FastSameOrPrefixAny(u"c:\\a", List{u"c:\\a\\b", u"d:\\"}));
  EXPECT_TRUE(FastSameOrPrefixAny(u"c:\\a", List{u"d:\\", u"c:\\a\\b"}));
  EXPECT_TRUE(FastSameOrPrefixAny(u"c:\\a\\b", List{u"d:\\", u"C:\\"}));
  EXPECT_FALSE(FastSameOrPrefixAny(u"c:\\a", List{u"", u"d:\\"}));
}

// Both the wanted unit and the text are folded, so asking for "A" counts the small and the capital
// letters alike: three in "aAbA".
TEST(FastCountChar, CountsFoldedMatches) {
  EXPECT_EQ(FastCountChar(u'\\', u"c:\\a\\b\\"), 3);
  EXPECT_EQ(FastCountChar(u'A', u"aAbA"), 3);
  EXPECT_EQ(FastCountChar(u'\u0436', u"\u0416\u0436x"), 2);
  EXPECT_EQ(FastCountChar(u'x', u""), 0);
}

// A startPos below 1 searches from the beginning. The occurrence must start at or after startPos,
// so "bc" in "abc" is found from 2 but not from 3, where only "c" is left.
TEST(FastContainsText, HonoursStartPos) {
  struct Case {
    Text sub, text;
    int32_t startPos;
    bool contains;
  } cases[] = {
      {u"b", u"ab", 2, true},
      {u"b", u"ab", 3, false},
      {u"b", u"ab", 0, true},
      {u"b", u"ab", -7, true},
      {u"", u"ab", 1, false},
      {u"a", u"", 1, false},
      {u"abc", u"ABC", 1, true},
      {u"abc", u"ABC", 2, false},
      {u"abc", u"ab", 1, false},
      {u"bc", u"abc", 2, true},
      {u"bc", u"abc", 3, false},
      {u"\\", u"a\\b", 1, true},
      {u"-", u"a_b", 1, false},
      {u"UNINSTALL", u"c:\\program files\\app\\uninstall.exe", 1, true},
      {u"\u0436", u"x\u0416", 1, true},
      {u"\u00DF", u"stra\u1E9Ee", 1, false},  // the capital sharp s is a letter of its own
      {Text(1, char16_t(0xDE00)), u"\U0001F600", 1, true},  // a half is found as a code unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(FastContainsText(c.sub, c.text, c.startPos), c.contains)
        << testing::PrintToString(c.sub) << " in " << testing::PrintToString(c.text) << " from " << c.startPos;
  // One matching element is enough, wherever it stands in the list. An empty list, or one whose
  // other elements are all absent, gives false.
  EXPECT_TRUE(FastContainsAnyText(List{u"", u"zz", u"PROGRAM"}, u"c:\\program files"));
  EXPECT_FALSE(FastContainsAnyText(List{u"", u"zz"}, u"c:\\program files"));
  EXPECT_FALSE(FastContainsAnyText(List{}, u"c:\\program files"));
}

// The answer is the start of the occurrence left after passing over skip earlier ones, or 0 if
// there are too few. In "a\b\c" the backslashes stand at 2 and 4, so skip 1 gives 4 and skip 2
// gives 0. Counting resumes behind a whole occurrence: "aa" in "aaaa" is met at 1 and then 3,
// while "aaa" has no second one.
TEST(FastPosText, FindsTheOccurrenceAfterSkip) {
  struct Case {
    Text sub, text;
    int32_t startPos, skip, pos;
  } cases[] = {
      {u"\\", u"a\\b\\c", 1, 1, 4},
      {u"\\", u"a\\b\\c", 1, 2, 0},
      {u"\\", u"a\\b\\c", 1, 0, 2},
      {u"\\", u"a\\b\\c", 3, 0, 4},
      {u"\\", u"a\\b\\c", -3, 0, 2},
      {u"uninstall", u"C:\\Program Files\\App\\UNINSTALL.EXE", 1, 0, 22},
      {u"x", u"", 1, 0, 0},
      {u"", u"x", 1, 0, 0},
      {u"ab", u"AB", 1, 0, 1},
      {u"ab", u"AB", 1, 1, 0},
      {u"ab", u"AB", 2, 0, 0},
      {u"abc", u"ab", 1, 0, 0},
      {u"b", u"aaab", 4, 0, 4},
      {u"b", u"aaab", 5, 0, 0},
      {u"program", u"c:\\Program Files\\x\\PROGRAMS", 1, 0, 4},
      {u"program", u"c:\\Program Files\\x\\PROGRAMS", 5, 0, 20},
      {u"programs", u"c:\\Program Files\\x\\PROGRAMS", 1, 0, 20},
      {u"\u0436\u0416", u"\u0416\u0436 \u0436\u0416", 2, 0, 4},
      // Two or more code units with a skip: occurrences are counted without overlap.
      {u"aa", u"aaaa", 1, 1, 3},
      {u"aa", u"aaaaa", 1, 1, 3},
      {u"aa", u"aaa", 1, 1, 0},
      {u"ab", u"ab ab ab", 1, 2, 7},
      {u"ab", u"ab ab ab", 2, 1, 7},
      {u"ab", u"ab ab ab", 1, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FastPosText(c.sub, c.text, c.startPos, c.skip), c.pos)
        << testing::PrintToString(c.sub) << " in " << testing::PrintToString(c.text) << " from " << c.startPos
        << " skip " << c.skip;
}

// The presence table may jump only over text that cannot hold the pattern.
TEST(FastPosText, PresenceTableJumpsNeverMissAnOccurrence) {
  // Most texts put a near miss before the real occurrence. In "abcdeabcdef" the comparison from 1
  // fails at the sixth unit, and jumping a full pattern length to 7 would miss the match at 6. In
  // "abcdzabcdef" the z occurs nowhere in the pattern, so a jump just past it is allowed and lands
  // exactly on 6.
  struct Case {
    Text sub, text;
    int32_t pos;
  } cases[] = {
      {u"setup.exe", u"setup.ex setup.exe", 10},
      {u"abcdef", u"abcdeabcdef", 6},
      {u"abcdef", u"abcdzabcdef", 6},
      {u"abcdef", u"aabcdef", 2},
      {u"windows", u"c:\\windoze\\windows", 12},
      {u"\u00E9t\u00E9-abc", u"\u00C9T\u00C9-AB\u00C9T\u00C9-ABC", 7},
      {u"\u0436abcdef", u"\u0416abcdez\u0416ABCDEF", 8},  // no table: a unit above 255
  };
  for (const Case& c : cases)
    EXPECT_EQ(FastPosText(c.sub, c.text, 1, 0), c.pos) << testing::PrintToString(c.sub) << " in "
                                                     << testing::PrintToString(c.text);
}

// A miss is -1 here, not the 0 of FastPosText. minPos is the lowest start allowed, and 0 acts like
// 1. In "a.exe.exe" the extension starts at 2 and 6, so minPos 1 gives 6 and minPos 7 gives -1.
// The last start counts even inside a run: "aa" in "aaaa" gives 3.
TEST(FastLastPosText, AnswersTheLastStartOrMinusOne) {
  struct Case {
    Text sub, text;
    int32_t minPos, pos;
  } cases[] = {
      {u".", u"a.", 1, 2},
      {u".exe", u"a.exe", 1, 2},
      {u"x", u"abc", 1, -1},
      {u"x", u"", 1, -1},
      {u"", u"x", 1, -1},
      {u"aa", u"aaaa", 1, 3},
      {u"\\", u"c:\\a\\b", 1, 5},
      {u"\\", u"c:\\a\\b", 5, 5},
      {u"\\", u"c:\\a\\b", 6, -1},
      {u"\\", u"c:\\a\\b", 7, -1},
      {u"\\", u"c:\\a\\b", 0, 5},
      {u".EXE", u"a.exe.exe", 1, 6},
      {u".EXE", u"a.exe.exe", 7, -1},
      {u"abc", u"abc", 1, 1},
      {u"abc", u"abc", 2, -1},
      {u"\u0416", u"\u0436x\u0436", 1, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FastLastPosText(c.sub, c.text, c.minPos), c.pos)
        << testing::PrintToString(c.sub) << " in " << testing::PrintToString(c.text) << " min " << c.minPos;
}

// Only letters next to an occurrence spoil it; digits, underscores, punctuation and the ends of
// the text do not. A spoiled occurrence must not end the search: in "aaa aa" those at 1 and 2 each
// touch another a, and the one at 5 counts.
TEST(FastContainsWord, NeedsNoLetterOnEitherSide) {
  struct Case {
    Text word, text;
    bool contains;
  } cases[] = {
      {u"abc", u"abcd", false},
      {u"abc", u"x abc", true},
      {u"abc", u"xabc", false},
      {u"abc", u"abc1", true},
      {u"abc", u"xabc abc", true},
      {u"abc", u"ABC", true},
      {u"abc", u"ab", false},
      {u"", u"abc", false},
      {u"abc", u"c:\\abc\\x", true},
      {u"abc", u"my_abc-tool", true},
      {u"abc", u"1abc.exe", true},
      {u"abc", u"\u00E9abc", false},       // Latin-1 letter
      {u"abc", u"abc\u0416", false},       // Cyrillic letter
      {u"abc", u"abc\u4E2D", false},       // CJK letter
      {u"abc", u"abc\u0301", true},        // a combining mark is not a letter
      {u"abc", u"\u00B2abc\u00A0", true},  // nor is a number or no-break space
      {u"\u0416\u0436", u"x \u0436\u0416 y", true},
      {u"aa", u"aaa aa", true},
      {u"aa", u"aaa", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FastContainsWord(c.word, c.text), c.contains)
        << testing::PrintToString(c.word) << " in " << testing::PrintToString(c.text);
}

// Each part is trimmed and lower-cased, empty parts and repeats are dropped, and the rest is
// reduced and sorted. "ab|abc" keeps just "ab", because a text containing "abc" contains "ab" too.
// A single part is lower-cased as well, although ReducePatternList leaves a single entry as it is.
TEST(PatternLists, FromPipeText) {
  struct Case {
    Text text;
    std::vector<Text> entries;
  } cases[] = {
      {u"abc|d", {u"abc", u"d"}},
      {u"|abc|def", {u"abc", u"def"}},
      {u" AB | ab ", {u"ab"}},
      {u"ab|abc", {u"ab"}},
      {u"x||", {u"x"}},
      {u"|", {}},
      {u"", {}},
      {u" ABC ", {u"abc"}},
      {u"zeta|Alpha|m", {u"alpha", u"m", u"zeta"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entries(PatternListFromPipeText(c.text)), c.entries) << testing::PrintToString(c.text);
}

TEST(PatternLists, ReduceKeepsOnlyEntriesHoldingNoOther) {
  TStringList list;
  // "xy" goes because it holds "x", and "abc" because it holds "bc". The survivors come back
  // sorted, not in the order they were added.
  for (const char16_t* s : {u"xy", u"bc", u"x", u"abc"}) list.Add(s);
  ReducePatternList(list);
  EXPECT_EQ(Entries(list), (std::vector<Text>{u"bc", u"x"}));

  TStringList one;
  one.Add(u"ABC");
  ReducePatternList(one);
  EXPECT_EQ(Entries(one), (std::vector<Text>{u"ABC"}));  // fewer than two: unchanged

  TStringList chain;  // containment over several steps
  // "ABCD" holds "bcd", which in turn holds "C", so only "c" survives of the three. The empty
  // entry is dropped without displacing others, and "Zz" and "ZZ" fold into one.
  for (const char16_t* s : {u"ABCD", u"bcd", u"C", u"", u"Zz", u"ZZ"}) chain.Add(s);
  ReducePatternList(chain);
  EXPECT_EQ(Entries(chain), (std::vector<Text>{u"c", u"zz"}));

  // Already in order, as a sorted list hands them over: still folded and reduced,
  // and a rise that is only one of case still counts as a duplicate.
  const struct {
    std::vector<Text> in, out;
  } ordered[] = {
      {{u"Alpha", u"beta", u"BETAX", u"gamma"}, {u"alpha", u"beta", u"gamma"}},
      {{u"ab", u"AB", u"cd"}, {u"ab", u"cd"}},
  };
  for (const auto& c : ordered) {
    TStringList sorted;
    for (const Text& s : c.in) sorted.Add(s);
    ReducePatternList(sorted);
    EXPECT_EQ(Entries(sorted), c.out) << testing::PrintToString(c.in);
  }
}

// Few entries and many (tried in pairs, or through a trie), beside the pairwise
// rule: an entry goes when another occurs in it.
TEST(PatternLists, ReduceMatchesPairwiseRuleOnManyEntries) {
  // Few entries draw on just the first four letters, so that short words often contain one
  // another. The full set adds letters beyond ASCII, some of them above 255.
  const char16_t alphabet[] = {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'\u00E4', u'\u00F6', u'\u0436', u'\u0449', u'\u3042'};
  // A fixed seed makes each run produce the same words, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    // The upper half of the state is used because the low bits of such a generator repeat after
    // very short periods.
    return (seed >> 16) % bound;
  };
  auto check = [&](int32_t count) {
    std::vector<Text> words;
    TStringList list;
    for (int32_t i = 0; i < count; ++i) {
      Text word;
      // Words are 2 to 6 units long.
      for (uint32_t n = 2 + next(5); n > 0; --n) word += alphabet[next(count < 20 ? 4 : 12)];
      // The list receives repeated words but the yardstick does not, so the reduction has to
      // remove duplicates by itself to agree.
      if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
      // Every third entry goes in as upper case while the expected words stay lower case, so the
      // results agree only if the reduction folds.
      list.Add(i % 3 == 0 ? FastUpperCase(word) : word);
    }
    std::vector<Text> expected;
    for (const Text& w : words) {
      const bool holdsOther = std::any_of(words.begin(), words.end(), [&](const Text& o) {
        // Since the words are distinct, o != w excludes just the word itself, which would
        // otherwise count as held by itself and empty the expected list.
        return o != w && o.size() <= w.size() && FastContainsText(o, w);
      });
      if (!holdsOther) expected.push_back(w);
    }
    ReducePatternList(list);
    std::vector<Text> reduced = Entries(list);
    // Kept in the order a sorted list would hold them, each once.
    for (size_t k = 1; k < reduced.size(); ++k) EXPECT_LT(CompareListText(reduced[k - 1], reduced[k], false), 0) << count;
    // The list's order has been checked by now. Both sides are sorted by plain code unit order so
    // that the comparison looks at content alone.
    std::sort(reduced.begin(), reduced.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reduced, expected) << count;
    return std::pair{expected.size(), words.size()};
  };
  // The counts run from 5 to 18, all below 20, and so use the four-letter alphabet. The seed
  // carries on between rounds, which gives repeated counts different words.
  for (int32_t round = 0; round < 40; ++round) check(5 + round % 14);
  const auto [kept, words] = check(400);
  // Guards against an empty proof: more than 50 words must survive and more than 50 must be
  // dropped, or agreement with the yardstick would say little.
  EXPECT_GT(kept, 50u);
  EXPECT_LT(kept, words - 50);
}

TEST(PatternLists, FromArrays) {
  // The empty element is discarded first, which leaves a single entry, and that keeps its capital.
  // With two real entries, as in the next line, they are folded and sorted.
  EXPECT_EQ(Entries(PatternListFromArray(List{u"", u"Beta"})), (std::vector<Text>{u"Beta"}));
  EXPECT_EQ(Entries(PatternListFromArray(List{u"Beta", u"", u"alpha"})), (std::vector<Text>{u"alpha", u"beta"}));
  // Reduction works across the arrays: "SETUP.exe" from the second goes because it holds "setup"
  // from the first.
  EXPECT_EQ(Entries(PatternListFromTwoArrays(List{u"setup"}, List{u"SETUP.exe", u"uninst"})),
            (std::vector<Text>{u"setup", u"uninst"}));
  EXPECT_EQ(Entries(PatternListFromThreeArrays(List{u"c"}, List{}, List{u"b", u"abc"})),
            (std::vector<Text>{u"b", u"c"}));
  EXPECT_TRUE(PatternListFromThreeArrays(List{}, List{u""}, List{}).Empty());
}

}  // namespace

/*
 * Checks the routines that shape a text: keeping, replacing or trimming by character class,
 * cutting prefixes and suffixes, changing case, picking words, and telling what a text is made of.
 * They are mostly tried on single inputs whose exact output is given, and many cases sit where two
 * similar routines part ways, such as which characters count as digits or white space. The removal
 * of "32" and "64" is also compared with a plain reference on random texts.
 */
#include <gtest/gtest.h>

#include "foundation/TextCases.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

// The Keep routines drop what is outside their class and so shorten the text, while the Replace
// routines put one fill character for each such unit and keep the length.
TEST(TextShaping, KeepAndReplaceFamiliesFollowTheCharacterClasses) {
  ExpectTextCases(KeepLettersAndDigits,
                  {{u"Foo\u00B2 2.0!", u"Foo\u00B220"}, {u"a\U0001D400b", u"ab"}});  // surrogate halves are neither
  // A superscript two is a number character but not a letter or digit.
  ExpectTextCases(KeepAlphaNumAndPlus, {{u"Foo++ 1.0", u"Foo++10"}, {u"x\u00B2+", u"x+"}});
  EXPECT_EQ(KeepUpperCaseLetters(u"Contoso Data Tool"), u"CDT");
  EXPECT_EQ(KeepLettersAndPlus(u"C++ 11"), u"C++");
  // A blank is kept but a tab is not, so "b" and "c" end up side by side.
  EXPECT_EQ(KeepLettersPlusAndSpaces(u"a+ b\tc1"), u"a+ bc");
  EXPECT_EQ(KeepLetters(u"\u00C9t\u00E9 2024"), u"\u00C9t\u00E9");
  EXPECT_EQ(ReplaceNonLettersPlus(u"a1+b.c", u'_'), u"a_+b_c");
  EXPECT_EQ(ReplaceNonLettersPlusDot(u"a1+b.c", u'_'), u"a_+b.c");
  EXPECT_EQ(ReplaceNonLettersDigitsPlusDot(u"v1.2-b", u' '), u"v1.2 b");
  EXPECT_EQ(ReplaceNonLettersDigitsPlusMinus(u"v1.2-b", u' '), u"v1 2-b");
  // The kept room's earlier, longer content leaves nothing behind.
  Text out = u"left over from before";
  ReplaceNonLettersDigitsPlusMinusInto(u"v1.2-b", u' ', out);
  EXPECT_EQ(out, u"v1 2-b");
}

TEST(TextShaping, TrimFamilyStripsToTheClass) {
  EXPECT_EQ(TrimToAlphaNumPlus(u"--Editor++ (x64)", false), u"Editor++ (x64");
  EXPECT_EQ(TrimToAlphaNumPlus(u"--Editor++ ", false), u"Editor++");
  // A plus counts at the end but not at the start: "Editor++" keeps its pluses, while here the
  // start moves past both and nothing is left.
  EXPECT_EQ(TrimToAlphaNumPlus(u"++", false), u"");
  EXPECT_EQ(TrimToLettersPlus(u"++", true), u"++");
  EXPECT_EQ(TrimToLettersPlus(u"App 2.0", true), u"App");
  EXPECT_EQ(TrimToLettersPlus(u"  App 2.0", false), u"App");
  EXPECT_EQ(TrimToLetters(u"App++ 2", false), u"App");
  EXPECT_EQ(TrimToLetters(u"123", false), u"");
  EXPECT_EQ(TrimToAlphaNum(u"(x64)", false), u"x64");
  EXPECT_EQ(TrimToDigits(u"ver1.2.3b", false), u"1.2.3");
  // With true the start is left alone and just the end is trimmed, so "ver" stays and "b" goes.
  // Dots between the digits are never reached from either end.
  EXPECT_EQ(TrimToDigits(u"ver1.2.3b", true), u"ver1.2.3");
  // Only 0 to 9 count as digits here.
  EXPECT_EQ(TrimToDigits(u"\u0663\u0664", false), u"");
}

TEST(TextShaping, TrimCharsFromEnds) {
  EXPECT_EQ(TrimCharsFromEnds(u" .,App 1.0.", u" .,", false, false), u"App 1.0");
  // The first flag limits trimming to the end, the second to the start. The blank and the dot
  // inside "App 1.0" stay in all three cases, because trimming stops at the first character
  // outside the set.
  EXPECT_EQ(TrimCharsFromEnds(u" .,App 1.0.", u" .,", true, false), u" .,App 1.0");
  EXPECT_EQ(TrimCharsFromEnds(u" .,App 1.0.", u" .,", false, true), u"App 1.0.");
  EXPECT_EQ(TrimCharsFromEnds(u"XappX", u"x", false, false), u"app");
  EXPECT_EQ(TrimCharsFromEnds(u"aaa", u"a", false, false), u"");
  EXPECT_EQ(TrimCharsFromEnds(u"", u"a", false, false), u"");
  EXPECT_EQ(TrimCharsFromEnds(u" a ", u"", false, false), u" a ");
  // Several characters compare folded, also above U+00FF.
  EXPECT_EQ(TrimCharsFromEnds(u"AbcBA", u"ab", false, false), u"c");
  EXPECT_EQ(TrimCharsFromEnds(u"\u0416x\u0436-", u"\u0436-", false, false), u"x");
  EXPECT_EQ(TrimCharsFromEnds(u"\u0416x\u0436-", u"\u0436-", true, false), u"\u0416x");
  // The whole text belongs to the set, so trimming from one end must stop where the other has
  // already cut.
  EXPECT_EQ(TrimCharsFromEnds(u".-.", u".-", false, false), u"");
  // Latin-1 images, some reached from above U+00FF (U+0178 folds onto U+00FF).
  EXPECT_EQ(TrimCharsFromEnds(u"\u00E9\u00FFx\u00C9\u0178", u"\u00E9\u00FF", false, false), u"x");
  EXPECT_EQ(TrimCharsFromEnds(u"|\\x\\|", u" \\/-:*|", false, false), u"x");
}

TEST(TextShaping, TrimCharFromEnds) {
  EXPECT_EQ(TrimCharFromEnds(u"  ;a;b;  ", u';', true), u"a;b");
  // Without the flag the outer blanks are not skipped, and as they are not the given character,
  // nothing is cut at all.
  EXPECT_EQ(TrimCharFromEnds(u"  ;a;b;  ", u';', false), u"  ;a;b;  ");
  EXPECT_EQ(TrimCharFromEnds(u"XaX", u'x', false), u"a");
  // The no-break space and the ideographic space count as white space here, although Trim leaves
  // the no-break space in place.
  EXPECT_EQ(TrimCharFromEnds(u"\u00A0;a\u3000", u';', true), u"a");
}

TEST(TextShaping, RemovePrefixesAndSuffixesRunRepeatedPasses) {
  const Text the[] = {u"the "};
  // The first pass leaves "the app" and the second "app". In the next case cutting "The " leaves a
  // blank in front, which is trimmed as well.
  EXPECT_EQ(RemovePrefixes(u"the the app", the), u"app");
  EXPECT_EQ(RemovePrefix(u"The  App", u"the "), u"App");
  EXPECT_EQ(RemovePrefix(u"the", u"the "), u"the");
  const Text suffixes[] = {u"ltd", u"inc."};
  // After "Ltd" is cut, the blank before it must go too, or the text would not end with "inc." for
  // the next cut.
  EXPECT_EQ(RemoveSuffixes(u"Contoso Inc. Ltd", suffixes), u"Contoso");
  EXPECT_EQ(RemoveSuffix(u"Setup Setup", u"setup"), u"");
  // Nothing cut: the text is not even trimmed.
  EXPECT_EQ(RemoveSuffix(u" App ", u"x"), u" App ");
  // Empty entries are skipped.
  const Text withEmpty[] = {u"", u"x"};
  // An empty suffix fits the end of every text and cuts nothing, so passes repeated for as long as
  // something fits would not end.
  EXPECT_EQ(RemoveSuffixes(u"abx", withEmpty), u"ab");
}

TEST(TextShaping, InsertSpaceBeforeSuffix) {
  const Text bits[] = {u"64", u"32"};
  EXPECT_EQ(InsertSpaceBeforeSuffix(u"Editor64", bits), u"Editor 64");
  // The blank is put in without looking at what stands before the suffix, so a text that already
  // has one gets a second, and a text that is nothing but the suffix gets a leading one.
  EXPECT_EQ(InsertSpaceBeforeSuffix(u"Editor 64", bits), u"Editor  64");
  EXPECT_EQ(InsertSpaceBeforeSuffix(u"64", bits), u" 64");
  EXPECT_EQ(InsertSpaceBeforeSuffix(u"Editor", bits), u"Editor");
  const Text caseless[] = {u"X", u"setup"};
  EXPECT_EQ(InsertSpaceBeforeSuffix(u"AppSETUP", caseless), u"App SETUP");
}

TEST(TextShaping, ReplaceText) {
  EXPECT_EQ(ReplaceTextIgnoreCase(u"aAa", u"a", u"b"), u"bbb");
  // The first two letters become "a" and the third is left over. The new "a" is not joined with it
  // for another match, which would give "a".
  EXPECT_EQ(ReplaceTextIgnoreCase(u"aaa", u"aa", u"a"), u"aa");
  EXPECT_EQ(ReplaceTextIgnoreCase(u"abc", u"", u"x"), u"abc");
  EXPECT_EQ(ReplaceTextIgnoreCase(u"One.Two.one", u"ONE", u"1"), u"1.Two.1");
  // The new text is not searched again.
  EXPECT_EQ(ReplaceTextIgnoreCase(u"ab", u"a", u"aa"), u"aab");
  const Text patterns[] = {u"ab", u"bc"};
  EXPECT_EQ(ReplaceAnyText(u"abbc", patterns, u"b"), u"bb");
  EXPECT_EQ(ReplaceCharsOf(u"a-B_c", u"b_", u' '), u"a-  c");
  EXPECT_EQ(XmlUnescape(u"Fish &amp; Chips"), u"Fish & Chips");
  // "&amp;" is resolved before "&lt;" is looked for, so the "&lt;" that this step produces is
  // resolved in turn.
  EXPECT_EQ(XmlUnescape(u"a &amp;lt; b"), u"a < b");
  EXPECT_EQ(XmlUnescape(u"&QUOT;x&quot; &apos;&gt;"), u"\"x\" '>");
  EXPECT_EQ(XmlUnescape(u"no entities"), u"no entities");
}

TEST(TextShaping, StripBitnessNumbers) {
  // A pair goes when no letter or digit follows it; what stands before it does not matter. In
  // "3264x" the "32" is followed by "6" and the "64" by "x", so both stay.
  ExpectTextCases(StripBitnessNumbers, {
                                           {u"app32 setup", u"app setup"},
                                           {u"tool64.exe", u"tool.exe"},
                                           {u"x64", u"x"},
                                           {u"3264x", u"3264x"},
                                           {u"a32-b64", u"a-b"},
                                           {u"64", u""},
                                           {u"win32api", u"win32api"},
                                       });
}

// The text looked for "32" and "64" a block at a time must answer as the
// walk over every pair does, whatever the length and wherever the pair.
TEST(TextShaping, StripBitnessNumbersAnswersAsThePairWalk) {
  auto plain = [](TextView text) {
    Text r(text);
    auto bitness = [](char16_t a, char16_t b) { return (a == u'3' && b == u'2') || (a == u'6' && b == u'4'); };
    size_t i = 1;
    // i is the second unit of the pair, and r[i + 1] must exist. After a cut i stays where it is,
    // because the units behind have moved up to it. The size is read anew on each turn, as the
    // text shrinks.
    while (i + 1 < r.size()) {
      if (bitness(r[i - 1], r[i]) && !IsLetterOrDigit(r[i + 1]))
        r.erase(i - 1, 2);
      else
        ++i;
    }
    // A pair at the very end has nothing after it and goes in any case, but just once: "3264"
    // becomes "32", which is not looked at again.
    if (r.size() >= 2 && bitness(r[r.size() - 2], r.back())) r.resize(r.size() - 2);
    return r;
  };
  // The four digits of the two pairs make up half of the units, so pairs turn up often, next to
  // each other and at the ends.
  const TextView units = u"3264a-\u0663\u4E2D";
  uint64_t state = 69;
  for (int k = 0; k < 4000; ++k) {
    Text text;
    // A simple generator whose unsigned arithmetic wraps at 64 bits by definition, so the texts
    // are the same on every run. The upper bits are used because the low bits of such a generator
    // repeat after short periods. Lengths run from 0 to 23.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    for (size_t n = (state >> 33) % 24; n > 0; --n) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      text += units[(state >> 33) % units.size()];
    }
    ASSERT_EQ(StripBitnessNumbers(text), plain(text)) << testing::PrintToString(text);
    Text scratch;
    const TextView view = StripBitnessNumbersView(text, scratch);
    ASSERT_EQ(view, plain(text)) << testing::PrintToString(text);
    // A text without the numbers is answered as itself, never copied.
    if (text.find(u"32") == Text::npos && text.find(u"64") == Text::npos) {
      // Equal pointers show that the view looks into the text itself, so it is valid only as long
      // as that text lives unchanged.
      ASSERT_EQ(view.data(), text.data()) << testing::PrintToString(text);
    }
  }
}

TEST(TextShaping, CaseAdjustment) {
  EXPECT_EQ(UpperCaseFirstChar(u"\u00E9cole"), u"\u00C9cole");
  EXPECT_EQ(UpperCaseFirstChar(u""), u"");
  EXPECT_EQ(CapitalizeWords(u"the quick fox"), u"The Quick Fox");
  // A blank at the very start leaves the word after it as it is, while a doubled blank inside, in
  // the next case, does not hold back the second word.
  EXPECT_EQ(CapitalizeWords(u" ab"), u" ab");
  EXPECT_EQ(CapitalizeWords(u"a  b"), u"A  B");
  const Text one[] = {u"Microsoft"};
  EXPECT_EQ(ApplyCaseFromArray(u"microsoft", one), u"Microsoft");
  const Text two[] = {u"MICROSOFT", u"Microsoft"};
  // Both entries match when case is ignored, and the first one in the array decides.
  EXPECT_EQ(ApplyCaseFromArray(u"MicroSoft", two), u"MICROSOFT");
  // An entry written exactly as the text does not qualify.
  const Text same[] = {u"Microsoft", u"MICROSOFT"};
  EXPECT_EQ(ApplyCaseFromArray(u"Microsoft", same), u"MICROSOFT");
  EXPECT_EQ(ApplyCaseFromArray(u"Contoso", one), u"Contoso");
}

TEST(TextShaping, Words) {
  EXPECT_EQ(GetFirstWords(u"  a b c d ", 2), u"a b");
  EXPECT_EQ(GetFirstWords(u"  a b c d ", 9), u"a b c d");
  // A count of zero still gives one word, and a count beyond the number of words, as above, gives
  // them all.
  EXPECT_EQ(GetFirstWords(u"a b", 0), u"a");
  // Each blank ends a word, so the empty stretch between the two blanks is the second word, and
  // the blank left at the end is trimmed.
  EXPECT_EQ(GetFirstWords(u"a  b c", 2), u"a");
  EXPECT_EQ(GetLastWord(u"a b c"), u"c");
  EXPECT_EQ(GetLastWord(u" single "), u"single");
  EXPECT_EQ(GetFirstWord(u"  single "), u"single");
  EXPECT_EQ(GetFirstWord(u" two words"), u"two");
  EXPECT_EQ(GetFirstWord(u""), u"");
  EXPECT_EQ(GetFirstWord(u"a\tb c"), u"a\tb");  // only a blank ends the word
  const Text text = u"  lead rest";
  const TextView first = FirstWordView(text);
  EXPECT_EQ(first, u"lead");
  // The view points into the text behind its two leading blanks, so the text must outlive it.
  EXPECT_EQ(first.data(), text.data() + 2);
}

TEST(TextShaping, WhatATextIsMadeOf) {
  EXPECT_TRUE(IsAllDigits(u"\u0663\u0664"));
  // The superscript two passes as a digit here but fails IsAllLettersOrDigits below, so a text of
  // digits by one routine need not pass the other.
  EXPECT_TRUE(IsAllDigits(u"\u00B2"));
  EXPECT_FALSE(IsAllDigits(u""));
  EXPECT_FALSE(IsAllDigits(u"1.2"));
  EXPECT_TRUE(IsAllLettersOrDigits(u"abc123\u0663"));
  EXPECT_FALSE(IsAllLettersOrDigits(u"x\u00B2"));
  EXPECT_FALSE(IsAllLettersOrDigits(u""));

  // An "x" is accepted at the start but not later, and the flag allows blanks between the digits.
  // An empty text is refused even with the flag.
  EXPECT_TRUE(IsHexString(u"x1F", false));
  EXPECT_TRUE(IsHexString(u"1 F", true));
  EXPECT_FALSE(IsHexString(u"1 F", false));
  EXPECT_FALSE(IsHexString(u"1x", false));
  EXPECT_FALSE(IsHexString(u"", true));
  EXPECT_FALSE(IsHexString(u"0g", false));

  // Braces and hyphens are allowed around and between the hexadecimal digits. Length counts too:
  // 15 units are too few, 45 are still accepted and 46 are not.
  EXPECT_TRUE(LooksLikeHexId(u"{0123456789ABCDEF}"));
  EXPECT_TRUE(LooksLikeHexId(u"01234567-89ab-cdef-0123-456789abcdef"));
  EXPECT_FALSE(LooksLikeHexId(u"0123456789abcdeg"));
  EXPECT_FALSE(LooksLikeHexId(u"0123456789abcde"));    // 15 code units
  EXPECT_FALSE(LooksLikeHexId(u"0123456789 abcdef"));  // white space
  EXPECT_FALSE(LooksLikeHexId(Text(46, u'a')));
  EXPECT_TRUE(LooksLikeHexId(Text(45, u'a')));
}

TEST(TextShaping, TrimRemovesControlCodesAndSpacesOnly) {
  EXPECT_EQ(Trim(u"\t a b \r\n"), u"a b");
  EXPECT_EQ(Trim(u"\u00A0a\u00A0"), u"\u00A0a\u00A0");
  EXPECT_EQ(Trim(u"   "), u"");
}

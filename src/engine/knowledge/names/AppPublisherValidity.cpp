/*
 * Decides whether a text can be a program's publisher. Vouched-for publishers pass at once; the
 * verdict on any other comes through a memo from the core, which has up to three stages: tests of
 * beginnings, endings and fixed places, one pass over the characters, then limits on the totals
 * counted in that pass. Only an Open verdict leads to the next stage, so where several rules fit a
 * name, the earliest wins. The first stage also leaves a trimmed form of the name for the last
 * one.
 */
#include "engine/knowledge/names/AppPublisherValidity.h"

#include "data/CommonAppPublishers.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/names/RuleVerdictMemo.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

bool CP(TextView text) { return CommonAppPublishers_Exists(text); }

const Text kWebStarts[] = {u"http:", u"https:", u"www."};
const Text kWebBadPairs[] = {u"..", u"-.", u"_.", u"_-", u"-_"};
const Text kPublisherPathStarts[] = {u"Intel\\", u"microsoft\\", u"windows\\"};
// The blanks ending "and ", "or " and "by " matter: "by Contoso" is refused, yet "Android" and
// "Oracle" are left alone. CP is not asked, so for names of five characters or more an entry here
// overrules the table of common publishers.
const Text kPublisherRejectedStarts[] = {u"Assigned by", u"copy of ", u"ms-", u"installed ", u"test_", u"debug_",
                                u"v.",          u"ver.",     u"and/or", u"and\\or", u"its affiliate", u"and ",
                                u"or ",         u"x86",      u"x64",  u"amd64",    u"by ",          u"s-1-5-"};
const Text kPublisherBinaryEndings[] = {u"exe", u"dll", u"inf", u"vxd", u"lnk"};
const Text kSystemStarts[] = {u"Microsoft Win", u"MicrosoftWin", u"Windows", u"workgroup\\", u"NET.", u"COM."};
const Text kPublisherTrialStarts[] = {u"test ", u"debug ", u"sample "};
const Text kBitnessEndings[] = {u"bit", u"bits", u"shortcut"};
const Text kPublisherBinaryWordStarts[] = {u"dll ", u"exe ", u"lnk "};
const Text kWordEndings[] = {u" bit", u" bits", u"- shortcut", u"-shortcut", u" version"};
const Text kBitnessTags[] = {u"32x", u"64x", u"x64", u"x32"};
const Text kPackageTags[] = {u"x64_", u"x86_", u"neutral_"};
const Text kDomainEndings[] = {u".org", u".net", u".com", u".io", u".co", u".uk"};
const Text kPublisherScratchStarts[] = {u"temp", u"test", u"debug"};
const Text kPublisherUserEndings[] = {u"user", u"usr"};
const Text kTheStart[] = {u"the "};
const Text kDotComEnding[] = {u".com"};

// A web address as publisher: short, clean, without doubled punctuation.
bool IsCleanWebAddress(TextView N, int32_t L) {
  if (L > 64) return false;
  const char16_t last = CharAt(N, L);
  if (!IsNameLetterOrDigit(last) && last != u'/') return false;
  for (char16_t c : N)
    if (c < u'-' || c == u'~' || c == u'@') return false;
  return !FastContainsAnyText(kWebBadPairs, N);
}

// The rules before the character scan.
TRuleVerdict PublisherShapeRules(TextView N, int32_t L, TextView T, Text& S) {
  if (FastStartsWithAnyText(kWebStarts, N)) return AcceptIf(IsCleanWebAddress(N, L));
  if (FastStartsText(u"4Media", N)) return TRuleVerdict::Accept;

  if (CharAt(N, 3) == u'_' && FastStartsText(u"is", N)) return TRuleVerdict::Reject;
  if (EndsWithDigitsInParentheses(N)) return TRuleVerdict::Reject;
  if (CharAt(N, L - 3) == u'_' && FastEndsText(u"is1", N)) return TRuleVerdict::Reject;
  if (StartsWithDigitSeparatorDigit(N) || IsVersionOrFileStub(N)) return TRuleVerdict::Reject;

  if (FastStartsWithAnyText(kPublisherPathStarts, N)) return TRuleVerdict::Reject;
  if (FastSameText(N, kPortableAppsPlatformName)) return TRuleVerdict::Accept;
  if (FastStartsText(u"Steam", N) || L > 64) return TRuleVerdict::Reject;
  if (FastStartsWithAnyText(kPublisherRejectedStarts, N)) return TRuleVerdict::Reject;
  // The character just before the three-letter ending separates it from the name ("Contoso exe", "Setup.inf").
  if (L > 4 && !IsNameLetterOrDigit(CharAt(N, L - 3)) && FastEndsWithAnyText(kPublisherBinaryEndings, N))
    return TRuleVerdict::Reject;

  // S belongs to the caller and goes on to PublisherCountRules, so changing it here or further
  // down changes those rules too.
  S = TrimToLetters(N, false);
  if (FastStartsWithAnyText(kSystemStarts, S)) return TRuleVerdict::Reject;
  if (FastStartsWithAnyText(kPublisherTrialStarts, S)) return AcceptIf(CP(N));
  if (FastStartsText(u"Microsoft", S)) {
    if (FastSameText(N, u"Microsoft")) return TRuleVerdict::Accept;
    // Twelve characters with a blank in tenth place mean that a separate word follows: "Microsoft
    // Corporation" goes on to the later rules, "MicrosoftTools" does not.
    if (Length(S) < 12 || CharAt(S, 10) != u' ') return TRuleVerdict::Reject;
  }
  if (TreeHolds(GLOB_BuiltinWindowsAppNames, T)) return TRuleVerdict::Reject;
  if (FastEndsWithAnyText(kBitnessEndings, N)) return AcceptIf(CP(N));
  if (FastStartsWithAnyText(kPublisherBinaryWordStarts, S)) return TRuleVerdict::Reject;

  // A final digit that follows no letter needs a known publisher or a blank somewhere from the
  // third to the last but one place: "Acme 7" has its blank in place 5 and goes on, "Acme-77" has
  // none and is refused.
  if (IsNameDigit(CharAt(N, L)) && !IsLetter(CharAt(N, L - 1))) {
    if (CP(N) || CP(S)) return TRuleVerdict::Accept;
    bool spaced = false;
    for (int32_t i = 3; i <= L - 1 && !spaced; ++i) spaced = IsBlank(CharAt(N, i));
    if (!spaced) return TRuleVerdict::Reject;
  }

  const char16_t first = CharAt(N, 1), last = CharAt(N, L);
  if (IsCharOf(first, u" {\"([\\|/?!-_.,;\u00AE\u2122\u00A9=")) return TRuleVerdict::Reject;
  if (CharAt(N, 2) == u'=' || CharAt(N, 3) == u'=') return TRuleVerdict::Reject;
  if (IsCharOf(last, u"}\\|=-_,:\"@#&'")) return TRuleVerdict::Reject;
  if (CharAt(N, L - 1) == u'/') return TRuleVerdict::Reject;
  if (CharAt(N, 2) == u'\\' && (CharAt(N, 3) == u'f' || CharAt(N, 3) == u'F')) return TRuleVerdict::Reject;
  if (L <= 6 && last == u'.') return TRuleVerdict::Reject;

  // Looks up "the example.com" as "example". This must stay below the prefix tests on S: done
  // earlier, it would turn "the Windows Team" into a name starting with "Windows", which they
  // refuse.
  KeepPart(S, WithoutSuffixes(WithoutPrefixes(S, kTheStart), kDotComEnding));
  if (TreeHolds(GLOB_BuiltinRejectNames, S)) return AcceptIf(CP(N));

  Text P = Trim(ReplaceNonLettersPlus(S, u' '));
  if (FastEndsWithAnyText(kWordEndings, P)) return TRuleVerdict::Reject;
  if (FastEndsWithAnyText(kBitnessTags, TrimToAlphaNum(N, false))) return TRuleVerdict::Reject;
  KeepPart(P, TrimmedView(WithoutPrefixes(P, kTheStart)));
  // Three letters, a blank and "license" make 11 characters, so "MIT license" ends here; the next
  // line does the same for a first word of four letters. Only seven characters are compared, so
  // "MIT licensed" is refused too.
  if (Length(P) > 10 && CharAt(P, 4) == u' ' && FastSameText(Copy(P, 5, 7), u"license")) return TRuleVerdict::Reject;
  if (Length(P) > 11 && CharAt(P, 5) == u' ' && FastSameText(Copy(P, 6, 7), u"license")) return TRuleVerdict::Reject;

  if (L > 5 && IsBlank(CharAt(N, 2)) && IsBlank(CharAt(N, 4)) && CharAt(N, 3) != u'&' && !CP(N)) return TRuleVerdict::Reject;
  // One of the last four characters must be a letter: "Acme 2024" got past the blank test above
  // but ends here, while "Acme 7" still has "me".
  bool letterAtEnd = false;
  for (int32_t i = L - 3; i <= L; ++i) letterAtEnd = letterAtEnd || IsLetter(CharAt(N, i));
  if (!letterAtEnd) return TRuleVerdict::Reject;
  if (GLOB_JunkTextMarkers && GLOB_JunkTextMarkers->HasMatch(N)) return TRuleVerdict::Reject;
  return TRuleVerdict::Open;
}

// Totals of one pass over the name, complete only if PublisherScanRules returns Open, since a
// refusal stops the count midway. The field others takes in digits as well as marks.
struct TPubCounts {
  int32_t others = 0, quotes = 0, backslashes = 0, underscores = 0, blanks = 0, digitBlanks = 0;
  int32_t letters = 0, digits = 0, openParens = 0, closeParens = 0, openBrackets = 0, closeBrackets = 0;
  int32_t dots = 0;
  bool cleanPunctuation = true;
};

// Checks each character against its neighbours, with places counted from 1, and stops at the first
// refusal. It never accepts: a name that gets through stays Open and is judged by its totals.
TRuleVerdict PublisherScanRules(TextView N, int32_t L, TPubCounts& n) {
  for (int32_t i = 1; i <= L; ++i) {
    const char16_t c = CharAt(N, i), prev = CharAt(N, i - 1), next = CharAt(N, i + 1);
    if (c == u'\u2026' || c < 0x20) return TRuleVerdict::Reject;
    if (c == u'=' && i > 1 && !IsBlank(prev)) return TRuleVerdict::Reject;
    if (!IsLetter(c) && !IsBlank(c)) {
      ++n.others;
      if (c == u'"') ++n.quotes;
    }
    if (i >= 2) {
      const bool cAlnum = IsNameLetterOrDigit(c), prevAlnum = IsNameLetterOrDigit(prev);
      // A dot after a mark, or two different marks side by side, clear the flag, but a doubled
      // hyphen does not: "a--b.com" stays clean, "a-_b.com" does not. Only the domain rule reads
      // it.
      if ((c == u'.' && !prevAlnum) || (c != prev && !cAlnum && !prevAlnum)) n.cleanPunctuation = false;
    }
    if (c == u'\\') ++n.backslashes;
    if (c == u'_') {
      ++n.underscores;
      if (AnyTextAt(N, i + 1, kPackageTags)) return TRuleVerdict::Reject;
    }
    if (IsBlank(c)) {
      if (++n.blanks == 10) return TRuleVerdict::Reject;
      if (i > 1 && IsBlank(prev)) return TRuleVerdict::Reject;
      if (IsNameDigit(prev)) ++n.digitBlanks;
    }
    if (i < L && c == u'_' && IsBlank(next)) return TRuleVerdict::Reject;
    // A hyphen or underscore may not have a blank before it and none after: "Acme -Tools" is
    // refused, "Acme - Tools" passes this test.
    if (i >= 2 && i <= L - 1 && (c == u'-' || c == u'_') && IsBlank(prev) && !IsBlank(next)) return TRuleVerdict::Reject;
    if (IsCharOf(c, u"$%/\\") && SystemWordFollows(N, i)) return TRuleVerdict::Reject;
    if (IsLetter(c))
      ++n.letters;
    else if (IsNameDigit(c))
      ++n.digits;
    switch (c) {
      case u'(':
        ++n.openParens;
        if (IsNameDigit(prev)) return TRuleVerdict::Reject;
        if (!IsBlank(prev) && (TextAt(N, i + 1, u"ver") || TextAt(N, i + 1, u"build"))) return TRuleVerdict::Reject;
        break;
      case u')': {
        const char16_t prev2 = CharAt(N, i - 2);
        // Neither of the two characters before the closing mark may be a comma or an opening
        // parenthesis, so "(c)" is refused and "(UK)" is not.
        if (i < 3 || prev == u',' || prev2 == u',' || prev == u'(' || prev2 == u'(') return TRuleVerdict::Reject;
        ++n.closeParens;
        break;
      }
      case u'[': ++n.openBrackets; break;
      case u']': ++n.closeBrackets; break;
      case u'.': ++n.dots; break;
      default: break;
    }
  }
  return TRuleVerdict::Open;
}

TRuleVerdict PublisherCountRules(TextView N, int32_t L, TextView S, const TPubCounts& n) {
  const bool oneWord = n.blanks == 0;
  const bool marks = n.openParens + n.closeParens + n.openBrackets + n.closeBrackets > 0;
  // Domains are settled before the limits on single words; otherwise "download.example.org", with
  // 20 characters, would fail the limit of 18 unless it were a known publisher.
  if (oneWord && n.dots > 0 && !marks && FastEndsWithAnyText(kDomainEndings, N)) return AcceptIf(n.cleanPunctuation);
  if (n.blanks >= 2 && FastEndsText(u" Skype", S)) return TRuleVerdict::Reject;
  if (n.digitBlanks >= 3) return TRuleVerdict::Reject;
  if (oneWord) {
    if (CP(N) || CP(S)) return TRuleVerdict::Accept;
    if (L > 18 || n.underscores > 0 || n.backslashes > 0 || FastEndsWithAnyText(kPublisherUserEndings, S)) return TRuleVerdict::Reject;
  }
  if (n.letters < 3) return TRuleVerdict::Reject;
  // Unknown single words above 18 characters are gone by now, so this rule acts at 17 and 18 only:
  // "testinstallations" has 17 and is refused.
  if (L > 16 && oneWord && FastStartsWithAnyText(kPublisherScratchStarts, N)) return TRuleVerdict::Reject;
  if (n.quotes == 1 || n.quotes > 2) return TRuleVerdict::Reject;
  if (n.others >= 8) return TRuleVerdict::Reject;
  if (n.openParens > n.closeParens || n.openBrackets > n.closeBrackets || n.openParens > 3 || n.openBrackets > 3)
    return TRuleVerdict::Reject;
  // Refuses short codes such as "a123bc", which has three letters and three digits; with two
  // digits it would pass.
  if (L <= 8 && oneWord && !marks && n.letters <= 5 && n.digits >= 3) return TRuleVerdict::Reject;
  return TRuleVerdict::Accept;
}

}  // namespace

// Names of three or four characters are answered by the table of common publishers alone, so the
// rules can count on at least five when they index back from the end.
bool IsValidAppPublisherCore(TextView N) {
  const int32_t L = Length(N);
  if (L < 3) return false;
  const Text T = FastTrimLowerCase(N);
  if (L <= 4) return CP(T);

  Text S;
  TRuleVerdict verdict = PublisherShapeRules(N, L, T, S);
  TPubCounts counts;
  if (verdict == TRuleVerdict::Open) verdict = PublisherScanRules(N, L, counts);
  if (verdict == TRuleVerdict::Open) verdict = PublisherCountRules(N, L, S, counts);
  return verdict == TRuleVerdict::Accept;
}

bool IsValidAppPublisher(TextView pub) {
  ProcessMessagesThrottled(u"IsValidAppPublisher");
  if (GLOB_KnownGoodAppPubs && GLOB_KnownGoodAppPubs->Exists(pub)) return true;
  // The rules read the publisher and these built-in tables alone.
  static TRuleVerdictMemo& memo = TRuleVerdictMemo::Registered(u"ValidAppPublisherVerdicts");
  // The known-good set is asked before the memo, so a publisher added later passes even if its
  // refusal is already remembered.
  return memo.Verdict(pub, {GLOB_JunkTextMarkers, GLOB_BuiltinWindowsAppNames, GLOB_BuiltinRejectNames},
                      IsValidAppPublisherCore);
}

void AddKnownGoodAppPub(TextView pub) {
  if (GLOB_KnownGoodAppPubs) GLOB_KnownGoodAppPubs->Add(pub);
}

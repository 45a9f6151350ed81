/*
 * Decides whether a text can pass as a program's name by running it through four groups of rules,
 * each of which settles the matter or leaves it open for the next. The first tests ends and fixed
 * positions and hands on the letter core S and a Microsoft flag, the second tests the layout, the
 * third walks the characters and fills the counts, and the fourth judges words and counts. The
 * first settled verdict wins, so the order of the rules is part of the result. The public check
 * puts a list of known good names and a memo of verdicts in front.
 */
#include "engine/knowledge/names/AppNameValidity.h"

#include "data/CommonApps.h"
#include "data/CommonAppPublishers.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/names/RuleVerdictMemo.h"
#include "engine/knowledge/names/VersionSuffix.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

bool CA(TextView text) { return CommonApps_Exists(text); }
// The way out for real programs that a rule would otherwise catch: the name is listed as it
// stands, or is once its version suffix is gone.
bool CommonAsIsOrWithoutVersion(TextView name) { return CA(name) || CA(StripVersionSuffix(name)); }

const Text kRejectedStarts[] = {
    u"Assigned by", u"copy of ", u"installed ", u"ms-",    u"test_",  u"v.",     u"ver.",
    u"debug_",      u"and/or",   u"and\\or",    u"An application that", u"application that",
    u"its affiliate", u"and ",   u"or ",        u"x86",    u"x64",    u"amd64",  u"AMD_",
    u"by ",         u"s-1-5-"};
const Text kBinaryEndings[] = {u".exe", u".dll", u".inf", u".vxd", u".lnk"};
const Text kPathStarts[] = {u"Intel\\", u"microsoft\\", u"windows\\"};
const Text kPlaceholderNames[] = {u"Window", u"Windows App", u"WindowsApp", u"your organization", u"your company",
                                  u"version"};
const Text kJunkEndings[] = {u"icon", u"asset", u" and", u" or", u"- shortcut", u"-shortcut", u"r.l"};
const Text kTrialStarts[] = {u"test ", u"debug ", u"sample "};
const Text kBlankXEnding[] = {u" x"};
const Text kPluralEnding[] = {u"s"};
const Text kWindowsComponentEndings[] = {u"Edge WebView", u"systemu windows", u"system windows",
                                         u"systemem Windows"};
const Text kPackageTagsAfterUnderscore[] = {u"x64_", u"x86_", u"neutral_", u"~"};
const Text kBinaryWordStarts[] = {u"dll ", u"exe ", u"lnk ", u"shell "};
const Text kBinaryWords[] = {u"dll", u"exe", u"lnk", u"shell", u"windows"};
const Text kScratchStarts[] = {u"temp", u"test", u"debug"};
const Text kUserEndings[] = {u"user", u"usr"};
const Text kAppNameCompanyWords[] = {
    u"inc",         u"ltd",          u"pty",           u"llc",           u"gmbh",         u"S.A",
    u"s.r.o",       u"Pte",          u"corp",          u"corporation",   u"incorporated", u"Tech",
    u"international", u"Entertainment", u"Development Team", u"contributors", u"limited",   u"company",
    u"enterprises", u"Community",    u"project",       u"Technologies",  u"foundation",   u"systems",
    u"team",        u"group"};

// Rules that look only at the ends and fixed positions of the name.
TRuleVerdict ShapeRules(TextView N, int32_t L, bool& isMicrosoft, Text& S) {
  const char16_t first = CharAt(N, 1), last = CharAt(N, L);
  if (IsCharOf(first, u" {\"([\\|/-_.,;?!\u00AE\u2122\u00A9=")) return TRuleVerdict::Reject;
  if (CharAt(N, 2) == u'=' || CharAt(N, 3) == u'=') return TRuleVerdict::Reject;
  if (IsCharOf(last, u"}\\|/=-_.,:\"@#&'")) return TRuleVerdict::Reject;
  if (CharAt(N, 2) == u'\\' && (CharAt(N, 3) == u'f' || CharAt(N, 3) == u'F')) return TRuleVerdict::Reject;

  // Accepted here so that none of the rules below can reach these two.
  if (FastStartsText(u"BurnOn CD&DVD, Version", N) || FastStartsText(u"AMD Software", N)) return TRuleVerdict::Accept;
  // The shape of a GUID without braces: groups of 8, 4 and 4 digits put the dashes at 9, 14 and
  // 19. The full form has 36 characters, so 35 also covers one that lost its last.
  if (L >= 35 && CharAt(N, 9) == u'-' && CharAt(N, 14) == u'-' && CharAt(N, 19) == u'-') return TRuleVerdict::Reject;

  if (L == 14 && FastStartsText(u"XP", N) && !ContainsBlank(N)) return TRuleVerdict::Reject;
  if (CharAt(N, 3) == u'_' && FastStartsText(u"is", N)) return TRuleVerdict::Reject;
  if (EndsWithDigitsInParentheses(N)) return TRuleVerdict::Reject;
  // Inno Setup ends its uninstall keys in "_is1"; the underscore stands at L - 3, just before the
  // three characters tested by the ending.
  if (CharAt(N, L - 3) == u'_' && FastEndsText(u"is1", N)) return TRuleVerdict::Reject;
  if (StartsWithDigitSeparatorDigit(N)) return TRuleVerdict::Reject;
  if (IsVersionOrFileStub(N)) return TRuleVerdict::Reject;
  if (FastStartsWithAnyText(kPathStarts, N)) return TRuleVerdict::Reject;

  // The exact names have to be accepted before the next rule, which rejects every other text that
  // starts with "Steam", such as "Steam App 10".
  if (FastSameText(N, u"Steam") || FastSameText(N, u"Steamworks")) return TRuleVerdict::Accept;
  if (FastStartsText(u"Steam", N) || FastSameText(N, kPortableAppsPlatformName) || L > 100) return TRuleVerdict::Reject;
  if (FastStartsWithAnyText(kRejectedStarts, N)) return TRuleVerdict::Reject;
  // The endings carry their dot, so the character just before the three letters is tested with them.
  if (L > 4 && FastEndsWithAnyText(kBinaryEndings, N)) return TRuleVerdict::Reject;
  if (FastEndsText(u"(Version)", N) || FastEndsText(u"(build)", N)) return TRuleVerdict::Reject;

  // S is the letter part of the name, on which the later groups rely. Each return above this point
  // is a final verdict, so they never see it unfilled, and the length test below guarantees them
  // at least three characters.
  S.assign(WithoutSuffixes(LetterSpan(N), kBlankXEnding));
  if (Length(S) < 3 || FastStartsText(u"workgroup\\", S) || FastStartsText(u"NET.", S) || FastStartsText(u"COM.", S))
    return TRuleVerdict::Reject;
  if (FastStartsText(u"WindowsApp", S) || FastStartsText(u"Windows App", S))
    return AcceptIf(CA(N) || CA(S) || CA(StripVersionSuffix(N)));
  if (FastSameTextAny(S, kPlaceholderNames)) return TRuleVerdict::Reject;

  // The plural s goes first so that one entry serves both forms: "Tool Icons" is tested as "Tool
  // Icon" and caught by "icon".
  const TextView T = WithoutSuffixes(TrimmedView(N), kPluralEnding);
  if (Length(T) < 3 || FastEndsWithAnyText(kJunkEndings, T)) return TRuleVerdict::Reject;
  // Such a start is acceptable only for a listed program, and the answer is final either way.
  if (FastStartsWithAnyText(kTrialStarts, S)) return AcceptIf(CA(N) || CA(S) || CA(StripVersionSuffix(N)));

  if (FastStartsText(u"Microsoft", S)) {
    // Remembered for the character scan, which tolerates double blanks in these names only.
    isMicrosoft = true;
    // "Microsoft" fills positions 1 to 9, so a blank has to stand at 10 with at least two
    // characters behind it. "Microsoft Go" just reaches the required 12, while "MicrosoftEdge"
    // fails for want of the blank.
    if (FastSameText(S, u"Microsoft") || FastStartsText(u"Microsoft Corp", S) || FastStartsText(u"MicrosoftCorp", S) ||
        Length(S) < 12 || CharAt(S, 10) != u' ')
      return TRuleVerdict::Reject;
  }
  if (FastEndsWithAnyText(kWindowsComponentEndings, S)) return TRuleVerdict::Reject;
  return TRuleVerdict::Open;
}

// Company words as the last word, or as the whole one-word name.
bool HasCompanyTail(TextView S) {
  const int32_t P = FastLastPosText(u" ", S);
  // A text of one word is looked up whole.
  if (P <= 0) return TreeHolds(GLOB_CompanySuffixesAndOr, S);
  // Keeping only letters lets "s.r.o" match the entry "sro".
  const Text W = KeepLetters(CopyView(S, P + 1, 255));
  // The full table counts only when at most three characters precede the last blank. With more in
  // front just the short legal forms below do: "Acme Inc" has its blank at 5 and is caught by
  // "inc".
  if (P < 5 && TreeHolds(GLOB_CompanySuffixesAndOr, W)) return true;
  static const Text kTwo[] = {u"SA", u"sl"};
  static const Text kThree[] = {u"inc", u"ltd", u"pty", u"llc", u"sro", u"Pte"};
  static const Text kFour[] = {u"gmbh", u"sarl"};
  switch (Length(W)) {
    case 2: return FastSameTextAny(W, kTwo);
    case 3: return FastSameTextAny(W, kThree);
    case 4: return FastSameTextAny(W, kFour);
    default: return false;
  }
}

TRuleVerdict LayoutRules(TextView N, int32_t L, TextView S) {
  if (HasCompanyTail(S)) return TRuleVerdict::Reject;
  // Catches long unbroken texts that end in a number: "setup_20240" has 11 characters, ends in two
  // digits and holds neither blank nor dash. A separator counts only from position 3 on.
  if (L > 10 && IsNameDigit(CharAt(N, L)) && !IsLetter(CharAt(N, L - 1))) {
    bool spaced = false;
    for (int32_t i = 3; i <= L - 1 && !spaced; ++i) spaced = IsBlank(CharAt(N, i)) || CharAt(N, i) == u'-';
    if (!spaced) return TRuleVerdict::Reject;
  }
  // "Windows" takes seven characters, so the eighth has to be a blank and the name must go on
  // after it.
  if (FastStartsText(u"Windows", S) && (L <= 8 || !IsBlank(CharAt(S, 8)))) return TRuleVerdict::Reject;
  if (CharAt(N, L) == u')' && !FastEndsText(u"(r)", N) && !FastEndsText(u"(tm)", N) &&
      !IsNameLetterOrDigit(CharAt(N, L - 1)))
    return TRuleVerdict::Reject;
  if (L > 6 && IsDoubledText(N, false)) return TRuleVerdict::Reject;
  // Blanks at 2 and 4 are the mark of spaced-out letters, as in "S e t u p"; listed names are
  // spared.
  if (L > 5 && IsBlank(CharAt(N, 2)) && IsBlank(CharAt(N, 4)) && !CommonAsIsOrWithoutVersion(N)) return TRuleVerdict::Reject;
  if (GLOB_JunkTextMarkers && GLOB_JunkTextMarkers->HasMatch(N)) return TRuleVerdict::Reject;
  return TRuleVerdict::Open;
}

// Filled by ScanRules and read by WordRules, which runs only when the scan has left the verdict
// open.
struct TNameCounts {
  int32_t quotes = 0, letters = 0, digits = 0, underscores = 0, blanks = 0, digitBlanks = 0;
  int32_t openParens = 0, closeParens = 0, openBrackets = 0, closeBrackets = 0, dots = 0;
};

// The word that ends just before `i` (after `lastSep`, or from the start when
// there is none) repeated right after `i`.
bool WordRepeatedAfter(TextView N, int32_t i, int32_t lastSep) {
  // The first word needs at least three characters, a later one four. In "Tool Tool" the blank is
  // at 5, and the four characters from 6 equal those from 1. Only the word's own length is
  // compared, so "Tool Toolbox" counts as a repeat too.
  if (lastSep == 0) return i > 3 && FastSameText(CopyView(N, i + 1, i - 1), CopyView(N, 1, i - 1));
  const int32_t len = i - lastSep - 1;
  return i - lastSep > 4 && FastSameText(CopyView(N, i + 1, len), CopyView(N, lastSep + 1, len));
}

// The character scan.
TRuleVerdict ScanRules(TextView N, int32_t L, bool isMicrosoft, TNameCounts& n) {
  // Blanks and dashes are tracked apart, so a stretch between two dashes may itself contain blanks
  // and is compared as one piece.
  int32_t lastBlank = 0, lastDash = 0;
  for (int32_t i = 1; i <= L; ++i) {
    const char16_t c = CharAt(N, i), prev = CharAt(N, i - 1), next = CharAt(N, i + 1);
    if (c == u'\u2026') return TRuleVerdict::Reject;
    if (c == u'=' && i > 1 && !IsBlank(prev)) return TRuleVerdict::Reject;
    if (IsBlank(c)) {
      // A repeated word settles the verdict at once: only a listed name survives it, and the rest
      // of the text is not scanned.
      if (WordRepeatedAfter(N, i, lastBlank)) return AcceptIf(CommonAsIsOrWithoutVersion(N));
      lastBlank = i;
    }
    if (c == u'-' || c == u'_') {
      if (WordRepeatedAfter(N, i, lastDash)) return AcceptIf(CommonAsIsOrWithoutVersion(N));
      lastDash = i;
    }
    if (c < 0x20) return TRuleVerdict::Reject;
    // The third quote ends the whole scan, so the counts cover only the text up to there.
    // WordRules turns down more than two quotes, unless one of its earlier rules has answered
    // already.
    if (c == u'"' && ++n.quotes == 3) break;
    if (IsLetter(c))
      ++n.letters;
    else if (IsNameDigit(c))
      ++n.digits;
    if (c == u'_') {
      ++n.underscores;
      // A Store package's full name carries its architecture between underscores, as in "_x64_".
      if (AnyTextAt(N, i + 1, kPackageTagsAfterUnderscore)) return TRuleVerdict::Reject;
    }
    if (IsBlank(c)) {
      if (++n.blanks == 13) return TRuleVerdict::Reject;
      if (i > 1 && IsBlank(prev) && !isMicrosoft) return TRuleVerdict::Reject;
      // Counts the blanks that directly follow a digit; WordRules rejects a name with three of
      // them.
      if (IsNameDigit(prev)) ++n.digitBlanks;
    }
    if (IsCharOf(c, u"$%/\\") && SystemWordFollows(N, i)) return TRuleVerdict::Reject;
    switch (c) {
      case u'(':
        ++n.openParens;
        if (i > 1 && (prev == u'(' || prev == u')')) return TRuleVerdict::Reject;
        break;
      case u')': {
        const char16_t prev2 = CharAt(N, i - 2);
        if (i < 3 || prev == u',' || prev2 == u',') return TRuleVerdict::Reject;
        // Rejects "()" and brackets around a single character, except for "(r)". "(tm)" is not
        // touched, as its opening bracket stands three places back.
        if ((prev == u'(' || prev2 == u'(') && prev != u'r' && prev != u'R') return TRuleVerdict::Reject;
        ++n.closeParens;
        break;
      }
      case u'[': ++n.openBrackets; break;
      case u']': ++n.closeBrackets; break;
      case u'.':
        if (i > 3 && prev == u'.' && IsNameDigit(CharAt(N, i - 2))) return TRuleVerdict::Reject;
        if (i > 3 && IsCharOf(prev, u"-_()")) return TRuleVerdict::Reject;
        ++n.dots;
        break;
      default: break;
    }
    if (i < L && c == u'_' && IsBlank(next)) return TRuleVerdict::Reject;
    // A dash or underscore with a blank before it but none after reads like a switch, as in "Tool
    // -silent"; "Tool - Lite" passes.
    if (i >= 2 && i <= L - 1 && (c == u'-' || c == u'_') && IsBlank(prev) && !IsBlank(next)) return TRuleVerdict::Reject;
  }
  return TRuleVerdict::Open;
}

// "vers": the rest of that word must be letters; a version word that ends the
// text only passes in a text of several words.
bool VersionWordPasses(TextView N, int32_t L) {
  const int32_t p = FastPosText(u"vers", N);
  if (p <= 0) return true;
  // Starts at the second character after "vers", so the one directly behind it is not tested.
  // "Tool Version 2" reaches a blank and passes, while "Version2" meets a digit and fails.
  for (int32_t i = p + 5; i <= L; ++i) {
    const char16_t c = CharAt(N, i);
    if (IsBlank(c)) return true;
    if (!IsLetter(c)) return false;
  }
  // The word runs to the end of the text: "My Tool Version" has two blanks and passes, "Tool
  // Version" has one and does not.
  return CountBlanks(N) >= 2;
}

TRuleVerdict WordRules(TextView N, int32_t L, TextView S, const TNameCounts& n) {
  // A generic name from the table is accepted only when the list of common programs knows it in
  // one of three forms.
  if (TreeHolds(GLOB_BuiltinRejectNames, S))
    return AcceptIf(CA(N) || CA(TrimToLetters(N, true)) || CA(StripVersionSuffix(N)));
  const Text letters = KeepLetters(N);
  // Finds a listed word that digits or punctuation inside the name would hide. When the letters
  // equal S, the lookup above has already answered.
  if (!FastSameText(letters, S) && TreeHolds(GLOB_BuiltinRejectNames, letters))
    return AcceptIf(CommonAsIsOrWithoutVersion(N));

  if (n.digitBlanks >= 3) return TRuleVerdict::Reject;
  if (n.blanks >= 2 && FastEndsText(u" Skype", N)) return TRuleVerdict::Reject;
  if (!VersionWordPasses(N, L)) return TRuleVerdict::Reject;

  const bool oneWord = !ContainsBlank(N);
  if (oneWord) {
    // A listed single word is accepted before the stricter limits below and skips the remaining
    // tests too. An unlisted one may hold one digit but not two, and no dot or underscore.
    if (CA(S) || CA(N) || CA(StripVersionSuffix(N))) return TRuleVerdict::Accept;
    if (CommonAppPublishers_Exists(S) || L > 16 || n.underscores > 0 || n.dots > 0 || n.digits > 1 ||
        FastEndsWithAnyText(kUserEndings, S))
      return TRuleVerdict::Reject;
  }
  if (n.letters < 3) return TRuleVerdict::Reject;
  // Only unclosed brackets are turned down by the comparison; a surplus closing one passes it.
  if (n.openParens > n.closeParens || n.openBrackets > n.closeBrackets || n.openParens > 3 || n.openBrackets > 3)
    return TRuleVerdict::Reject;
  if (n.quotes == 1 || n.quotes > 2) return TRuleVerdict::Reject;
  if (L > 10 && oneWord && FastStartsWithAnyText(kScratchStarts, N)) return TRuleVerdict::Reject;
  // Three of the five words have to occur anywhere in S: "exe dll shell" holds three and is
  // rejected, "shell tool" holds one and goes on.
  if (FastStartsWithAnyText(kBinaryWordStarts, S)) {
    int32_t found = 0;
    for (const Text& w : kBinaryWords)
      if (FastContainsText(w, S)) ++found;
    if (found >= 3) return TRuleVerdict::Reject;
  }
  // The match needs no word boundary: "Teamwork Hub" starts with "team" and therefore passes only
  // if S is a listed program.
  if (FastEndsWithAnyText(kAppNameCompanyWords, S) || FastStartsWithAnyText(kAppNameCompanyWords, S))
    return AcceptIf(CA(S));
  return TRuleVerdict::Accept;
}

}  // namespace

bool IsValidAppNameCore(TextView N) {
  const int32_t L = Length(N);
  if (L < 3) return false;
  // Texts of three or four characters pass only when listed. Beyond this point L is at least 5, so
  // the positions 1 to 3 and L - 3 that ShapeRules reads lie inside the name.
  if (L <= 4) return CA(N);

  bool isMicrosoft = false;
  Text S;
  TRuleVerdict verdict = ShapeRules(N, L, isMicrosoft, S);
  if (verdict == TRuleVerdict::Open) verdict = LayoutRules(N, L, S);
  // Stays at zero unless the scan runs, and nothing reads it before then.
  TNameCounts counts;
  if (verdict == TRuleVerdict::Open) verdict = ScanRules(N, L, isMicrosoft, counts);
  if (verdict == TRuleVerdict::Open) verdict = WordRules(N, L, S, counts);
  return verdict == TRuleVerdict::Accept;
}

namespace {

// The rules read the name and these built-in tables alone.
bool MemoisedCoreVerdict(TextView name) {
  static TRuleVerdictMemo& memo = TRuleVerdictMemo::Registered(u"ValidAppNameVerdicts");
  // A rule that comes to read another global table needs that table added here, since this list
  // names what a verdict depends on besides the name.
  return memo.Verdict(name, {GLOB_JunkTextMarkers, GLOB_CompanySuffixesAndOr, GLOB_BuiltinRejectNames},
                      IsValidAppNameCore);
}

}  // namespace

bool IsValidAppName(TextView name) {
  // Runs before any table is consulted, so no lookup is under way while messages are handled. The
  // name is only a view, and its text has to outlast that handling.
  ProcessMessagesThrottled(u"IsValidAppName");
  // Asked ahead of the memo and not recorded in it, so a name added later is valid at once even if
  // a rejection is remembered.
  if (GLOB_KnownGoodAppNames && GLOB_KnownGoodAppNames->Exists(name)) return true;
  return MemoisedCoreVerdict(name);
}

void AddKnownGoodAppName(TextView name) {
  // A name given before the list exists is dropped, not kept for later.
  if (GLOB_KnownGoodAppNames) GLOB_KnownGoodAppNames->Add(name);
}

#include "engine/knowledge/names/InvalidSearchElem.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/knowledge/names/BadTermPrefixes.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentText.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "foundation/containers/StampedRecentAnswers.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FoldedAffixSet.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int32_t kShortestCore = 4;
constexpr int32_t kLongestTerm = 250;
constexpr int32_t kLongestCoreSource = 255;
constexpr int32_t kShortPluralLimit = 7;
constexpr int32_t kShortestResourcesTerm = 9;
constexpr TextView kResources = u".resources";

constexpr TUnitSet<1> kCloseParen({u')'});
constexpr TUnitSet<1> kBlank({u' '});
constexpr TUnitSet<2> kBraces({u'{', u'}'});
constexpr TUnitSet<2> kDotAndBlank({u'.', u' '});

bool Within(int32_t len, int32_t lo, int32_t hi) { return len >= lo && len <= hi; }
bool IsDigitNdAt(TextView text, int32_t pos) { return IsDigitNd(CharAt(text, pos)); }
// The first `count` units of `text`, trimmed, as a view into it.
TextView Head(TextView text, int32_t count) {
  return count < 1 ? TextView() : TrimmedView(text.substr(0, static_cast<size_t>(count)));
}
bool IsLetterOrDigitAt(TextView text, int32_t pos) { return IsLetterOrDigit(CharAt(text, pos)); }
bool IsCommonNameOrPublisher(TextView text, bool withRetries) {
  return IsCommonAppName(text, withRetries, withRetries) || IsCommonAppPublisher(text);
}

const Text kBadEnglishTails[] = {u"en-us", u"en us", u"enus"};
const Text kBitnessTails[] = {u"bit x", u"bitx"};
const Text kAppDescriptionTails[] = {u"applicationcompany", u"friendlyappname"};
const Text kWiaPrefixes[] = {u"wia_{", u"wia."};
const Text kDocumentPrefixes[] = {u"Langpack-", u"readme", u"license", u"Resource"};
const Text kStorePrefixes[] = {u"{d57bb050", u"d57bb050-3255", u"$windows.", u"windows.",
                               u"data.app",  u"apps.app",      u"appmetadata", u"$appmeta"};
const Text kPackagePartPrefixes[] = {u"neutral_", u"split.", u"scale-", u"activesync"};
const Text kMediaPrefixes[] = {u"audio/", u"video/"};
const Text kUwpPrefixes[] = {u"Cmp.UWP.", u"UWP."};
const Text kSearchWindowsTools[] = {u"\\openwith.exe", u"\\wusa.exe", u"\\fontview.exe", u"\\regedit.exe"};
const Text kMediaClassPrefixes[] = {u"AUDIO", u"VIDEO"};
const Text kSystemNames[] = {u"microsoft", u"windows", u"onedrive", u"internet explorer"};
const Text kSearchPathStarts[] = {u"software\\", u"users\\", u"program file"};
const Text kSteamNames[] = {u"Steam", u"SteamWorks", u"SteamPowered"};
// Asked of nearly every term the rules judge: a text is compared only with
// the entries whose edge folds like its own.
const TFoldedAffixSet kBadEnglishTailSet(kBadEnglishTails, true);
const TFoldedAffixSet kBitnessTailSet(kBitnessTails, true);
const TFoldedAffixSet kAppDescriptionTailSet(kAppDescriptionTails, true);
const TFoldedAffixSet kWiaPrefixSet(kWiaPrefixes, false);
const TFoldedAffixSet kDocumentPrefixSet(kDocumentPrefixes, false);
const TFoldedAffixSet kStorePrefixSet(kStorePrefixes, false);
const TFoldedAffixSet kPackagePartPrefixSet(kPackagePartPrefixes, false);
const TFoldedAffixSet kMediaPrefixSet(kMediaPrefixes, false);
const TFoldedAffixSet kUwpPrefixSet(kUwpPrefixes, false);
const TFoldedAffixSet kSystemNameStartSet(kSystemNames, false);
const TFoldedAffixSet kSearchPathStartSet(kSearchPathStarts, false);

// Folders, resource and store names, packaging junk: the fixed shapes of
// terms that never name a program.
bool HasJunkShape(TextView e, int32_t len) {
  const char16_t last = CharAt(e, len);
  const char16_t beforeLast = CharAt(e, len - 1);
  if (len < 32 && FastEndsText(u"folder", e)) return true;
  if (len >= 7 && FastStartsText(u"cloudstore", e)) return true;
  if (last == u'(' || last == u'[' || beforeLast == u'(' || beforeLast == u']') return true;
  if ((CharAt(e, len - 3) == u'(' && last != u')') || (CharAt(e, len - 3) == u'[' && last != u']')) return true;
  if (CharAt(e, 1) == u'x' && CharAt(e, 2) == u'\\') return true;
  if (last == u'u' && kBadEnglishTailSet.Matches(e) && UnitScan::Next(kCloseParen, e) == TextView::npos) return true;
  if (kBitnessTailSet.Matches(e)) return true;
  if (len >= 7 && kAppDescriptionTailSet.Matches(e)) return true;
  if (Within(len, 7, 63) && kWiaPrefixSet.Matches(e)) return true;
  if (IsDigitNdAt(e, 1) && FastStartsText(u"global.", TrimToLetters(e, false))) return true;
  if (Within(len, 7, 63) &&
      ((FastStartsText(u"Square", e) && FastEndsText(u"logo", e)) ||
       (IsDigitNdAt(e, len) && IsDigitNdAt(e, len - 1) && FastStartsText(u"Main", e)) ||
       kDocumentPrefixSet.Matches(e))) {
    return true;
  }
  if (FastStartsText(u"c: ", e)) return true;
  if (Within(len, 7, 127) && kStorePrefixSet.Matches(e)) return true;
  return Within(len, 8, 63) && FastEndsText(u"empty_empty", e);
}

bool HasToolOrIdShape(TextView e, int32_t len) {
  if (Within(len, 5, 15) && FastStartsText(u"lc_", e)) return true;
  if (Within(len, 8, 31) && kPackagePartPrefixSet.Matches(e)) return true;
  if (Within(len, 5, 7) && IsDigitNdAt(e, 1) && CharAt(e, 2) == u'.') return true;
  if (Within(len, 8, 15) && FastStartsText(u"ms", e) && FastEndsText(u"tmp", e)) return true;
  if (Within(len, 5, 9) && FastStartsText(u"wct", e)) return true;
  if (Within(len, 6, 15) && FastStartsText(u"ms", e) && FastEndsText(u"exe", e)) return true;
  if (len <= 9 && FastStartsText(u"cmd", e)) return true;

  if (FastEndsText(u"'", e) || FastEndsText(u"'s", e)) return true;
  if (len == 13 && FastStartsText(u"readme_", e)) return true;
  if (Within(len, 7, 11) && kMediaPrefixSet.Matches(e)) return true;
  if (Within(len, 10, 14) && FastEndsText(u"Provider", e)) return true;
  if (FastEndsText(u"-ms", e)) return true;
  if (Within(len, 6, 65) && (IsDigitNdAt(e, 1) || IsDigitNdAt(e, 2)) && IsAllLettersOrDigits(e)) return true;
  if (len <= 7 && FastStartsText(u"MS", e)) return true;
  if (Within(len, 7, 31) && kUwpPrefixSet.Matches(e)) return true;
  if (len <= 31 && FastEndsText(u".UWP", e)) return true;
  if (len <= 9 && FastEndsText(u"^app", e)) return true;
  return Within(len, 7, 127) && FastStartsText(u"gm_", e) && FastEndsText(u"root", e);
}

bool HasDeviceOrLanguageShape(TextView e, int32_t len) {
  if (Within(len, 21, 254) && CharAt(e, 9) == u'-' && CharAt(e, 14) == u'-') {
    if (FastEndsText(u"&REV_C9", e)) return true;
    if (len > 32 && CharAt(e, 19) == u'-' && CharAt(e, 24) == u'-') return true;
    if (len <= 29 && CharAt(e, 19) == u'-') return true;
    if (FastEndsText(u"_cw5n1h2txyewy", e)) return true;
    if (FastEndsText(u".exe", e) && FastEndsWithAnyText(kSearchWindowsTools, e)) return true;
  }
  if (len == 5 && !IsLetterOrDigitAt(e, 3)) return true;
  if (len == 10 && !IsLetterOrDigitAt(e, 3) && !IsLetterOrDigitAt(e, 8)) return true;
  if (len == 7 && FastEndsText(u"-latn", e)) return true;
  if (FastStartsText(u"ms-", e)) return true;
  if (len > 8 && CharAt(e, 6) == u'_' && CharAt(e, 7) == u'_' && FastStartsWithAnyText(kMediaClassPrefixes, e)) {
    return true;
  }
  if (Within(len, 6, 31) && FastEndsText(u".lproj", e)) return true;
  if (len >= 7 && CharAt(e, 4) == u' ' && FastStartsText(u"and ", e)) return true;
  const auto braces = UnitScan::FirstOfEach(kBraces, e);
  return (braces[0] == TextView::npos) != (braces[1] == TextView::npos);
}

TFoldedPrefixSet* FoundNonMSNames() {
  if (!GLOB_AllFoundAppNamesNonMS || !GLOB_FoundNonMSNamesSet) return nullptr;
  GLOB_FoundNonMSNamesSet->Follow(*GLOB_AllFoundAppNamesNonMS);
  return GLOB_FoundNonMSNamesSet;
}

bool IsFoundNonMSName(TextView text) {
  const TFoldedPrefixSet* names = FoundNonMSNames();
  return names && names->Contains(text);
}

bool StartsWithFoundNonMSName(TextView text) {
  const TFoldedPrefixSet* names = FoundNonMSNames();
  return names && names->HasMemberBeginning(text);
}

bool InDynBadSearchElems(TextView text) { return GLOB_DynBadSearchElems && GLOB_DynBadSearchElems->Exists(text); }

// IsInvalidDataElem of the folded term, which the name rules ask. The last
// rule asks it of the term itself: the same question when the term is in
// lower case already, answered alike while the common-name memo it reads
// holds the same answers.
struct TFoldedTermDataVerdict {
  bool asked = false;
  bool invalid = false;
  bool ofTheTerm = false;
  // The term differs from the folded one but has its length: whether in ASCII
  // case alone is asked only when the answer is wanted.
  bool ofTheTermMaybeButCase = false;
  uint64_t nameMemoChangesBefore = 0;
  uint64_t nameMemoChanges = 0;
};

uint64_t CommonAppNameMemoChanges() { return GLOB_CommonAppNameCache ? GLOB_CommonAppNameCache->Changes() : 0; }

// Whether `term` is ASCII whose every letter but 'X' and 'V' may be in either
// case: the data rules then answer for it as for its lower-case image, when
// it differs from that image in case alone ('X' of a size, 'V' of a version
// are told apart by case).
bool FoldsLikeItsImage(TextView term) {
  for (const char16_t c : term)
    if (c >= 0x80 || c == u'X' || c == u'V') return false;
  return true;
}

bool IsInvalidDataElemOfTerm(TextView s, const TFoldedTermDataVerdict& folded) {
  if (folded.asked && folded.ofTheTerm && folded.nameMemoChanges == CommonAppNameMemoChanges()) return folded.invalid;
  // A term in another case asks the memo for the same heads in another case,
  // which it answers alike: only when the folded term's question changed
  // nothing in it and nothing has changed it since is that question's answer
  // the term's, and asking again changes nothing either.
  if (folded.asked && folded.ofTheTermMaybeButCase && folded.nameMemoChangesBefore == folded.nameMemoChanges &&
      folded.nameMemoChanges == CommonAppNameMemoChanges() && FoldsLikeItsImage(s))
    return folded.invalid;
  return IsInvalidDataElem(s);
}

// A verdict of the name rules over the cleaned term S: 1 valid, 0 invalid, -1 undecided.
int32_t JudgeByNames(TextView s, TFoldedTermDataVerdict& dataVerdict) {
  const TFoldedKey folded(s);
  const TextView n = folded.View();
  if ((GLOB_BuiltinGivenNames && GLOB_BuiltinGivenNames->Exists(n)) || InDynBadSearchElems(n)) return 0;
  const size_t blank = UnitScan::Next(kBlank, n);
  if (blank != TextView::npos) {
    const TextView a = TrimmedView(n.substr(0, blank));
    const TextView b = TrimmedView(n.substr(blank + 1));
    if (InDynBadSearchElems(b) || InDynBadSearchElems(a)) return 0;
    if (IsCommonNameOrPublisher(b, true) || IsCommonNameOrPublisher(a, true)) return 1;
  }
  const uint64_t memoChangesBefore = CommonAppNameMemoChanges();
  const bool invalid = IsInvalidDataElem(n);
  const bool ofTheTerm = SameCodeUnits(n, s);
  dataVerdict = {true,
                 invalid,
                 ofTheTerm,
                 !ofTheTerm && n.size() == s.size(),
                 memoChangesBefore,
                 CommonAppNameMemoChanges()};
  if (!dataVerdict.invalid && IsFoundNonMSName(n)) return 1;
  const TextView letters = TrimToClassView(n, true, true, IsLetter);
  if (Length(letters) < Length(s) && !IsInvalidDataElem(letters) && IsFoundNonMSName(letters)) return 1;
  return -1;
}

bool IsSharedDataBelowRoot(TextView s) {
  const Text file = Text(u"c:\\").append(s);
  if (IsValidFilePath(file, false, false) && IsCommonSharedDataPath(file)) return true;
  const Text key = Text(u"hkey_local_machine\\").append(s);
  return IsValidRegistryPath(key, 2, false) && IsCommonSharedDataPath(key);
}

// The heads of one term refused as well-known names. The same head asked again
// while the common-name memo holds the same answers is answered alike and
// changes nothing, so it is not asked again: a leading word often is the head
// cut at the blank.
// Kept for one judgement on the user-interface thread, like the memo it reads.
class TRefusedHeads {
 public:
  bool IsCommon(TextView head) {
    const uint64_t memoChanges = CommonAppNameMemoChanges();
    for (size_t k = 0; k < FCount; ++k)
      if (FHeads[k].memoChanges == memoChanges && FHeads[k].head == head) return false;
    if (IsCommonNameOrPublisher(head, false)) return true;
    if (FCount < FHeads.size()) FHeads[FCount++] = {head, CommonAppNameMemoChanges()};
    return false;
  }

 private:
  struct TRefused {
    TextView head;
    uint64_t memoChanges;  // the memo's count right after the head was asked
  };
  std::array<TRefused, 4> FHeads;  // the first FCount are set
  size_t FCount = 0;
};

// Valid when a head of S cut at a dot, a blank, a capital or a non-letter is a well-known name.
bool HasCommonHead(TextView s) {
  // 1-based, 0 when absent; units without case, which a plain search finds as a folding one would.
  const auto dotAndBlank = UnitScan::FirstOfEach(kDotAndBlank, s);
  const auto pos = [](size_t at) { return at == TextView::npos ? 0 : static_cast<int32_t>(at) + 1; };
  const int32_t d = pos(dotAndBlank[0]);
  const int32_t e = pos(dotAndBlank[1]);
  const TextView w = GetLeadingWord(s);
  const int32_t wl = Length(w);
  const int32_t f = FirstNonLetterPos(s);
  TRefusedHeads refused;
  if (d > 2 && refused.IsCommon(Head(s, d - 1))) return true;
  if (e > 2 && e != d && refused.IsCommon(Head(s, e - 1))) return true;
  if (wl > 2 && wl != d && wl != e && refused.IsCommon(w)) return true;
  return f > 2 && f != wl && f != d && f != e && refused.IsCommon(Head(s, f - 1));
}

// 1 valid, 0 invalid, -1 undecided: the name before an extension of three or four characters.
int32_t JudgeByExtension(TextView s) {
  const int32_t len = Length(s);
  for (const int32_t back : {3, 4}) {
    if (CharAt(s, len - back) != u'.') continue;
    const TextView head = Head(s, len - back - 1);
    if (IsCommonAppName(head, false, false)) return 1;
    if (IsInvalidDataElem(head)) return 0;
  }
  return -1;
}

bool JudgeCleanedTerm(TextView s) {
  if (Length(s) <= 4) return !IsCommonAppName(s, false, false);
  if (GLOB_BadTermPrefixes->Matches(s)) return true;
  if (IsValidItemPath(s, false, false)) return IsCommonSharedDataPath(s);
  TFoldedTermDataVerdict dataVerdict;
  const int32_t byNames = JudgeByNames(s, dataVerdict);
  if (byNames >= 0) return byNames == 0;
  if (kSearchPathStartSet.Matches(s) && IsSharedDataBelowRoot(s)) return true;
  if (kSystemNameStartSet.Matches(s)) return true;
  if (IsCommonNameOrPublisher(s, true) || HasCommonHead(s) || StartsWithFoundNonMSName(s)) return false;
  const int32_t byExtension = JudgeByExtension(s);
  if (byExtension >= 0) return byExtension == 0;
  if (IsInvalidDataElemOfTerm(s, dataVerdict)) return true;
  if (s.back() != u's') return false;
  const TextView singular = TrimmedCharsFromEnds(s, u" sS", true, false);
  return !(IsCommonAppName(singular, false, false) || !IsInvalidDataElem(singular));
}

// The stretch of a term its core is cut from: its first letter, or digit that
// may begin a common name, to its last letter; empty when none is long enough.
TextView CoreStretch(TextView elem) {
  const int32_t len = Length(elem);
  if (len < 3 || len >= kLongestCoreSource + 1) return TextView();
  int32_t start = 0;
  for (int32_t i = 1; i <= len - 3 && start == 0; ++i) {
    const char16_t c = CharAt(elem, i);
    if (IsLetter(c) || (IsDigitNd(c) && CommonAppPrefixAt(elem, i))) start = i;
  }
  if (start == 0) return TextView();
  int32_t end = len;
  while (end > 0 && !IsLetter(CharAt(elem, end))) --end;
  if (end < start + kShortestCore - 1) return TextView();
  return elem.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(end - start + 1));
}

bool HoldsFourLettersOrCommonStart(TextView lowered) {
  const int32_t len = Length(lowered);
  for (int32_t i = 1; i <= len - 3; ++i) {
    const bool fourLetters = IsLetter(CharAt(lowered, i)) && IsLetter(CharAt(lowered, i + 1)) &&
                             IsLetter(CharAt(lowered, i + 2)) && IsLetter(CharAt(lowered, i + 3));
    if (fourLetters || CommonAppPrefixAt(lowered, i)) return true;
  }
  return false;
}

// A term's core, lower-cased inline when short: asked of nearly every term a
// scan judges, so it is worked out afresh rather than looked up.
// A plain value: safe across threads. Not copied, so that its view stays its own.
class TSearchElemCore {
 public:
  explicit TSearchElemCore(TextView elem) : FLowered(CoreStretch(elem)) {
    if (HoldsFourLettersOrCommonStart(FLowered.View())) FView = FLowered.View();
  }
  TSearchElemCore(const TSearchElemCore&) = delete;
  TSearchElemCore& operator=(const TSearchElemCore&) = delete;

  TextView View() const { return FView; }

 private:
  TLowerKey FLowered;
  TextView FView;
};

}  // namespace

Text GetSearchElemCore(TextView elem) { return Text(TSearchElemCore(elem).View()); }

bool IsInvalidSearchElem_Rules(TextView elem) {
  InitBuiltinStringTrees();
  CreateBadTermPrefixes();
  const int32_t len = Length(elem);
  if (len == 3 || len == 4) return !IsCommonAppName(elem, false, false);
  if (len < 3 || len > kLongestTerm) return true;
  if (FastStartsText(u"Steam", elem)) return !FastSameTextAny(elem, kSteamNames);
  if (HasJunkShape(elem, len) || HasToolOrIdShape(elem, len) || HasDeviceOrLanguageShape(elem, len)) return true;

  Text expanded;
  TextView s = StripToFirstWordCharView(elem, true, expanded);
  while (!s.empty() && !IsLetter(s.back()) && s.back() != u'+') s.remove_suffix(1);
  if (s.empty()) return true;
  return JudgeCleanedTerm(s);
}

namespace {

bool OpensWithFourAsciiLetters(TextView text) {
  if (text.size() < 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    const char16_t caseless = text[k] | u' ';
    if (caseless < u'a' || caseless > u'z') return false;
  }
  return true;
}

// The answer for `elem` whose lower-case `core` the memo holds no answer for;
// `probe` is what the memo's look-up of the core learnt.
bool JudgeNewCore(TextView elem, TextView core, const TFastRingBuffer::TProbe& probe) {
  if (GLOB_BadTermPrefixes->Matches(core) || GLOB_BuiltinBadSearchElems->Exists(core)) return true;
  const int32_t len = Length(elem);
  bool invalid = IsInvalidSearchElem_Rules(elem);
  if (!invalid && len < kShortPluralLimit && FastEndsText(u"s", elem)) {
    invalid = IsInvalidSearchElem_Rules(Head(elem, len - 1));
  }
  if (!invalid && len >= kShortestResourcesTerm && FastEndsText(kResources, elem)) {
    invalid = IsInvalidSearchElem_Rules(Head(elem, len - Length(kResources)));
  }
  GLOB_InvalidSearchElemCache->AddFolded(core, invalid, probe);  // the core is lower case already
  return invalid;
}

bool JudgeAsked(TextView elem) {
  // Refused by the prefix search, the core or the built-in bad elements, which
  // read built-in lists only: no answer to keep. A refused core is never kept,
  // so a kept one needs no second look.
  if (elem.empty() || GLOB_BadTermPrefixes->Matches(elem)) return true;
  const TextView stretch = CoreStretch(elem);
  bool invalid = false;
  TFastRingBuffer::TProbe probe;
  // A stretch opening with four letters is a core as it stands but for case,
  // which the memo ignores: it is lower-cased only for a new answer.
  if (OpensWithFourAsciiLetters(stretch)) {
    if (GLOB_InvalidSearchElemCache->Exists(stretch, invalid, probe)) return invalid;
    const TLowerKey core(stretch);
    return JudgeNewCore(elem, core.View(), probe);
  }
  const TLowerKey lowered(stretch);
  if (!HoldsFourLettersOrCommonStart(lowered.View())) return true;
  if (GLOB_InvalidSearchElemCache->Exists(lowered.View(), invalid, probe)) return invalid;
  return JudgeNewCore(elem, lowered.View(), probe);
}

// The answers to recent questions, one slot each by the text's length and
// ends. An answer reads the fixed tables and the memo alone, so it stands
// while the memo holds the same answers: callers ask about one text many times
// between two new cores. User-interface thread only, like the memo it follows.
class TRecentQuestions {
 public:
  bool Answer(TextView elem) {
    const TFastRingBuffer* memo = GLOB_InvalidSearchElemCache;
    if (memo != FMemo) {
      FAnswers.Clear();
      FMemo = memo;
    }
    bool invalid = false;
    if (FAnswers.Find(elem, memo->Changes(), invalid)) return invalid;
    invalid = JudgeAsked(elem);
    FAnswers.Keep(elem, memo->Changes(), invalid);
    return invalid;
  }

 private:
  TStampedRecentAnswers<256, 48> FAnswers;
  const TFastRingBuffer* FMemo = nullptr;
};

}  // namespace

bool IsInvalidSearchElem(TextView elem) {
  InitBuiltinStringTrees();
  CreateBadTermPrefixes();
  static TRecentQuestions recent;
  return recent.Answer(elem);
}

void AddFoundNonMSName(TextView name) {
  if (GLOB_FoundNonMSNamesSet) GLOB_FoundNonMSNamesSet->AddAlongWith(*GLOB_AllFoundAppNamesNonMS, name);
  else GLOB_AllFoundAppNamesNonMS->Add(Text(name));
}

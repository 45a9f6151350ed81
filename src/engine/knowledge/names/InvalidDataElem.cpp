/*
 * Judges whether a name is too generic to stand for a program, with true meaning refused. Cheap
 * tests of length and fixed positions run first, and only names that pass them reach the core
 * rules. There a well-known head can settle the answer early, in either direction; otherwise the
 * name is tried as a file or system name, against the word sets, as a size or version, and at last
 * with its punctuation stripped and split in two. The order matters, since an earlier rule hides
 * the later ones. Positions given to CharAt count from 1.
 */
#include "engine/knowledge/names/InvalidDataElem.h"

#include <algorithm>

#include "data/GenericPathElements.h"
#include "data/GenericWords.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FoldedAffixSet.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedUnitSet.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int32_t kShortestPlainName = 3;
constexpr int32_t kLongestCommonShortName = 5;
constexpr int32_t kGuidMin = 33;
constexpr int32_t kGuidMax = 47;
constexpr int32_t kHexIdLength = 40;
constexpr int32_t kLongestHexName = 63;
constexpr int32_t kShortestUserSid = 21;
// A position counted from 1, so a head has at least three units before its separator.
constexpr int32_t kShortestHeadPos = 4;

// In the order their heads are judged; none has case.
constexpr TUnitSet<4> kHeadSeparators({u' ', u'.', u'-', u'_'});
constexpr TUnitSet<1> kBackslash({u'\\'});
constexpr TUnitSet<1> kWordBreak({u' '});
const Text kPrefixes[] = {u"x64",     u"x86",      u"x509",   u"c:\\windows\\",     u"windows",
                          u"microsoft", u"system", u"clsid",  u"folder",            u"wbem",
                          u"unins0",  u"install\\install", u"install\\setup", u"installer\\setup", u"setup\\setup"};
const Text kSuffixes[] = {
    u"copy",     u"jpg",     u"jpeg",        u"png",          u"svn",       u"svn-base",    u"class",
    u"broker",   u"handler", u"file",        u"document",     u"shell",     u"shellex",     u"target",
    u"clsid",    u"progid",  u"appid",       u"file",         u"document",  u"updater",     u"update",
    u"setup",    u"install", u"support",     u"editor",       u"maintenance", u"client",    u"server",
    u"additions", u"sdk",    u"arm",         u"redistributables", u"winapp", u"winappdeploy", u"wptx",
    u"other languages", u"en-us", u"en us",  u"device driver", u"driver",   u"external package", u"package",
    u"x64",      u"x32"};
const Text kRegistryWords[] = {u"Software", u"Microsoft", u"Windows", u"Visual", u"video",
                               u"audio",    u"download",  u"document", u"auto",  u"CurrentVersion"};
const Text kRegistryTails[] = {u"run", u"runonce", u"apppaths", u"uninstall"};
// Asked about nearly every term a scan meets: each text is compared only with
// the words whose edge folds like its own.
const TFoldedAffixSet kPrefixSet(kPrefixes, false);
// The flag picks the edge compared: true for endings, false for beginnings. Each set is built from
// an array above it, and objects here are initialised in the order they are declared, so an array
// must stay above its set.
const TFoldedAffixSet kSuffixSet(kSuffixes, true);
const TFoldedAffixSet kRegistryWordStarts(kRegistryWords, false);
const TFoldedAffixSet kRegistryWordEnds(kRegistryWords, true);
const TFoldedAffixSet kRegistryTailSet(kRegistryTails, true);

// Trimmed off nearly every term a scan judges: built once.
const TFoldedUnitSet kTermPunctuationSet(kTermPunctuation);
const TFoldedUnitSet kTermTailPunctuationSet(kTermTailPunctuation);

bool IsDigitAt(TextView text, int32_t pos) { return IsDigitNd(CharAt(text, pos)); }

bool IsInvalidByShape(TextView elem, int32_t len) {
  if (len < kShortestPlainName || CharAt(elem, 1) == u':') return true;
  if ((len == 3 && CharAt(elem, 2) == u'.') || (len == 4 && CharAt(elem, 3) == u'.')) return true;
  if (len >= 5 && len <= 7 && IsDigitAt(elem, 1) && CharAt(elem, 2) == u'.') return true;
  // Catches language codes such as "en-us": five units, a letter at each end and no letter in the
  // middle.
  if (len == 5 && IsLetter(CharAt(elem, 1)) && IsLetter(CharAt(elem, 5)) && !IsLetter(CharAt(elem, 3))) return true;
  if ((len == 7 || len == 8) && FastEndsText(u"file", elem)) return true;
  if (len >= kGuidMin && len <= kGuidMax) {
    // A bare GUID has 36 units with dashes at 9, 14 and 19. Braces make it 38 and move each dash
    // one place on, so the braced form is tested apart, by its braces and a digit among the first
    // three units inside.
    if (CharAt(elem, 9) == u'-' && CharAt(elem, 14) == u'-' && CharAt(elem, 19) == u'-') return true;
    if (CharAt(elem, 1) == u'{' && elem.back() == u'}' &&
        (IsDigitAt(elem, 2) || IsDigitAt(elem, 3) || IsDigitAt(elem, 4))) {
      return true;
    }
  }
  if (FastStartsText(u"Microsoft", elem)) return true;
  // Without the built-in list this rule refuses nothing.
  return GLOB_BuiltinGenericDataElems && GLOB_BuiltinGenericDataElems->Exists(elem);
}

// A head before a separator decides when it names Microsoft or a well-known program.
bool JudgeHead(TextView elem, bool& invalid) {
  // Goes by the order of the separator set, not by place in the name: the head before the first
  // blank is judged ahead of one before an earlier dot. `invalid` is set only when the result is
  // true.
  for (const size_t at : UnitScan::FirstOfEach(kHeadSeparators, elem)) {
    if (at == TextView::npos || static_cast<int32_t>(at) + 1 < kShortestHeadPos) continue;
    const TextView head = TrimToClassView(elem.substr(0, at), false, true, IsLetter);
    if (FastStartsText(u"microsoft", head)) {
      invalid = true;
      return true;
    }
    if (IsCommonAppName(head, false, false) || IsCommonAppPublisher(head)) {
      invalid = false;
      return true;
    }
  }
  return false;
}

bool IsFileOrSystemName(TextView elem, int32_t len) {
  const char16_t fourthFromEnd = CharAt(elem, len - 3);
  // A blank counts like the dot here. Names ending in "exe" or holding a backslash are left to the
  // later rules.
  if (len > 4 && (fourthFromEnd == u'.' || fourthFromEnd == u' ') && !FastEndsText(u"exe", elem) &&
      UnitScan::Next(kBackslash, elem) == TextView::npos) {
    return true;  // a file name with a three-letter extension
  }
  if (len < kLongestHexName + 1 && IsLetterOrDigit(CharAt(elem, 1)) && IsLetterOrDigit(CharAt(elem, 2)) &&
      IsLetterOrDigit(CharAt(elem, 3)) && IsHexString(elem, false)) {
    return true;
  }
  if (len > 5 && CharAt(elem, 5) == u' ' && FastStartsText(u"oobe", elem)) return true;
  const char16_t fifthFromEnd = CharAt(elem, len - 4);
  if (len > 6 && fourthFromEnd == u'~' && (fifthFromEnd == u'.' || fifthFromEnd == u' ')) return true;
  if (len > 8) {  // short names
    for (int32_t back = 5; back >= 3; --back) {
      // Allows two to four units after the tilde: "backup.~12" has 10 units and its dot at 7,
      // which is found when `back` is 3.
      if (CharAt(elem, len - back) == u'.' && CharAt(elem, len - back + 1) == u'~') return true;
    }
  }
  return len > kShortestUserSid && CharAt(elem, 2) == u'-' && CharAt(elem, 4) == u'-' && CharAt(elem, 6) == u'-' &&
         FastStartsText(u"s-1-5-21", elem);
}

bool IsGenericByWords(TextView elem) {
  const TextView t = LetterSpan(elem);
  if (Length(t) < kShortestPlainName || kPrefixSet.Matches(t) || kSuffixSet.Matches(t)) return true;
  // Needs a registry word at the start and a registry word or tail at the end. "AutoRun" meets
  // both through "auto" and "run"; "Download" meets both by itself.
  return kRegistryWordStarts.Matches(t) && (kRegistryWordEnds.Matches(t) || kRegistryTailSet.Matches(t));
}

bool IsSizeVersionOrLanguage(TextView elem, int32_t len) {
  // The "x" may stand on either side of the middle because the two numbers can differ in length:
  // "640x1024" has it at 4, which is len / 2, and "1024x768" at 5.
  if (len > 4 && IsDigitAt(elem, 1) && IsDigitAt(elem, len) &&
      (CharAt(elem, len / 2) == u'x' || CharAt(elem, len / 2 + 1) == u'x')) {
    return true;
  }
  if (len > 4 && CharAt(elem, 1) == u'v' && IsDigitAt(elem, 2) &&
      (CharAt(elem, 3) == u'.' || CharAt(elem, 4) == u'.')) {
    return true;
  }
  // "en.lproj" has 8 units with the dot at 3; "pt-BR.lproj" on the next line has 11 with the dot
  // at 6.
  if (len == 8 && CharAt(elem, 3) == u'.' && FastEndsText(u"lproj", elem)) return true;
  if (len == 11 && CharAt(elem, 6) == u'.' && FastEndsText(u"lproj", elem)) return true;
  return len == kHexIdLength && LooksLikeHexId(elem);
}

// TrimmedCharsFromEnds, gone through only when an end it may trim is in `set`:
// most terms begin and end in letters.
TextView TrimmedSetEnds(TextView text, const TFoldedUnitSet& set, bool keepStart) {
  // Needed before front() and back(), which are undefined on an empty view.
  if (text.empty()) return text;
  const bool mayTrimStart = !keepStart && set(text.front());
  return mayTrimStart || set(text.back()) ? TrimmedCharsFromEnds(text, set, keepStart, false) : text;
}

TextView StripTermPunctuation(TextView text) {
  // The second pass also takes digits and "s", but from the end alone: "(Tools 2)" becomes "Tools
  // 2" and then "Tool", while a digit at the start of a name stays.
  return TrimmedSetEnds(TrimmedSetEnds(text, kTermPunctuationSet, false), kTermTailPunctuationSet, true);
}

// A word that may name a program: long enough, no hex number, not generic.
bool IsNamingWord(TextView word) {
  return Length(word) >= 4 && !IsHexString(word, false) && !LooksLikeHexId(word) && !IsGenericElemOrWord(word);
}

bool IsInvalidDataElemCore(TextView elem, int32_t len) {
  bool invalid = false;
  // Comes before the word sets so that a well-known name followed by a generic word such as
  // "setup" is accepted instead of being refused for its ending.
  if (JudgeHead(elem, invalid)) return invalid;
  if (IsFileOrSystemName(elem, len) || IsGenericByWords(elem) || IsSizeVersionOrLanguage(elem, len)) return true;

  const bool generic = len < kShortestPlainName || IsGenericElemOrWord(elem);
  // Short well-known names leave here, before the stripping below can cut digits or an "s" off
  // them.
  if (!generic && len <= kLongestCommonShortName && IsCommonAppName(elem, false, false)) return false;
  if (generic) return true;

  TextView t = TrimmedSetEnds(elem, kTermPunctuationSet, false);
  // Asked before the next trim, which would eat the digits at the end of an id.
  if (LooksLikeHexId(t)) return true;
  t = TrimmedSetEnds(t, kTermTailPunctuationSet, true);
  // The generic sets have already answered for the whole name, so they are asked again only if
  // stripping changed it.
  if (Length(t) < len && (Length(t) < kShortestPlainName || IsGenericElemOrWord(t))) return true;

  const size_t blank = UnitScan::Next(kWordBreak, t);
  if (blank == TextView::npos) return false;
  const TextView a = StripTermPunctuation(t.substr(0, blank));
  // `b` is all the text after the first blank, not just the second word.
  const TextView b = StripTermPunctuation(t.substr(blank + 1));
  // Refuses a repeated word, as in "Player Player", and a first word that begins with a second
  // part of more than four units, since the second part adds nothing.
  if (FastSameText(a, b) || (Length(b) > 4 && FastStartsText(b, a))) return true;
  if (IsNamingWord(a)) return false;
  // One naming part is enough to accept the name; it is refused only when neither part qualifies.
  return !IsNamingWord(b);
}

}  // namespace

bool IsGenericElemOrWord(TextView text) { return GenericPathElements_Exists(text) || GenericWords_Exists(text); }

bool IsInvalidDataElem(TextView elem) {
  const int32_t len = Length(elem);
  // Must stay ahead of the core: a well-known head there could otherwise accept a name that its
  // shape rules out.
  if (IsInvalidByShape(elem, len)) return true;
  return IsInvalidDataElemCore(elem, len);
}

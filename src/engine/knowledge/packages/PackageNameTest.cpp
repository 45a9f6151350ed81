/*
 * Judges whether a text can be a Store package name by putting it through groups of rules, where
 * the first accept or reject is final and an open verdict hands the name on. Tests of length,
 * edges and GUID shape, plus a list lookup for names without the usual separators, come before the
 * remembered answers in GLOB_PackageNameCache. Names not yet remembered go through the shape
 * rules, then one scan that also gathers counts, then the rules on those counts. The strict flag
 * matters only in the count rules and the cache key. The rules count positions from 1.
 */
#include "engine/knowledge/packages/PackageNameTest.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "data/CommonAppPublishers.h"
#include "data/CommonApps.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kMicrosoftPublisherIds[] = {u"8wekyb3d8bbwe", u"cw5n1h2txyewy", u"yxz26nhyzhsrt"};
const Text kMicrosoftPublisherIdEndings[] = {u"_8wekyb3d8bbwe", u"_cw5n1h2txyewy", u"_yxz26nhyzhsrt"};
const Text kComponentStarts[] = {u"COMSNAP.",      u"WMP11.",  u"OlePrn.",   u"ChromeHTML",
                                 u"SecProviders.", u"Shell.",  u"Snapins.",  u"SpeechUX.",
                                 u"amd64_",        u"x86_",    u"wow64_",    u"msil_",
                                 u"smsvchost_",    u"NonCritical_", u"AppCrash_", u"AppHang_",
                                 u"Critical_"};
const Text kShortStateStarts[] = {u"app_", u"deleted", u"resources", u"modifi", u"merged", u"moved", u"mutable",
                                  u"projected"};
const Text kShortNameExtensions[] = {u"exe", u"app", u"lnk", u"dll", u"sys"};
const Text kPackageJunkEndings[] = {u"bit", u"bits", u"shortcut", u"output", u"mailto", u"appid", u"Windows",
                             u"system", u"-win", u"_win", u"-x64", u"-x86"};
const Text kPackageScratchStarts[] = {u"wsc_agent_", u"vnd.",      u"Translation_", u"temp.",     u"temp_",    u"sample.",
                               u"sample_",    u"test.",     u"test_",        u"debug.",    u"debug_",   u"EventDriven",
                               u"BackedUp",   u"install.",  u"install_",     u"installer.", u"installer_", u"setup.",
                               u"setup_",     u"tf_test",   u"cuser",        u"cprogram"};
const Text kWordsAfterUnderscore[] = {u"bits_",   u"none_",  u"temp_",     u"file_",     u"files_",
                                      u"default_", u"config_", u"ipcfg_",   u"lowtrust_", u"00000000_"};
const Text kWordsAfterDash[] = {u"WMP-", u"Out-", u"In-", u"TCP-", u"UDP-", u"ipcfg", u"temp-", u"file-", u"files-"};
const Text kPackageBitnessEndings[] = {u"64", u"32", u"86"};

// The folded first (or last) code units of a list's texts: a name whose own
// unit is not among them starts (ends) with none of them, and the list need
// not be walked. Constant once built: safe across threads.
class TPackageEdgeUnits {
 public:
  // Needs a list without empty texts, since front() and back() are undefined on them. Each ASCII
  // unit has one of 128 bits: "i" is 105, so it sets bit 41 of the second word. All other units
  // share one flag.
  TPackageEdgeUnits(TextList texts, bool atEnd) : FTexts(texts), FAtEnd(atEnd) {
    for (TextView t : texts) {
      const char16_t c = FoldLower(atEnd ? t.back() : t.front());
      if (c < 0x80)
        FBits[c >> 6] |= uint64_t{1} << (c & 63);
      else
        FBeyondAscii = true;
    }
  }
  // FastStartsWithAnyText (FastEndsWithAnyText) over the list.
  bool Matches(TextView name) const {
    if (name.empty()) return false;
    const char16_t c = FoldLower(FAtEnd ? name.back() : name.front());
    // A clear bit proves that no listed text can match; a set one proves nothing yet, so the full
    // comparison still runs. This holds only while FoldLower folds at least as broadly as that
    // comparison.
    if (c < 0x80 ? ((FBits[c >> 6] >> (c & 63)) & 1) == 0 : !FBeyondAscii) return false;
    return FAtEnd ? FastEndsWithAnyText(FTexts, name) : FastStartsWithAnyText(FTexts, name);
  }

 private:
  TextList FTexts;
  bool FAtEnd;
  uint64_t FBits[2] = {0, 0};
  bool FBeyondAscii = false;
};

// These must stay below the arrays they read: objects in one source file are built in the order of
// their definitions, and the constructor looks at the texts.
const TPackageEdgeUnits kComponentStartUnits(kComponentStarts, false);
const TPackageEdgeUnits kShortStateStartUnits(kShortStateStarts, false);
const TPackageEdgeUnits kPackageJunkEndingUnits(kPackageJunkEndings, true);
const TPackageEdgeUnits kPackageScratchStartUnits(kPackageScratchStarts, false);

// CharAt, inlined: the rules read single code units over and over.
inline char16_t PackageUnitAt(TextView text, int32_t pos) {
  // Positions outside the text give 0, which matches none of the tested characters, so the rules
  // can probe places such as L - 2 * k - 1 without a length check of their own.
  return pos >= 1 && static_cast<size_t>(pos) <= text.size() ? text[static_cast<size_t>(pos) - 1] : char16_t{0};
}

bool IsDecimal(char16_t c) { return IsDigitNd(c); }

bool IsAsciiHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool IsGuidShaped(TextView N, int32_t L) {
  if (L < 35) return false;
  auto dashes = [&](int32_t a, int32_t b, int32_t c) {
    return PackageUnitAt(N, a) == u'-' && PackageUnitAt(N, b) == u'-' && PackageUnitAt(N, c) == u'-';
  };
  // A plain GUID of 36 units has dashes at 9, 14, 19 and 24. The second call finds the last three
  // from the end (36 - 22 = 14), so a GUID behind leading text is caught too. The hex digits are
  // not checked.
  return dashes(9, 14, 19) || dashes(L - 22, L - 17, L - 12);
}

constexpr int32_t kLongestTestedName = 255;  // longer names fail the cheap rules

// Rejections cheap enough to come before the cache.
bool FailsCheapRules(TextView N, int32_t L) {
  // The upper limit also guarantees that the name fits the cache key's buffer and that its length
  // takes at most three digits there.
  if (L < 8 || L > kLongestTestedName) return true;
  if (PackageUnitAt(N, 1) == u'{' || PackageUnitAt(N, L) == u'}') return true;
  if (PackageUnitAt(N, 2) == u':' || PackageUnitAt(N, 3) == u'\\' || PackageUnitAt(N, 3) == u'/') return true;
  if (PackageUnitAt(N, 5) == u'_' && FastStartsText(u"hkey_", N)) return true;
  if (IsCharOf(PackageUnitAt(N, 1), u"-._") || IsCharOf(PackageUnitAt(N, L), u"-._")) return true;
  return IsGuidShaped(N, L);
}

// X of `k` code units: ".X.X" at the end, "X??X" (two separators) at the end,
// or "X.X." at the start.
bool HasRepeatedSegment(TextView N, int32_t L, int32_t k) {
  const TextView tail = CopyView(N, L - k + 1, k);
  // "Contoso.ab.ab" with k = 2 has L = 13: the dots are at 8 and 11, and units 9 to 10 equal the
  // tail at 12 to 13.
  if (PackageUnitAt(N, L - 2 * k - 1) == u'.' && PackageUnitAt(N, L - k) == u'.' &&
      FastSameText(CopyView(N, L - 2 * k, k), tail))
    return true;
  if (IsPackageSeparator(PackageUnitAt(N, L - k - 1)) && IsPackageSeparator(PackageUnitAt(N, L - k)) &&
      FastSameText(CopyView(N, L - 2 * k - 1, k), tail))
    return true;
  return PackageUnitAt(N, k + 1) == u'.' && PackageUnitAt(N, 2 * k + 2) == u'.' &&
         FastSameText(CopyView(N, 1, k), CopyView(N, k + 2, k));
}

// A data-file extension after the separator at `sepPos`, up to the end.
bool EndsWithExtensionAfter(TextView N, int32_t L, int32_t sepPos) {
  return IsPackageSeparator(PackageUnitAt(N, sepPos)) && TreeHolds(GLOB_DataFileExtensions, ViewFrom(N, sepPos + 1));
}

// The shape rules read the class names right after this, so the sets come together.
bool IsListedPackageName(TextView N) {
  if (GLOB_RegistryNameTreesPending) InitRegistryNameTrees();
  return TreeHolds(GLOB_BuiltinMSPackageNames, N) || TreeHolds(GLOB_RegistryPackageNames, N);
}

// The rules on the name's shape, before the character scan.
TRuleVerdict PackageShapeRules(TextView N, int32_t L) {
  // Must come before the other rules: this name has 24 units and ends in a Microsoft publisher id,
  // so the rule for names under 25 units would turn it away.
  if (FastSameText(N, u"NcsiUwpApp_8wekyb3d8bbwe")) return TRuleVerdict::Accept;
  if (L < 15 && FastStartsText(u"vcredist", N)) return TRuleVerdict::Reject;
  if (FastStartsText(u"IMAPI", N) || kComponentStartUnits.Matches(N)) return TRuleVerdict::Reject;
  if (IsCharOf(PackageUnitAt(N, 2), u"-_") || IsCharOf(PackageUnitAt(N, L - 2), u"-_")) return TRuleVerdict::Reject;
  if (L > 6 && IsPackageSeparator(PackageUnitAt(N, 7)) && FastStartsText(u"chrome", N)) return TRuleVerdict::Reject;
  if (IsPackageSeparator(PackageUnitAt(N, L - 5)) && FastEndsText(u"https", N)) return TRuleVerdict::Reject;
  if (IsPackageSeparator(PackageUnitAt(N, L - 4)) && FastEndsText(u"http", N)) return TRuleVerdict::Reject;
  if (FastEndsText(u"_backup", N)) return TRuleVerdict::Reject;
  if (L < 25 && (kShortStateStartUnits.Matches(N) || FastEndsWithAnyText(kMicrosoftPublisherIds, N)))
    return TRuleVerdict::Reject;
  if (FastStartsText(u"ListOf", N) || FastStartsText(u"TotalListOf", N)) return TRuleVerdict::Reject;
  if (IsLetter(PackageUnitAt(N, L)) && IsCharOf(PackageUnitAt(N, L - 1), u"_-~")) return TRuleVerdict::Reject;
  if (FastStartsText(u"Microsoft.Windows.Search", N)) return TRuleVerdict::Reject;

  const char16_t c1 = PackageUnitAt(N, 1), c2 = PackageUnitAt(N, 2), c3 = PackageUnitAt(N, 3), c4 = PackageUnitAt(N, 4), c5 = PackageUnitAt(N, 5);
  if (L > 4 && (c1 == u'x' || c1 == u'X') && IsDecimal(c2) && IsDecimal(c3) && IsPackageSeparator(c4)) return TRuleVerdict::Reject;
  // One to three digits, a separator and another digit at the start read as a version: names
  // beginning "7.1", "10.0" or "123.4" stop at these three tests, one beginning "1234.5" does not.
  if (L > 3 && IsDecimal(c1) && IsPackageSeparator(c2) && IsDecimal(c3)) return TRuleVerdict::Reject;
  if (L > 4 && IsDecimal(c1) && IsDecimal(c2) && IsPackageSeparator(c3) && IsDecimal(c4)) return TRuleVerdict::Reject;
  if (L > 5 && IsDecimal(c1) && IsDecimal(c2) && IsDecimal(c3) && IsPackageSeparator(c4) && IsDecimal(c5)) return TRuleVerdict::Reject;

  if (L > 5 && IsCharOf(PackageUnitAt(N, L - 3), u"_.") && IsLetter(PackageUnitAt(N, L - 2)) && IsLetter(PackageUnitAt(N, L - 1)) &&
      IsLetter(PackageUnitAt(N, L)))
    return TRuleVerdict::Reject;
  // A tail of two to four units after a dot must begin with a digit: "Contoso.Note" is refused,
  // "Contoso.4you" is not. Names ending in 64, 32 or 86 are spared by this rule, as in
  // "Contoso.Ab64".
  if (!FastEndsWithAnyText(kPackageBitnessEndings, N)) {
    for (int32_t back = 2; back <= 4; ++back)
      if (L > back + 1 && PackageUnitAt(N, L - back) == u'.' && !IsDecimal(PackageUnitAt(N, L - back + 1))) return TRuleVerdict::Reject;
  }
  for (int32_t k = 2; k <= 4; ++k)
    if (L > k + 5 && HasRepeatedSegment(N, L, k)) return TRuleVerdict::Reject;

  // Eight hex digits and a dash, as in "1a2b3c4d-Contoso.Notes", look like the start of a GUID.
  if (L > 16 && PackageUnitAt(N, 9) == u'-') {
    bool hex = true;
    for (int32_t i = 1; i <= 8 && hex; ++i) hex = IsAsciiHex(PackageUnitAt(N, i));
    if (hex) return TRuleVerdict::Reject;
  }
  if (L > 4 && IsPackageSeparator(c4) && AnyTextAt(N, 1, kShortNameExtensions)) return TRuleVerdict::Reject;
  if (L > 3 && EndsWithExtensionAfter(N, L, L - 2)) return TRuleVerdict::Reject;
  if (L > 4 && (EndsWithExtensionAfter(N, L, L - 3) || FastEndsText(u"is1", N))) return TRuleVerdict::Reject;
  if (L > 5 && EndsWithExtensionAfter(N, L, L - 4)) return TRuleVerdict::Reject;
  if (kPackageJunkEndingUnits.Matches(N)) return TRuleVerdict::Reject;
  if (IsDoubledText(N, true)) return TRuleVerdict::Reject;
  if (kPackageScratchStartUnits.Matches(N)) return TRuleVerdict::Reject;
  if ((PackageUnitAt(N, L - 3) == u'.' || PackageUnitAt(N, L - 4) == u'.') && FastContainsText(u"AssocFile", N)) return TRuleVerdict::Reject;

  // An "appx" name is settled here either way, so it reaches neither the listed names nor the
  // scan. It passes with 28 to 64 units in all, letters and digits only after the prefix.
  if (FastStartsText(u"appx", N)) {
    if (L < 28 || L > 64) return TRuleVerdict::Reject;
    for (int32_t i = 5; i <= L; ++i)
      if (!IsLetterOrDigit(PackageUnitAt(N, i))) return TRuleVerdict::Reject;
    return TRuleVerdict::Accept;
  }
  // The listed packages outrank the class names: a name found in both is accepted. The call also
  // loads the registry name sets when they are still pending, so it has to come before the next
  // lookup.
  if (IsListedPackageName(N)) return TRuleVerdict::Accept;
  if (TreeHolds(GLOB_ClassesRootKeyNames, LetterSpan(N))) return TRuleVerdict::Reject;
  return TRuleVerdict::Open;
}

// Filled by the scan and read by the count rules. The numbers cover the whole name only when the
// scan ends open, because a rejection stops it midway.
struct TPackageCounts {
  int32_t dots = 0, separators = 0, tildes = 0, exclamations = 0, digits = 0, letters = 0;
  int32_t lettersAfterDigitInDottedSegment = 0;
  TextView firstSegment;  // into the name
};

// The text after a "-" or "_" at `i` repeats the segment before it (or the
// start of the name) and runs to the end or to the next separator.
bool RepeatsSegment(TextView N, int32_t L, int32_t i, int32_t lastSep) {
  // In "ab_Notes_Notes" the second "_" is at 9 and the one before it at 3, so d is 6 and the five
  // units that follow are compared with "Notes". With no earlier separator the segment starts at
  // unit 1, as in "Contoso_Contoso".
  const int32_t d = lastSep > 0 ? i - lastSep : i;
  if (d <= 4) return false;
  const int32_t len = d - 1;
  if (i + len > L) return false;
  if (i + len < L && !IsPackageSeparator(PackageUnitAt(N, i + len + 1))) return false;
  const TextView after = CopyView(N, i + 1, len);
  return (lastSep > 0 && FastSameText(after, CopyView(N, lastSep + 1, len))) ||
         FastSameText(after, CopyView(N, 1, len));
}

// The alphanumeric run after a "." at `i`, at most 6 code units, never the last one of the name.
TextView RunAfterDot(TextView N, int32_t L, int32_t i) {
  int32_t end = i;
  while (end + 1 < L && end - i < 6 && IsLetterOrDigit(PackageUnitAt(N, end + 1))) ++end;
  return CopyView(N, i + 1, end - i);
}

// Walks the name once. lastSep holds the last "-" or "_" and lastDot the last dot, 0 while none
// was seen; both move only after the repeat tests, which need the earlier position. A dot opens a
// dotted segment, "-" or "_" closes it.
TRuleVerdict PackageScanRules(TextView N, int32_t L, TPackageCounts& n) {
  int32_t lastSep = 0, lastDot = 0;
  bool inDottedSegment = false;
  for (int32_t i = 1; i <= L; ++i) {
    const char16_t c = PackageUnitAt(N, i), prev = PackageUnitAt(N, i - 1);
    if ((c == u't' || c == u'T') && TextAt(N, i, u"toast-")) return TRuleVerdict::Reject;
    if (IsPackageSeparator(c)) {
      if (c == u'_' && AnyTextAt(N, i + 1, kWordsAfterUnderscore)) return TRuleVerdict::Reject;
      if (c == u'.' && TextAt(N, i + 1, u"exe_")) return TRuleVerdict::Reject;
      if (c == u'-' && AnyTextAt(N, i + 1, kWordsAfterDash)) return TRuleVerdict::Reject;
      if (c == u'-' || c == u'_') {
        if (RepeatsSegment(N, L, i, lastSep)) return TRuleVerdict::Reject;
        lastSep = i;
        inDottedSegment = false;
      }
      if (c == u'.') {
        if (lastDot == 0) n.firstSegment = LetterSpan(CopyView(N, 1, i - 1));
        // Compares only as many units as the segment between the two dots has, so
        // "Contoso.Notes.NotesPro" is refused like "Contoso.Notes.Notes". Segments under four
        // units are left alone.
        if (lastDot > 0 && i - lastDot > 4) {
          const int32_t len = i - lastDot - 1;
          if (FastSameText(CopyView(N, i + 1, len), CopyView(N, lastDot + 1, len))) return TRuleVerdict::Reject;
        }
        lastDot = i;
        inDottedSegment = true;
        if (L < 20 && TreeHolds(GLOB_DataFileExtensions, RunAfterDot(N, L, i))) return TRuleVerdict::Reject;
        if (L >= 20 && (TextAt(N, i + 1, u"exe_") || TextAt(N, i + 1, u"exe."))) return TRuleVerdict::Reject;
      }
      if (c == u'.') ++n.dots;
      if (c == u'-' || c == u'_') ++n.separators;
      if (c == u'!' && ++n.exclamations == 2) return TRuleVerdict::Reject;
      // This set and the one in PassesOnlyWhenListed must agree: if it grew here alone, the
      // shortcut would still refuse names that the rules accept.
      if (!IsCharOf(c, u"_-.~!")) return TRuleVerdict::Reject;
      // A double "__" has to pass, as full package names have it before the publisher id, but
      // three in a row do not. A doubled ".", "~" or "!" is refused by the next test.
      if (i > 3 && c == prev && c == PackageUnitAt(N, i - 2)) return TRuleVerdict::Reject;
      if (i > 2 && c == prev && IsCharOf(c, u".~!")) return TRuleVerdict::Reject;
      if (c == u'~' && ++n.tildes == 3) return TRuleVerdict::Reject;
    }
    if (IsNumberChar(c)) ++n.digits;
    if (IsLetter(c)) {
      ++n.letters;
      // Counts places such as the "g" in "Contoso.Notes2go". With a single dot and no "-", "_" or
      // "~", one such place is enough for the count rules to refuse the name.
      if (inDottedSegment && IsDecimal(prev)) ++n.lettersAfterDigitInDottedSegment;
    }
  }
  return TRuleVerdict::Open;
}

// Order decides here: the refusals for names with a single dot or separator come before the
// Microsoft acceptances, and those come before the strict limits. So "Microsoft.Notes" is refused
// for its 15 units without a digit, while a "Microsoft." name that gets past the first tests
// passes even when strict.
TRuleVerdict PackageCountRules(TextView N, int32_t L, bool strict, const TPackageCounts& n) {
  if (n.dots == 1) {
    // The shape rules let "Contoso.365" through because its tail begins with a digit; with one dot
    // and under 32 units it is refused here.
    for (int32_t back = 1; back <= 4; ++back)
      if (L < 32 && PackageUnitAt(N, L - back) == u'.') return TRuleVerdict::Reject;
    if (L < 22 && n.digits == 0) return TRuleVerdict::Reject;
    if (n.separators == 0 && n.tildes == 0 && n.lettersAfterDigitInDottedSegment > 0) return TRuleVerdict::Reject;
  }
  if (n.dots == 0 && n.tildes == 0 && n.separators == 1 && n.digits == 0) return TRuleVerdict::Reject;

  if (n.dots > 0 && L > 12 && FastEndsWithAnyText(kMicrosoftPublisherIdEndings, N)) return TRuleVerdict::Accept;
  if (FastStartsText(u"Microsoft.", N)) return TRuleVerdict::Accept;
  // Strict asks for two dots and 25 units before the known publishers and apps are consulted, so a
  // known first segment doesn't rescue a shorter name.
  if (strict && (n.dots < 2 || L < 25)) return TRuleVerdict::Reject;
  if (Length(n.firstSegment) > 4 &&
      (CommonAppPublishers_Exists(n.firstSegment) || CommonApps_Exists(n.firstSegment)))
    return TRuleVerdict::Accept;

  if (n.dots + n.separators <= 5) {
    // Whole-number form of digits > 1.3 * letters: with 20 letters, 26 digits pass (260 against
    // 260) and 27 do not. The factor 12 further down means 1.2 in the same way.
    if (n.digits > 22 && n.digits * 10 > n.letters * 13) return TRuleVerdict::Reject;
    if (n.letters < 4) return TRuleVerdict::Reject;
    if (n.dots == 0 && n.separators == 0) return TRuleVerdict::Reject;
    if (n.dots >= n.letters) return TRuleVerdict::Reject;
    return TRuleVerdict::Accept;
  }
  if (n.separators > 8) return TRuleVerdict::Reject;
  if (n.digits > 32 && n.digits * 10 > n.letters * 12) return TRuleVerdict::Reject;
  return AcceptIf(n.letters >= 4);
}

// "|" when strict, the name's length in decimal, ":", the name; built in the
// caller's buffer, as most keys are asked once. Lives for one test: not
// shared across threads.
class TPackageCacheKey {
 public:
  // "Contoso.Notes" gives "13:Contoso.Notes", or "|13:Contoso.Notes" when strict, so the two
  // answers never share an entry. The digits are filled in from the back of the array, and the
  // first loop test makes a length of 0 come out as "0".
  TPackageCacheKey(TextView name, bool strict) {
    name = name.substr(0, kLongestTestedName);  // never longer: the cheap rules come first
    char16_t digits[12];
    size_t at = std::size(digits);
    for (size_t length = name.size(); at == std::size(digits) || length > 0; length /= 10)
      digits[--at] = static_cast<char16_t>(u'0' + length % 10);
    if (strict) FUnits[FSize++] = u'|';
    for (; at < std::size(digits); ++at) FUnits[FSize++] = digits[at];
    FUnits[FSize++] = u':';
    std::copy(name.begin(), name.end(), FUnits + FSize);
    FSize += name.size();
  }
  TextView View() const { return TextView(FUnits, FSize); }

 private:
  char16_t FUnits[kLongestTestedName + 16];  // "|", 3 digits, ":", the name
  size_t FSize = 0;
};

// The scan refuses a separator other than these, and the counts a name without
// any separator: such a name passes only as a listed name or an appx id, both
// accepted by the shape rules. Most names that the item routines ask about are
// of this kind (paths, names with blanks, single words).
bool PassesOnlyWhenListed(TextView N) {
  bool separated = false;
  for (const char16_t c : N) {
    if (!IsPackageSeparator(c)) continue;
    if (c != u'_' && c != u'-' && c != u'.' && c != u'~' && c != u'!') return true;
    separated = true;
  }
  return !separated && !FastStartsText(u"appx", N);
}

bool PackageRulesAccept(TextView N, int32_t L, bool strict) {
  TRuleVerdict verdict = PackageShapeRules(N, L);
  TPackageCounts counts;
  if (verdict == TRuleVerdict::Open) verdict = PackageScanRules(N, L, counts);
  if (verdict == TRuleVerdict::Open) verdict = PackageCountRules(N, L, strict, counts);
  return verdict == TRuleVerdict::Accept;
}

}  // namespace

bool MayBePackageName(TextView N) {
  // The cheap rules come first, so a name they refuse costs no list lookup and doesn't trigger the
  // loading of pending registry names.
  return !FailsCheapRules(N, Length(N)) && !(PassesOnlyWhenListed(N) && !IsListedPackageName(N));
}

bool IsLikelyPackageNameCore(TextView N, bool strict) {
  return MayBePackageName(N) && IsLikelyPackageNameOfMaybe(N, strict);
}

bool IsLikelyPackageNameOfMaybe(TextView N, bool strict) {
  const int32_t L = Length(N);
  // The name must have passed MayBePackageName: one over the length limit would be cut in the key
  // and share its answer with others that begin alike. The key object has to live until Add below,
  // as the view points into it.
  const TPackageCacheKey keyUnits(N, strict);
  const TextView key = keyUnits.View();
  bool answer = false;
  if (GLOB_PackageNameCache && GLOB_PackageNameCache->Exists(key, answer)) return answer;

  answer = PackageRulesAccept(N, L, strict);
  if (GLOB_PackageNameCache) GLOB_PackageNameCache->Add(key, answer);
  return answer;
}

// Leaves out the PassesOnlyWhenListed shortcut, so comparing its answer with the cached path shows
// whether that shortcut still matches the rules.
bool IsLikelyPackageNameByRules(TextView name, bool strict) {
  const int32_t L = Length(name);
  return !FailsCheapRules(name, L) && PackageRulesAccept(name, L, strict);
}

bool IsLikelyPackageName(TextView name, bool strict) {
  ProcessMessagesThrottled(u"IsLikelyPackageName");
  return IsLikelyPackageNameCore(name, strict);
}

bool IsLikelyPackageNameOrAppxId(TextView name, bool& isAppxId) {
  const int32_t L = Length(name);
  // Only the start and the length are looked at. An id outside 31 to 41 units can still pass
  // through the rules, which take 28 to 64, but isAppxId is then false.
  isAppxId = L >= 31 && L <= 41 && FastStartsText(u"appx", name);
  return isAppxId || IsLikelyPackageNameCore(name, false);
}

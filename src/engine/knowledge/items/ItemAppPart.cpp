#include "engine/knowledge/items/ItemAppPart.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/containers/KeptTextMemo.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SameRecentText.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int kMaxOccurrences = 8;
constexpr int32_t kMaxTailElement = 64;

constexpr TextView kValueNameKeys[] = {u"\\MuiCache", u"\\Compatibility Assistant\\Store", u"\\AppSwitched",
                                       u"\\AppBadge", u"\\AppBadgeUpdated"};
constexpr TextView kDownloadManagers[] = {u"manager\\idm\\", u"Download Manager\\", u"DownloadManager\\"};
constexpr TextView kPluginWords[] = {u"plugin", u"addin",    u"addon",  u"plug-in", u"add-in", u"add-on",
                                     u"template", u"script", u"sample", u"icon",    u"asset",  u"extension"};
constexpr TextView kSubFolderWords[] = {u"lib\\",  u"script", u"share",    u"asset", u"icon",     u"legal",   u"sample",
                                        u"docum",  u"resource", u"addon", u"addin", u"plug", u"template", u"extension"};
constexpr TextView kDeepSubFolderWords[] = {u"lib\\",  u"app",      u"script", u"download", u"share",
                                            u"legal",  u"sample",   u"docum",  u"resource", u"addon",
                                            u"addin",  u"plug",     u"template", u"extension", u"python",
                                            u"java"};
constexpr TextView kSubFolderExceptions[] = {u"Applications", u"Applicationassoc", u"AppIconCache", u"AppHost",
                                             u"AppModel",     u"App Paths",        u"AppPaths",     u"ShareX",
                                             u"SharedAccess", u"Download Manager", u"DownloadManager"};
constexpr TextView kProgramFolderWords[] = {u"program", u"software", u"local"};
const Text kClrLogSuffixes[] = {u".log", u".exe"};
constexpr TextView kBrowserWords[] = {u"firefox", u"edge", u"chrom"};

// 1-based access that answers 0 outside the text.
char16_t At(const Text& p, int32_t pos) {
  return pos >= 1 && static_cast<size_t>(pos) <= p.size() ? p[static_cast<size_t>(pos - 1)] : 0;
}

void SetAt(Text& p, int32_t pos, char16_t c) { p[static_cast<size_t>(pos - 1)] = c; }

// Trims in place, without a copy.
// What TrimmedView keeps; most texts here have nothing to trim, which is
// told inline.
TextView Trimmed(TextView p) {
  if (!p.empty() && p.front() > 0x20 && p.back() > 0x20) return p;
  return TrimmedView(p);
}

void TrimInPlace(Text& p) {
  if (!p.empty() && p.front() > 0x20 && p.back() > 0x20) return;
  KeepPart(p, TrimmedView(p));
}

// Keeps characters 1 to n, trimmed, in place.
void CutAt(Text& p, int32_t n) {
  p.resize(n < 1 ? 0 : std::min(p.size(), static_cast<size_t>(n)));
  TrimInPlace(p);
}

// Position (1-based) of the first backslash at or after `pos`, 0 when none.
int32_t SlashFrom(TextView p, int32_t pos) {
  const size_t at = NextUnit(p, u'\\', pos < 1 ? 0 : static_cast<size_t>(pos - 1));
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

// The element that starts at `pos`, up to the next backslash or the end.
TextView ElementAt(TextView p, int32_t pos) {
  const TextView rest = ViewFrom(p, pos);
  return rest.substr(0, NextUnit(rest, u'\\'));
}

// The letter a to z (0 to 25) of `c`; the words of these lists begin and end with one.
constexpr int LetterIndex(char16_t c) {
  const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  if (lower < u'a' || lower > u'z') throw "the words of a word list begin and end with letters";
  return lower - u'a';
}

// Two units, folded, as a key of ten bits: the low five bits of each. Texts
// whose edge gives a key that no word's edge gives are turned away by one bit
// test, without a branch per letter compared.
constexpr uint32_t PairKeyOfFolded(char16_t a, char16_t b) { return (a & 31u) << 5 | (b & 31u); }
inline uint32_t PairKey(char16_t a, char16_t b) { return PairKeyOfFolded(FoldLower(a), FoldLower(b)); }

// ASCII, which these word lists are, folded as the case table folds it.
constexpr char16_t AsciiFolded(char16_t c) {
  if (c >= 0x80) throw "the words of a word list are ASCII";
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// The keys of the first (or last) two units of some words. Built as the
// program is; constant, so safe across threads.
struct TPairSet {
  uint64_t bits[16] = {};

  constexpr void Add(TextView word, bool atEnd) {
    if (word.size() < 2) throw "the words of a word list have two units at least";
    const size_t at = atEnd ? word.size() - 2 : 0;
    const uint32_t key = PairKeyOfFolded(AsciiFolded(word[at]), AsciiFolded(word[at + 1]));
    bits[key >> 6] |= uint64_t{1} << (key & 63);
  }
  bool Has(uint32_t key) const { return (bits[key >> 6] >> (key & 63) & 1) != 0; }
};

template <size_t N>
constexpr TPairSet PairsOf(const TextView (&words)[N]) {
  TPairSet set;
  for (const TextView word : words) set.Add(word, false);
  return set;
}

// A word list and, for each letter, its words (one bit each) that begin with it
// (or, for a list of endings, end with it): a text is compared only with the
// words that share its own first (or last) letter, and with none when its
// first (or last) two units make no word's key.
struct TWordList {
  const TextView* words;
  uint32_t byLetter[26];
  TPairSet pairs;
};

template <bool ByLast = false, size_t N>
constexpr TWordList Words(const TextView (&words)[N]) {
  static_assert(N <= 32, "one bit per word");
  TWordList list{words, {}, {}};
  for (size_t i = 0; i < N; ++i) {
    list.pairs.Add(words[i], ByLast);
    list.byLetter[LetterIndex(ByLast ? words[i].back() : words[i].front())] |= uint32_t{1} << i;
  }
  return list;
}

// The words of `list` filed under the letter that `c` folds onto; none for a unit
// that folds onto no letter.
uint32_t WordsOfLetter(const TWordList& list, char16_t c) {
  const char16_t f = FoldLower(c);
  return f >= u'a' && f <= u'z' ? list.byLetter[f - u'a'] : 0;
}

// Whether the first two units of `text` (two at least) may begin a word of `list`.
bool MayStartAny(TextView text, const TWordList& list) { return list.pairs.Has(PairKey(text[0], text[1])); }

// Whether units `known` to `n` of `text` fold as those of `word` do: the words
// compared here are short, so unit by unit, without a call.
__attribute__((always_inline)) inline bool SameFoldedRest(const char16_t* word, const char16_t* text, size_t n,
                                                          size_t known) {
  for (size_t k = known; k < n; ++k)
    if (FoldLower(text[k]) != FoldLower(word[k])) return false;
  return true;
}

// The words share their first letter with the text: their second unit, tested
// here, turns most of them away before the rest of the word is compared.
__attribute__((always_inline)) inline bool StartsWithAny(TextView text, const TWordList& list) {
  if (text.size() < 2 || !MayStartAny(text, list)) return false;
  const char16_t second = FoldLower(text[1]);
  for (uint32_t m = WordsOfLetter(list, text.front()); m != 0; m &= m - 1) {
    const TextView word = list.words[std::countr_zero(m)];
    if (FoldLower(word[1]) == second && word.size() <= text.size() &&
        SameFoldedRest(word.data(), text.data(), word.size(), 2))
      return true;
  }
  return false;
}

constexpr TWordList kSubFolders = Words(kSubFolderWords);
constexpr TWordList kDeepSubFolders = Words(kDeepSubFolderWords);
constexpr TWordList kSubFolderExceptionList = Words(kSubFolderExceptions);
constexpr TWordList kProgramFolders = Words(kProgramFolderWords);
constexpr TWordList kBrowsers = Words(kBrowserWords);

constexpr TWordList kPluginEndings = Words<true>(kPluginWords);

// The 0-based positions of a text's backslashes, in order, found in one walk
// for the steps after it.
using TSlashes = std::vector<uint32_t>;

void CollectSlashes(TextView p, TSlashes& slashes) {
  slashes.clear();
  ForEachUnit(p, u'\\', [&](size_t k) { slashes.push_back(static_cast<uint32_t>(k)); });
}

// What the reduction looks for, found in one walk over the backslashes before
// it starts, so that a step whose pattern the text lacks is skipped. The
// reduction's cuts, erasures and replacements make none of these patterns
// (what they insert, "c", "x" and "local", sits before a colon or between
// backslashes), so the counts bound what each later search can find.
struct TItemShape {
  bool valueName = false;    // "\ :"
  bool manager = false;      // "manager\"
  bool webApps = false;      // "\user data\default\web applications\"
  bool paleMoon = false;     // "Mozilla\Pale Moon"
  bool programData = false;  // ":\programdata\"
  bool desktop = false;      // "\desktop\"
  bool startMenu = false;    // "\start menu\"
  bool download = false;     // "\download"
  bool ext = false;          // "ext", which "extension" needs
  int drives = 0;            // ":\"
  int users = 0;             // "\users\"
  int appData = 0;           // "\appdata\"
  size_t firstUsers = 0;     // where the first "\users\" begins, 0-based
  size_t size = 0;           // the text's length
};

// Whether `text` begins with the lower-case `word`, its first unit known to
// fold alike: most texts differ at the second, tested before the call.
template <size_t N>
__attribute__((always_inline)) inline bool GoesOnAs(const char16_t (&word)[N], TextView text) {
  static_assert(N > 2, "two units at least");
  return text.size() >= N - 1 && FoldLower(text[1]) == word[1] && SameFoldedRest(word, text.data(), N - 1, 2);
}

// StartsWithLiteral for a beginning that nearly every text asked about lacks:
// the lower-case unit at `telling`, where such texts part from it, is tested
// inline first.
template <size_t N>
__attribute__((always_inline)) inline bool BeginsAs(const char16_t (&word)[N], size_t telling, TextView text) {
  return text.size() >= N - 1 && FoldLower(text[telling]) == word[telling] && StartsWithLiteral(word, text);
}

// The beginnings of the elements that the survey looks for.
constexpr TextView kShapeWords[] = {u" :",       u"users\\",      u"user data\\",   u"appdata\\", u"desktop\\",
                                    u"download", u"start menu\\", u"programdata\\", u"pale moon"};
constexpr TPairSet kShapeStarts = PairsOf(kShapeWords);

// Also keeps the backslashes of `p` in `slashes`.
TItemShape SurveyShape(TextView p, TSlashes& slashes) {
  TItemShape shape;
  shape.size = p.size();
  // The backslashes and the "ext" of "extension" in one walk (no other unit
  // folds onto the letter x); then what stands at each backslash.
  constexpr TUnitSet<3> kSlashOrX({u'\\', u'x', u'X'});
  slashes.clear();
  UnitScan::FirstWhere(kSlashOrX, p, 0, [&](size_t k) {
    if (p[k] == u'\\')
      slashes.push_back(static_cast<uint32_t>(k));
    else if (k > 0 && k + 1 < p.size() && FoldLower(p[k - 1]) == u'e' && FoldLower(p[k + 1]) == u't')
      shape.ext = true;
    return false;
  });
  for (const size_t k : slashes) {
    if (k > 0 && p[k - 1] == u':') ++shape.drives;
    if (k >= 7 && FoldLower(p[k - 1]) == u'r' && StartsWithLiteral(u"manager\\", p.substr(k - 7)))
      shape.manager = true;
    const TextView rest = p.substr(k + 1);
    if (rest.size() < 2 || !kShapeStarts.Has(PairKey(rest[0], rest[1]))) continue;
    switch (FoldLower(rest.front())) {
      case u' ':
        if (GoesOnAs(u" :", rest)) shape.valueName = true;
        break;
      case u'u':
        if (GoesOnAs(u"users\\", rest) && shape.users++ == 0) shape.firstUsers = k;
        if (GoesOnAs(u"user data\\default\\web applications\\", rest)) shape.webApps = true;
        break;
      case u'a':
        if (GoesOnAs(u"appdata\\", rest)) ++shape.appData;
        break;
      case u'd':
        if (GoesOnAs(u"desktop\\", rest)) shape.desktop = true;
        if (GoesOnAs(u"download", rest)) shape.download = true;
        break;
      case u's':
        if (GoesOnAs(u"start menu\\", rest)) shape.startMenu = true;
        break;
      case u'p':
        if (k > 0 && p[k - 1] == u':' && GoesOnAs(u"programdata\\", rest)) shape.programData = true;
        if (k >= 7 && GoesOnAs(u"pale moon", rest) && StartsWithLiteral(u"mozilla", p.substr(k - 7)))
          shape.paleMoon = true;
        break;
      default:
        break;
    }
  }
  return shape;
}

void MakeDriveC(Text& p, int32_t pos) {
  const char16_t c = At(p, pos);
  if (IsLetter(c) && c != u'c' && c != u'C') SetAt(p, pos, u'c');
}

// A value whose name is a program path stands for that path.
[[gnu::cold, gnu::noinline]] void TakePathValueName(Text& p) {
  const int32_t b = PosByUnit(u"\\ :", p);
  if (b == 0 || Length(p) <= b + 6 || At(p, b + 5) != u':') return;
  MakeDriveC(p, b + 4);
  const TextView key = TextView(p).substr(0, static_cast<size_t>(b - 1));
  for (TextView suffix : kValueNameKeys) {
    if (FastEndsText(suffix, key)) {
      KeepPart(p, TrimmedView(ViewFrom(p, b + 4)));
      return;
    }
  }
}

// Replaces only when found: most texts hold none and keep their buffer.
[[gnu::cold, gnu::noinline]] void ReplaceIfFound(Text& p, const TUnitPattern& oldText, TextView newText) {
  if (PosByUnit(oldText, p) > 0) p = ReplaceTextIgnoreCase(p, oldText.text, newText);
}

[[gnu::cold, gnu::noinline]] void DropBrowserLevel(Text& p) {
  const char16_t level = FoldLower(p[38]);
  if (level == u'e' && StartsWithLiteral(u"hkey_local_machine\\Software\\Microsoft\\Edge\\", p))
    p.erase(37, 5);
  else if (level == u'i' && StartsWithLiteral(u"hkey_local_machine\\Software\\Microsoft\\Internet Explorer\\", p))
    p.erase(37, 18);
}

void DropBrowserLevels(Text& p, const TItemShape& shape) {
  // "hkey_local_machine\Software\Microsoft" is 37 characters; a backslash
  // there turns most texts away before their whole beginning is compared.
  if (p.size() > 42 && p[37] == u'\\') DropBrowserLevel(p);
  if (shape.paleMoon) ReplaceIfFound(p, u"Mozilla\\Pale Moon", u"Pale Moon");
}

constexpr TextView kAppPathsPrefix = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr size_t kAppPathsAt = kAppPathsPrefix.find(u"App Paths");

bool IsAppPathsKey(TextView p) {
  return p.size() >= kAppPathsPrefix.size() && FoldLower(p[kAppPathsAt]) == u'a' && FastStartsText(kAppPathsPrefix, p);
}

// False when the class element is empty: the item names no program part.
[[gnu::cold, gnu::noinline]] bool GeneraliseClassElement(Text& p) {
  const int32_t q = SlashFrom(p, 19);
  if (q == 0) return true;
  const auto size = static_cast<size_t>(q - 19);
  const TextView element = TrimmedView(TextView(p).substr(18, size));
  if (element.empty()) return false;
  if (GLOB_GenericClassKeys->Exists(element)) p.replace(18, size, u"x");
  return true;
}

bool GeneraliseClassKey(Text& p) { return !BeginsAs(u"hkey_classes_root", 6, p) || GeneraliseClassElement(p); }

// 1-based position of the first ":\" at or after 1-based `from`, 0 when none:
// neither unit has a case.
int32_t DrivePos(TextView p, int32_t from) {
  const size_t at = p.find(u":\\", static_cast<size_t>(from - 1));
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

void GeneraliseProfiles(Text& p, const TItemShape& shape) {
  // Every edit so far that moves units shortens the text; one that keeps its
  // length moves nothing and leaves the first "\users\" where the survey found it.
  const bool unmoved = p.size() == shape.size;
  int32_t from = 1;
  bool drive = false;
  for (int n = 0; n < kMaxOccurrences && n < shape.drives; ++n) {
    const int32_t d = DrivePos(p, from);
    if (d == 0) break;
    drive = true;
    MakeDriveC(p, d - 1);
    from = d + 2;
  }
  from = 1;
  for (int n = 0; n < kMaxOccurrences && n < shape.users; ++n) {
    const int32_t u =
        n == 0 && unmoved ? static_cast<int32_t>(shape.firstUsers + 1) : PosByUnit(u"\\users\\", p, from);
    if (u == 0 || u + 7 > Length(p)) break;
    const int32_t start = u + 7;
    const size_t nameSize = ElementAt(p, start).size();
    // Generic forms name the user "x" already.
    if (nameSize != 1 || p[static_cast<size_t>(start - 1)] != u'x')
      p.replace(static_cast<size_t>(start - 1), nameSize, u"x");
    if (StartsWithLiteral(u"\\OneDrive\\", ViewFrom(p, start + 1))) p.erase(static_cast<size_t>(start), 9);
    from = start + 1;
  }
  from = 1;
  for (int n = 0; n < kMaxOccurrences && n < shape.appData; ++n) {
    const int32_t a = PosByUnit(u"\\appdata\\", p, from);
    if (a == 0) break;
    const int32_t start = a + 9;
    const TextView element = ElementAt(p, start);
    if (!element.empty() && !FastSameText(element, u"local"))
      p.replace(static_cast<size_t>(start - 1), element.size(), u"local");
    from = start;
  }
  if (drive && shape.programData) ReplaceIfFound(p, u":\\programdata\\", u":\\users\\x\\");
}

constexpr TextView kLocalAppData = u"c:\\users\\x\\appdata\\local\\";

// For a text that begins with kLocalAppData.
[[gnu::cold, gnu::noinline]] void DropLeadingUserFolders(Text& p, const TItemShape& shape) {
  bool cut = false;
  if (const int32_t d = shape.desktop ? PosByUnit(u"\\desktop\\", p) : 0; d > 0) {
    p.erase(0, static_cast<size_t>(d + 7));
    cut = true;
  }
  if (const int32_t s = shape.startMenu ? PosByUnit(u"\\start menu\\", p) : 0; s > 0) {
    p.erase(0, static_cast<size_t>(s + 10));
    cut = true;
  }
  // Uncut, the text still begins with its drive letter: nothing to strip.
  if (cut) p = TrimCharsFromEnds(p, u" \\", false, true);
}

// Position of the last backslash before `end` (1-based), 0 when none.
int32_t LastSlashBefore(const Text& p, int32_t end) {
  if (end <= 1) return 0;
  const size_t at = TextView(p).substr(0, static_cast<size_t>(end - 1)).rfind(u'\\');
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

[[gnu::cold, gnu::noinline]] void DropBrowserExtensionWords(Text& p) {
  const int32_t end = Length(p);  // the closing backslash
  const int32_t start = LastSlashBefore(p, end) + 1;
  int32_t from = start;
  for (int n = 0; n < kMaxOccurrences; ++n) {
    const int32_t x = PosOfLiteral(u"extension", p, from);
    if (x == 0 || x >= Length(p)) break;
    int32_t ext = x;
    int32_t runStart = x - 1;
    while (runStart - 1 >= start && IsLetter(At(p, runStart - 1))) --runStart;
    if (runStart < x - 1 && x - 2 >= start && StartsWithAny(Copy(p, runStart, x - 1 - runStart), kBrowsers)) {
      p.erase(static_cast<size_t>(runStart - 1), static_cast<size_t>(x - runStart));
      ext = runStart;
    }
    int32_t runEnd = ext + 10;
    while (runEnd - (ext + 10) < kMaxOccurrences && IsLetter(At(p, runEnd))) ++runEnd;
    if (runEnd > ext + 10 && StartsWithAny(Copy(p, ext + 10, runEnd - ext - 10), kBrowsers))
      p.erase(static_cast<size_t>(ext + 8), static_cast<size_t>(runEnd - ext - 9));
    from = ext + 9;
  }
}

bool EndsWithPluginWord(TextView element) {
  // The shortest word has four units; a plural ends in the key of its stem.
  const size_t n = element.size();
  if (n < 4) return false;
  const bool plural = element[n - 1] == u's' || element[n - 1] == u'S';
  const bool maySingular = kPluginEndings.pairs.Has(PairKey(element[n - 2], element[n - 1]));
  const bool mayPlural = plural && kPluginEndings.pairs.Has(PairKey(element[n - 3], element[n - 2]));
  if (!(maySingular | mayPlural)) return false;
  for (uint32_t m = WordsOfLetter(kPluginEndings, element.back()); m != 0; m &= m - 1)
    if (FastEndsText(kPluginWords[std::countr_zero(m)], element)) return true;
  if (!plural) return false;
  const TextView stem = element.substr(0, n - 1);
  for (uint32_t m = WordsOfLetter(kPluginEndings, stem.back()); m != 0; m &= m - 1) {
    const TextView word = kPluginWords[std::countr_zero(m)];
    if (n > word.size() && FastEndsText(word, stem)) return true;
  }
  return false;
}

// True when P, whose backslashes are `slashes`, was cut at a plug-in folder.
bool CutAtPluginFolder(Text& p, const TSlashes& slashes) {
  size_t prev = 0;
  for (const uint32_t k : slashes) {
    if (k == 0) continue;  // a leading backslash closes no element
    if (EndsWithPluginWord(TextView(p).substr(prev, k - prev))) {
      CutAt(p, static_cast<int32_t>(prev));
      return true;
    }
    prev = k + 1;
  }
  return false;
}

// Whether P is still `source`, or `source` and the closing backslash.
bool IsUnedited(TextView p, TextView source) {
  return (p.size() == source.size() || (p.size() == source.size() + 1 && p.back() == u'\\')) &&
         std::memcmp(p.data(), source.data(), source.size() * sizeof(char16_t)) == 0;
}

// True when P, whose backslashes are `slashes`, was cut below a program folder
// (the reduction is then done).
bool CutBelowProgramFolder(Text& p, const TSlashes& slashes) {
  if (slashes.size() < 2) return false;
  const TextView rest = TextView(p).substr(slashes[1] + 1);
  if (rest.empty()) return false;
  // The backslashes from the thirteenth unit on.
  size_t n = static_cast<size_t>(std::lower_bound(slashes.begin(), slashes.end(), 12u) - slashes.begin());
  if (n < slashes.size() && StartsWithLiteral(u"windowsapps", rest)) ++n;
  for (; n < slashes.size(); ++n) {
    const auto q = static_cast<int32_t>(slashes[n] + 1);
    // The rest, not the element: "lib\" must see the backslash that ends it.
    const TextView element = TextView(p).substr(static_cast<size_t>(q));
    if (!StartsWithAny(element, kDeepSubFolders) || StartsWithAny(element, kSubFolderExceptionList)) continue;
    if (StartsWithLiteral(u"python", element) || StartsWithLiteral(u"java", element))
      CutAt(p, q);
    else
      CutAt(p, n + 1 < slashes.size() ? static_cast<int32_t>(slashes[n + 1] + 1) : q);
    return true;
  }
  return false;
}

// 0: nothing cut; 1: cut at a sub-folder; 2: cut below a program folder (done).
int CutAtSubFolder(Text& p, const TSlashes& slashes) {
  bool programTried = false;
  for (const size_t k : slashes) {
    if (k + 1 >= p.size()) break;
    const auto i = static_cast<int32_t>(k + 1);
    const TextView element = TextView(p).substr(static_cast<size_t>(i));
    // Most elements begin with two units that begin no word of either list.
    if (element.size() < 2) continue;
    const uint32_t key = PairKey(element[0], element[1]);
    const bool mayProgram = !programTried && kProgramFolders.pairs.Has(key);
    if (!(kSubFolders.pairs.Has(key) | mayProgram)) continue;
    if (StartsWithAny(element, kSubFolders) && !StartsWithLiteral(u"ShareX", element) &&
        !StartsWithLiteral(u"SharedAccess", element)) {
      CutAt(p, i);
      return 1;
    }
    if (mayProgram && StartsWithAny(element, kProgramFolders)) {
      programTried = true;
      if (CutBelowProgramFolder(p, slashes)) return 2;
    }
  }
  return 0;
}

// The units stripped from the ends of what the reduction keeps: none has a case.
struct TEndUnit {
  bool operator()(char16_t c) const {
    switch (c) {
      case u' ':
      case u'\\':
      case u'/':
      case u'-':
      case u':':
      case u'*':
      case u'|':
        return true;
      default:
        return false;
    }
  }
};
struct TBlankOrSlash {
  bool operator()(char16_t c) const { return c == u' ' || c == u'\\'; }
};

// Strips the units that `strip` picks from both ends in place; answers how
// many went from the start.
template <typename Strip>
size_t StripUnits(Text& p, Strip strip) {
  size_t end = p.size();
  while (end > 0 && strip(p[end - 1])) --end;
  size_t lead = 0;
  while (lead < end && strip(p[lead])) ++lead;
  p.resize(end);
  if (lead > 0) p.erase(0, lead);
  return lead;
}

// The backslashes that stripping `lead` units from the start of a text, and
// its end after `size` more, leaves, where they are then.
void KeepSlashesWithin(TSlashes& slashes, size_t lead, size_t size) {
  // Most texts lose units from their end only; the positions are in order.
  if (lead == 0) {
    while (!slashes.empty() && slashes.back() >= size) slashes.pop_back();
    return;
  }
  size_t kept = 0;
  for (const uint32_t k : slashes)
    if (k >= lead && k - lead < size) slashes[kept++] = static_cast<uint32_t>(k - lead);
  slashes.resize(kept);
}

// Without the endings ".lnk", ".exe" and ".dll", however often they are repeated,
// each removal trimmed; no other unit folds onto the dot.
TextView WithoutTailSuffixes(TextView text) {
  for (int pass = 0; pass < 16 && text.size() >= 4 && text[text.size() - 4] == u'.'; ++pass) {
    const TextView ending = text.substr(text.size() - 3);
    const char16_t first = FoldLower(ending.front());
    if (!(first == u'l' && GoesOnAs(u"lnk", ending)) && !(first == u'e' && GoesOnAs(u"exe", ending)) &&
        !(first == u'd' && GoesOnAs(u"dll", ending)))
      break;
    text = Trimmed(text.substr(0, text.size() - 4));
  }
  return text;
}

// 0-based position of the last backslash of `p`, npos when none; eight units
// a step from the end where the build has SSE2: the last element of a text
// being closed is mostly a long name.
size_t LastSlash(TextView p) {
  size_t end = p.size();
#if defined(__SSE2__)
  const __m128i slash = _mm_set1_epi16(u'\\');
  for (; end >= 8; end -= 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.data() + end - 8));
    // Two mask bits a unit: the highest set bit lies in the last backslash.
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, slash)));
    if (mask != 0) return end - 8 + static_cast<size_t>(std::bit_width(mask) - 1) / 2;
  }
#endif
  return p.substr(0, end).rfind(u'\\');
}

void Closing(Text& p, bool endedWithSlash) {
  if (!endedWithSlash) StripUnits(p, TEndUnit());
  bool dropped = false;
  for (int n = 0; n < kMaxOccurrences && !p.empty(); ++n) {
    const size_t slash = LastSlash(p);
    const size_t tailStart = slash == Text::npos ? 0 : slash + 1;
    const TextView tail = TextView(p).substr(tailStart).substr(0, kMaxTailElement);
    const TextView last = AlphaNumSpan(WithoutTailSuffixes(AlphaNumSpan(tail)));
    if (!GLOB_GenericPathWords->Exists(last)) break;
    p.resize(slash == Text::npos ? 0 : slash);
    dropped = true;
  }
  if (endedWithSlash || dropped) {
    KeepPart(p, TrimmedCharFromEnds(TrimmedView(p), u'\\', true));
    if (!p.empty()) p += u'\\';
    return;
  }
  StripUnits(p, TEndUnit());
}

// The steps below are taken by few texts: kept out of the common path.

// True when P was cut at a download manager's folder (the reduction is then done).
[[gnu::cold, gnu::noinline]] bool CutAtDownloadManager(Text& p) {
  for (TextView manager : kDownloadManagers) {
    if (const int32_t m = PosByUnit(manager, p); m > 0) {
      CutAt(p, m + Length(manager) - 1);
      return true;
    }
  }
  return false;
}

[[gnu::cold, gnu::noinline]] void CutAtWebApps(Text& p) {
  if (const int32_t w = PosByUnit(u"\\user data\\default\\web applications\\", p); w > 0) CutAt(p, w);
}

// For a text that begins with kLocalAppData followed by the runtime's usage logs.
[[gnu::cold, gnu::noinline]] void KeepClrLogProgram(Text& p) {
  KeepPart(p, WithoutSuffixes(ViewFrom(p, LastSlashBefore(p, Length(p) + 1) + 1), kClrLogSuffixes));
}

[[gnu::cold, gnu::noinline]] void DropExtensionFolder(Text& p) {
  const size_t start = p.find_first_not_of(u'\\');
  if (start == Text::npos) return;
  const TextView body = TextView(p).substr(start, p.find_last_not_of(u'\\') + 1 - start);
  const size_t slash = body.rfind(u'\\');
  if (slash != TextView::npos && StartsWithLiteral(u"extension", body.substr(slash + 1)))
    p = Text(body.substr(0, slash));
}

[[gnu::cold, gnu::noinline]] void CutAtDownloadFolder(Text& p) {
  for (int32_t n = 0, from = 1; n < kMaxOccurrences; ++n) {
    const int32_t d = PosByUnit(u"\\download", p, from);
    if (d == 0 || Length(p) <= d + 12) break;
    if (At(p, d + 9) == u'\\' || At(p, d + 10) == u'\\') {
      CutAt(p, d);
      break;
    }
    from = d + 1;
  }
}

// Writes the reduction of `item` into `p`, which `item` must not view. Answers
// whether the reduction of the item's lower-case fold is the fold of `p`: every
// step finds its patterns by folded compares or by units without case, and
// inserts only lower-case units, except the one that writes "Pale Moon".
bool Reduce(TextView item, Text& p) {
  const TextView trimmed = Trimmed(item);
  if (trimmed.size() <= 2) {
    p.clear();
    return true;
  }
  TextView source = trimmed;
  if (source.front() == u'"' && source.back() == u'"' && FastCountChar(u'"', source) == 2)
    source = TrimmedView(source.substr(1, source.size() - 2));
  // Room for the closing backslash, so that adding it does not move the text.
  p.reserve(trimmed.size() + 1);
  p.clear();
  p.append(source);

  thread_local TSlashes slashes;
  const TItemShape shape = SurveyShape(p, slashes);
  const bool foldable = !shape.paleMoon;
  if (shape.valueName) TakePathValueName(p);
  DropBrowserLevels(p, shape);
  // Every manager's folder ends in "manager\".
  if (shape.manager && CutAtDownloadManager(p)) return foldable;
  if (IsAppPathsKey(p)) return foldable;
  if (shape.webApps) CutAtWebApps(p);
  if (!GeneraliseClassKey(p)) {
    p.clear();
    return foldable;
  }
  GeneraliseProfiles(p, shape);
  if (BeginsAs(u"c:\\users\\x\\appdata\\local\\", 3, p)) {
    if (StartsWithLiteral(u"microsoft\\clr_", TextView(p).substr(kLocalAppData.size()))) {
      KeepClrLogProgram(p);
      return foldable;
    }
    if (shape.desktop || shape.startMenu) DropLeadingUserFolders(p, shape);
  }
  if (shape.ext) DropExtensionFolder(p);
  if (Length(p) < 3) {
    p.clear();
    return foldable;
  }
  const bool endedWithSlash = p.back() == u'\\';
  if (!endedWithSlash) {
    TrimInPlace(p);
    p += u'\\';
  }

  if (shape.download) CutAtDownloadFolder(p);
  if (shape.ext) DropBrowserExtensionWords(p);
  // Most texts are still what the survey walked, and keep its backslashes.
  if (!IsUnedited(p, source))
    CollectSlashes(p, slashes);
  else if (p.size() > source.size())
    slashes.push_back(static_cast<uint32_t>(source.size()));
  if (CutAtPluginFolder(p, slashes)) return foldable;
  const size_t lead = StripUnits(p, TBlankOrSlash());
  KeepSlashesWithin(slashes, lead, p.size());
  if (CutAtSubFolder(p, slashes) == 2) return foldable;
  Closing(p, endedWithSlash);
  return foldable;
}

// Four units, when none is above ASCII, folded to lower case at once: in each
// 16-bit lane bit 7 of the sums tells "at least A" and "beyond Z" apart.
constexpr uint64_t kAboveAscii = 0xFF80FF80FF80FF80u;
uint64_t FoldedAscii4(uint64_t units) {
  const uint64_t fromA = units + 0x003F003F003F003Fu;
  const uint64_t beyondZ = units + 0x0025002500250025u;
  return units | ((fromA & ~beyondZ & 0x0080008000800080u) >> 2);
}

// Whether `folded` is `text` folded to lower case, unit by unit. Compared
// from the end: texts of one length asked about in a row are mostly files of
// one folder, which share their beginning and part near their end.
bool IsFoldOf(TextView folded, TextView text) {
  size_t k = text.size();
  for (; k >= 4; k -= 4) {
    uint64_t units, wanted;
    std::memcpy(&units, text.data() + k - 4, sizeof units);
    std::memcpy(&wanted, folded.data() + k - 4, sizeof wanted);
    if ((units & kAboveAscii) != 0) break;
    if (FoldedAscii4(units) != wanted) return false;
  }
  for (; k > 0; --k)
    if (folded[k - 1] != FoldLower(text[k - 1])) return false;
  return true;
}

// `text` folded to lower case into `out`, in the room of its last text.
void AssignFolded(Text& out, TextView text) {
  out.resize(text.size());
  size_t k = 0;
  for (; k + 4 <= text.size(); k += 4) {
    uint64_t units;
    std::memcpy(&units, text.data() + k, sizeof units);
    if ((units & kAboveAscii) != 0) break;
    units = FoldedAscii4(units);
    std::memcpy(out.data() + k, &units, sizeof units);
  }
  for (; k < text.size(); ++k) out[k] = FoldLower(text[k]);
}

// Reductions by the exact text, whether the reduction of the text's fold is
// the answer's fold beside each: a scan reduces half its texts again after
// thousands of others. Slots for some six times the texts a scan of a few
// hundred programs reduces: one text per hash, and fewer slots push out texts
// asked again.
using TKeptParts = TKeptTextMemo<bool, 17>;

// The last few reductions, each kept with the room of its texts: a scan
// reduces the same text from several routines in a row, and the generic form
// again once folded to lower case, which the fold of the answer answers. Those
// pushed out are looked up in the kept ones before being made anew. One per
// thread: not safe across threads.
class TRecentParts {
 public:
  const Text& Get(TextView item) {
    // An entry not yet used holds the empty text, whose reduction it holds too.
    for (TEntry& e : FEntries) {
      if (e.item.size() != item.size()) continue;
      if (SameRecentText(e.item.data(), item.data(), item.size())) return e.part;
      if (e.foldable && IsFoldOf(item, e.item)) {
        if (!e.folded) AssignFolded(e.foldedPart, e.part);
        e.folded = true;
        return e.foldedPart;
      }
    }
    // Built in a buffer of its own: `item` may view an entry.
    const size_t slot = TKeptParts::SlotFor(item);
    TextView kept;
    bool foldable;
    if (const bool* keptFoldable = FKept.FindAt(slot, item, &kept)) {
      FWork.assign(kept);
      foldable = *keptFoldable;
    } else {
      foldable = Reduce(item, FWork);
      FKept.KeepAt(slot, item, FWork, foldable);
    }
    TEntry& e = FEntries[FNext];
    FNext = (FNext + 1) % FEntries.size();
    e.item.assign(item);
    e.part.swap(FWork);
    e.foldable = foldable;
    e.folded = false;
    return e.part;
  }

  // Forgets every reduction, recent or kept; the room of the recent ones stays.
  void Forget() {
    for (TEntry& e : FEntries) {
      e.item.clear();
      e.part.clear();
      e.foldable = false;
      e.folded = false;
    }
    FKept.Clear();
  }
  bool HoldsNoneKept() const { return FKept.Empty(); }

 private:
  struct TEntry {
    Text item;
    Text part;
    Text foldedPart;  // made when first asked for
    bool foldable = false;
    bool folded = false;
  };
  std::array<TEntry, 8> FEntries;
  size_t FNext = 0;
  Text FWork;  // holds a dropped answer's room for the next one
  TKeptParts FKept;
};

thread_local TRecentParts t_recentParts;

}  // namespace

TextView ReduceItemToAppPartView(TextView item) { return t_recentParts.Get(item); }

Text ReduceItemToAppPartCore(TextView item) { return Text(t_recentParts.Get(item)); }

TextView ReduceItemToAppPartViewKeepingWindow(TextView item) {
  ProcessMessagesThrottled(u"ReduceItemToAppPart");
  return t_recentParts.Get(item);
}

Text ReduceItemToAppPart(TextView item) { return Text(ReduceItemToAppPartViewKeepingWindow(item)); }

void RegisterItemAppPartMemo() {
  engine::RegisterContainer({u"ItemAppPartMemo", engine::ContainerLifetime::EmptiedByClearAll, std::monostate{},
                             [] { t_recentParts.Forget(); }, [] { return t_recentParts.HoldsNoneKept(); }});
}

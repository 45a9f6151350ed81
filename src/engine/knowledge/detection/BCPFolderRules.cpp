#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/knowledge/detection/BCPItemWords.h"
#include "engine/knowledge/detection/BCPNamesTextMarks.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/packages/MicrosoftPackageName.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FoldedPairSignature.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr size_t kFolderWindowStart = 4;  // after "c:\"
constexpr size_t kFolderWindowLength = 64;

const Text kCacheWords[] = {u"cache", u"temp", u"tmp", u"\\", u"_"};
const Text kMicrosoftMarks[] = {u"Microsoft", u"\\MS", u"\\\\Windows "};
const Text kMicrosoftStarts[] = {u"MS", u"edge"};
const Text kMicrosoftProgramFolders[] = {u"program files\\microsoft\\", u"program files (x86)\\microsoft\\"};
const Text kExeTails[] = {u"_exe", u".exe"};

bool SameJoined(TextView w, TextView head, TextView joint, TextView tail) {
  return w.size() == head.size() + joint.size() + tail.size() && FastStartsText(head, w) &&
         FastSameText(w.substr(head.size(), joint.size()), joint) && FastEndsText(tail, w);
}

// The words of the names text S, found once for it.
struct TNamesWords {
  TextView s;
  const TBCPNamesWords& found;
  TextView operator[](size_t i) const { return s.substr(found.places[i].at, found.places[i].length); }
};

// W is a word of the names, or two neighbours joined by a blank or directly.
bool IsNamesWord(TextView w, const TNamesWords& words) {
  if ((words.found.lengths & TBCPNamesWords::LengthBit(w.size())) == 0) return false;
  for (size_t i = 0; i < words.found.places.size(); ++i) {
    const TextView word = words[i];
    if (FastSameText(w, word)) return true;
    if (i == 0) continue;
    // Only the lengths of most pairs differ, which is told without a call.
    const TextView before = words[i - 1];
    const size_t pair = before.size() + word.size();
    if (w.size() == pair + 1 && SameJoined(w, before, u" ", word)) return true;
    if (w.size() == pair && SameJoined(w, before, u"", word)) return true;
  }
  return false;
}

// Whether a word of `pieces` joined by blanks, as SplitText(u' ', joined, true,
// false, 1024) lists them, is a word of the names. `also` parts words as a
// blank does. Seen in place: no list of copies, no joined text.
bool AnyNamesWordIn(std::initializer_list<TextView> pieces, char16_t also, const TNamesWords& names) {
  constexpr int32_t kMostWords = 1024;
  auto parts = [also](char16_t c) { return c == u' ' || c == also; };
  // A text without any separator yields no word at all.
  if (pieces.size() == 1 && std::none_of(pieces.begin()->begin(), pieces.begin()->end(), parts)) return false;
  int32_t listed = 0;
  for (const TextView piece : pieces) {
    size_t start = 0;
    for (size_t i = 0; i <= piece.size(); ++i) {
      if (i < piece.size() && !parts(piece[i])) continue;
      const TextView word = piece.substr(start, i - start);
      start = i + 1;
      if (word.empty() || TrimmedView(word).empty()) continue;
      if (IsNamesWord(word, names)) return true;
      if (++listed == kMostWords) return false;
    }
  }
  return false;
}

// The words of B with backslashes as blanks, of B without cache words, and of
// B's letter and digit runs three ways.
bool ItemHasNamesWord(TextView b, const TNamesWords& names) {
  if (AnyNamesWordIn({b}, u'\\', names)) return true;
  const Text cleaned = ReplaceAnyText(b, kCacheWords, u" ");
  if (cleaned != b && AnyNamesWordIn({TextView(cleaned)}, u' ', names)) return true;
  const Text digitsDot = ReplaceNonLettersDigitsPlusDot(b, u' ');
  const Text plus = ReplaceNonLettersPlus(b, u' ');
  const Text plusDot = ReplaceNonLettersPlusDot(b, u' ');
  return AnyNamesWordIn({TextView(digitsDot), TextView(plus), TextView(plusDot)}, u' ', names);
}

// Whether the item's words name the program: its name begins B or a folder of
// B, or a word of B is a word (or word pair) of the names.
bool OwnerTest(TextView b, TextView a, TBCPNames r, TextView s) {
  if (!BCP_IsValidDetection_by_RTCB(b, r) || !BCP_IsValidDetection_by_RTCB(a, r) ||
      !BCP_IsValidDetection_by_AppSuffix(b, r, s)) {
    return false;
  }
  for (const TextView name : r) {
    if (FastStartsText(name, b)) return true;
  }
  if (BCP_NamesAnyAfterBackslash(b, r, false)) return true;
  return ItemHasNamesWord(b, TNamesWords{s, BCP_NamesWords(s)});
}

TextView FolderWindow(TextView a) {
  if (a.size() < kFolderWindowStart) return {};
  return a.substr(kFolderWindowStart - 1, kFolderWindowLength);
}

bool NamesPythonOrRuntime(TBCPNames r) {
  for (const TextView name : r) {
    if (FastStartsText(u"python", name) || FastContainsText(u"runtime", name)) return true;
  }
  return false;
}

bool IsWindowsAppName(TextView b) {
  if (GLOB_BCP_WindowsAppNames == nullptr) return false;
  const Text lower = FastLowerCase(b);
  return GLOB_BCP_WindowsAppNames->Exists(lower) || GLOB_BCP_WindowsAppNames->Exists(RemoveSuffixes(lower, kExeTails));
}

TextView FirstWordHead(TextView name) {
  return TrimToClassView(TrimToClassView(FirstWordView(name), false, true, IsLetterOrDigit), true, true, IsLetter);
}

// The heads are the same for every item: kept with the program's forms while
// a validation runs.
bool NamesFirstWordOf(TextView b, const TFoldedPairSignature& pairs, TBCPNames r) {
  auto named = [&](TextView f, TextView name) {
    return Length(f) > 2 && f.size() != name.size() && pairs.MayOccur(f) && FastContainsText(f, b);
  };
  TBCPNamesTextMarks* marks = TBCPNamesMarksScope::FindNames(r);
  if (marks == nullptr)
    return std::any_of(r.begin(), r.end(), [&](const TextView name) { return named(FirstWordHead(name), name); });
  if (!marks->firstWordHeads) {
    std::vector<TextView> heads;
    heads.reserve(r.size());
    for (const TextView name : r) heads.push_back(FirstWordHead(name));
    marks->firstWordHeads = std::move(heads);
  }
  for (size_t i = 0; i < r.size(); ++i)
    if (named((*marks->firstWordHeads)[i], r[i])) return true;
  return false;
}

}  // namespace

// Found with the item's words, in the pass the rules make over A anyway.
bool BCP_HasSystemPathPart(TextView text) { return TBCPWords(text).HoldsSystemPathPart(); }

bool BCP_IsValidDetection_by_SpecialT(TextView b, TextView a, TBCPNames r, TextView s, bool& decided) {
  decided = false;
  if (!TBCPPlaces(a).FolderStarts(TBCPFolderStart::Temp)) return true;
  decided = true;
  return OwnerTest(b, a, r, s);
}

bool BCP_IsValidDetection_by_SpecialW(TextView b, TextView a, TBCPNames r, TextView s, bool ms, bool& decided) {
  const TBCPPlaces places(a);
  decided = true;
  if (places.Starts(TBCPStart::WindowsInf)) return false;
  if (places.Starts(TBCPStart::WindowsInstallerCode)) return true;
  decided = false;
  if (!places.FolderStarts(TBCPFolderStart::Windows) || places.FolderStarts(TBCPFolderStart::WindowsWork)) return true;
  decided = true;
  if (TBCPWords(b).Holds(TBCPWord::Macromed) && FastContainsText(u"adobe", s) &&
      (FastContainsText(u"flash", s) || FastContainsText(u"activex", s))) {
    return true;
  }
  if (!ms && (places.FolderStarts(TBCPFolderStart::WindowsSys) || FastCountChar(u'\\', FolderWindow(a)) == 1)) {
    return NamesPythonOrRuntime(r);
  }
  return OwnerTest(b, a, r, s);
}

bool BCP_IsValidDetection_by_SCD(TextView b, TextView a, bool ms, bool pkg, TBCPNames r, TextView s, bool& skipRTRA) {
  (void)s;
  skipRTRA = false;
  if (pkg) return ms == IsMicrosoftPackageName(b);
  if (!BCP_HasSystemPathPart(a)) return true;
  if (ms && !FastContainsAnyText(kMicrosoftMarks, b) && !FastStartsWithAnyText(kMicrosoftStarts, b) &&
      !FastContainsAnyText(kMicrosoftProgramFolders, a)) {
    return IsWindowsAppName(b) || (FastContainsText(u"\\WindowsApps\\", a) && FastContainsText(u"microsoft.", a));
  }
  const TFoldedPairSignature pairs(b);
  for (const TextView name : r) {
    if (pairs.MayOccur(name) && FastContainsText(name, b)) return true;
  }
  if (NamesFirstWordOf(b, pairs, r)) return true;
  skipRTRA = true;
  return BCP_IsValidDetection_by_RTRA(b, r);
}

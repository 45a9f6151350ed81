#include "engine/knowledge/detection/BCPItemSplit.h"

#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr TextView kWindowsApps = u"c:\\program files\\windowsapps\\";
constexpr int32_t kSteamNameStart = 18;   // "steam" in "c:\program files\steam"
constexpr int32_t kProgramFilesEnd = 16;  // the last character of "c:\program files"
constexpr int32_t kMaxStepsUp = 6;
constexpr TextView kNativeHosts = u"\\nativemessaginghosts\\";
constexpr TUnitPattern kNativeHostsPattern(kNativeHosts);

const Text kBinaryExtensions[] = {u".exe", u".dll"};
const Text kSteamExtensions[] = {u".exe", u".dll", u".url", u".lnk"};
constexpr TextView kSharedFolderWords[] = {u"common", u"shared", u"windowsapps"};
const Text kSetupSuffixes[] = {u"uninstal.exe", u"uninstall.exe", u"setup.exe", u".lnk", u".dll", u".exe"};

// The extensions kSetupSuffixes end with: a name ending with none of them
// keeps its end, blanks and all, so the list need not be walked.
bool EndsLikeSetupSuffix(TextView name) {
  if (name.size() < 4 || name[name.size() - 4] != u'.') return false;
  const char16_t* ext = name.data() + name.size() - 3;
  const char16_t a = FoldLower(ext[0]), b = FoldLower(ext[1]), c = FoldLower(ext[2]);
  return (a == u'e' && b == u'x' && c == u'e') || (a == u'l' && b == u'n' && c == u'k') ||
         (a == u'd' && b == u'l' && c == u'l');
}

// FastContainsAnyText over kSharedFolderWords in one walk: a window is compared
// only where its first unit folds onto a word's first letter, which the
// comparison requires. Only the letters themselves and units beyond ASCII can.
bool HoldsSharedFolderWord(TextView text) {
  constexpr TUnitSet<6> kMayFoldOntoFirst({u'c', u's', u'w', u'C', u'S', u'W'}, 0, 0x7F);
  return UnitScan::FirstWhere(kMayFoldOntoFirst, text, 0, [&](size_t at) {
           const char16_t first = FoldLower(text[at]);
           for (const TextView word : kSharedFolderWords)
             if (word.front() == first && FastStartsText(word, text.substr(at))) return true;
           return false;
         }) != TextView::npos;
}

// The set folds what it is asked about itself.
bool IsGenericPathWord(TextView word) {
  if (GLOB_GenericPathWords == nullptr) InstalledApps_Helper_Init();
  return GLOB_GenericPathWords && GLOB_GenericPathWords->Exists(word);
}

// GetSplitPart(u'\\', path, index) without splitting the whole path: the
// 0-based `index`th non-empty element, empty when the path has no "\". A step
// an element, not a unit: each step is a test that can go either way.
TextView PathPart(TextView path, int32_t index) {
  size_t end = NextUnit(path, u'\\');
  if (end == TextView::npos) return TextView();
  for (size_t start = 0;; start = end + 1, end = NextUnit(path, u'\\', start)) {
    if (end == TextView::npos) end = path.size();
    if (end > start && index-- == 0) return path.substr(start, end - start);
    if (end == path.size()) return TextView();
  }
}

// ReplaceTextIgnoreCase in place: the text after a replacement is the one the
// next search would have read.
template <size_t N>
void ReplaceWhereFound(Text& t, const TUnitPattern& oldText, const char16_t (&newText)[N]) {
  const TextView with = LiteralView(newText);
  for (int32_t hit = PosByUnit(oldText, t); hit > 0;
       hit = PosByUnit(oldText, t, hit + static_cast<int32_t>(with.size()))) {
    t.replace(static_cast<size_t>(hit - 1), oldText.text.size(), with);
  }
}

// What the steps after the name is found read of it, in one walk: how many
// backslashes it holds, and whether a dot in it is followed by a unit folding
// onto "c", which "acrobat.chrome" needs. A plain value: safe across threads.
struct TNameUnits {
  explicit TNameUnits(TextView t) {
    constexpr TUnitSet<2> kSlashOrDot({u'\\', u'.'});
    UnitScan::FirstWhere(kSlashOrDot, t, 0, [&](size_t k) {
      if (t[k] == u'\\')
        ++backslashes;
      else if (k + 1 < t.size() && FoldLower(t[k + 1]) == u'c')
        dotBeforeC = true;
      return false;
    });
  }
  size_t backslashes = 0;
  bool dotBeforeC = false;
};

// Every one of the `n` backslashes doubled, in place. Each unit is written
// twice and the second copy kept only for a backslash, so no step waits on a
// test of the unit; the units before the first backslash stay where they are.
void DoubleBackslashes(Text& t, size_t n) {
  if (n == 0) return;
  size_t from = t.size();
  t.resize(from + n);
  for (size_t to = t.size(); to > from;) {
    const char16_t c = t[--from];
    t[to - 1] = c;
    t[to - 2] = c;
    to -= c == u'\\' ? 2 : 1;
  }
}

// Most parts have nothing to trim, which is told inline.
void TrimSplitPart(Text& t) {
  if (!t.empty() && t.front() > 0x20 && t.back() > 0x20) return;
  KeepPart(t, TrimmedView(t));
}

// FastLowerCase without a second copy. The lower-case table maps only A to Z
// of the ASCII units, and maps a folded unit to itself: an item of ASCII alone,
// the usual one, folds eight units a step where the machine allows, the last
// step overlapping the one before; one with other units goes through the table.
void FoldLowerInPlace(Text& t) {
#if defined(__SSE2__)
  if (t.size() >= 8) {
    const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i beforeA = _mm_set1_epi16(u'A' - 1), afterZ = _mm_set1_epi16(u'Z' + 1);
    const __m128i caseBit = _mm_set1_epi16(u'a' - u'A');
    __m128i beyondAscii = _mm_setzero_si128();
    const auto foldAt = [&](size_t at) {
      auto* units = reinterpret_cast<__m128i*>(t.data() + at);
      const __m128i block = _mm_loadu_si128(units);
      beyondAscii = _mm_or_si128(beyondAscii, _mm_and_si128(block, nonAsciiBits));
      const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(block, beforeA), _mm_cmplt_epi16(block, afterZ));
      _mm_storeu_si128(units, _mm_add_epi16(block, _mm_and_si128(upper, caseBit)));
    };
    size_t at = 0;
    for (; at + 8 <= t.size(); at += 8) foldAt(at);
    if (at < t.size()) foldAt(t.size() - 8);
    if (_mm_movemask_epi8(beyondAscii) == 0) return;
    for (char16_t& c : t) c = FoldLower(c);
    return;
  }
#endif
  char16_t units = 0;
  for (const char16_t c : t) units |= c;
  if (units < 0x80) {
    for (char16_t& c : t) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
  } else {
    for (char16_t& c : t) c = FoldLower(c);
  }
}

bool HasLetter(TextView text) {
  for (const char16_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

// Every drive becomes c:. True when the text names one.
bool FoldDrives(Text& t) {
  bool drive = false;
  ForEachUnit(t, u':', [&](size_t p) {
    if (p > 0 && p + 1 < t.size() && t[p + 1] == u'\\' && IsLetter(t[p - 1])) {
      t[p - 1] = u'c';
      drive = true;
    }
  });
  return drive;
}

// The markers that begin a path embedded in an item.
constexpr TUnitPattern kEmbeddedProgramFiles(u"\\program file");
constexpr TUnitPattern kEmbeddedUsers(u"\\users\\");

// The letters and the blank that follow a backslash in a lower-case text, one
// bit each: a pattern needing a pair the text lacks is not searched for. The
// split's cuts and replacements add no pair, save the path taken out of a text.
// The same walk tells whether the text may be cut at an embedded path: only
// where the marker stands at a backslash, and not in a text that opens with it
// after its drive. In a lower-case text the folded search for a marker finds
// just its own units; the replacements make no marker and leave the opening as
// it is. A plain value: safe across threads.
class TAfterSlashes {
 public:
  explicit TAfterSlashes(TextView t) {
    ForEachUnit(t, u'\\', [&](size_t k) {
      if (k + 1 >= t.size()) return;
      const char16_t next = t[k + 1];
      FSeen |= Bit(next);
      if (next == u'p')
        Note(FProgramFiles, kEmbeddedProgramFiles.text, t, k);
      else if (next == u'u')
        Note(FUsers, kEmbeddedUsers.text, t, k);
    });
  }
  bool Has(char16_t c) const { return (FSeen & Bit(c)) != 0; }
  bool MayCutAtProgramFiles() const { return FProgramFiles == TMarker::Seen; }
  bool MayCutAtUsers() const { return FUsers == TMarker::Seen; }

 private:
  // Opening: the text opens with the marker after its drive, and is not cut at it.
  enum class TMarker : uint8_t { Unseen, Seen, Opening };

  static uint32_t Bit(char16_t c) {
    if (c >= u'a' && c <= u'z') return uint32_t{1} << (c - u'a');
    return c == u' ' ? uint32_t{1} << 26 : 0;
  }
  // Notes the marker where the backslash at `k` begins it, unless it was met before.
  static void Note(TMarker& state, TextView marker, TextView t, size_t k) {
    if (state != TMarker::Unseen || t.size() - k < marker.size() ||
        std::memcmp(t.data() + k, marker.data(), marker.size() * sizeof(char16_t)) != 0)
      return;
    state = k == 2 ? TMarker::Opening : TMarker::Seen;
  }
  uint32_t FSeen = 0;
  TMarker FProgramFiles = TMarker::Unseen;
  TMarker FUsers = TMarker::Unseen;
};

// Whether a lower-case text may hold "hkey_current_user": a "_cu" is where
// every occurrence has its first "_". Most items hold no "_" at all, and the
// others mostly go on with "l" or "cl".
bool MayNameCurrentUserHive(TextView t) {
  constexpr TUnitSet<1> kLowLine({u'_'});
  return UnitScan::FirstWhere(kLowLine, t, 0, [&](size_t k) {
           return k + 2 < t.size() && t[k + 1] == u'c' && t[k + 2] == u'u';
         }) != TextView::npos;
}

// True when the text was cut at the embedded path the marker begins. A text
// that opens with the marker after its drive holds no earlier one (the marker
// opens with a backslash), and the usual item is such a text.
bool CutAtEmbeddedPath(Text& t, const TUnitPattern& marker) {
  if (t.size() > 2 && TextView(t).substr(2).starts_with(marker.text)) return false;
  const int32_t p = PosByUnit(marker, t);
  if (p < 4) return false;
  t = ExtractPathFromText(u"c:" + CopyFrom(t, p), false);
  return true;
}

Text SteamAppPart(TextView item) {
  Text t = CopyFrom(item, kSteamNameStart);
  if (FastEndsWithAnyText(kSteamExtensions, t)) t = Copy(t, 1, Length(t) - 4);
  const Text folder = Copy(t, 1, FastLastPosText(u"\\", t));
  const Text last = ExtractLastPathElement(folder);
  if (Length(last) > 3 && FastEndsText(last + u"\\" + last, TrimTrailingBackslashes(t))) t = ExtractParentPath(t);
  return ReplaceTextIgnoreCase(t, u"\\common\\", u"\\");
}

// Two folders below Program Files name the product; a generic file or folder
// name goes, up to six levels. False when nothing naming is left.
bool ProgramFilesAppPart(Text& t) {
  size_t third = NextUnit(t, u'\\', kProgramFilesEnd - 1);
  for (int n = 1; n < 3 && third != Text::npos; ++n) third = NextUnit(t, u'\\', third + 1);
  const int32_t p = third == Text::npos ? 0 : static_cast<int32_t>(third + 1);
  // Cut in place: `t` keeps its room.
  if (p > 3 &&
      !HoldsSharedFolderWord(TextView(t).substr(kProgramFilesEnd - 1, static_cast<size_t>(p - kProgramFilesEnd))) &&
      t.find(u'\\', static_cast<size_t>(p)) != Text::npos && !IsGenericPathWord(PathPart(t, 2))) {
    t.resize(static_cast<size_t>(p));
  }
  if (FastEndsWithAnyText(kBinaryExtensions, t)) {
    const TextView file = ExtractLastPathElementView(t);
    const TextView base = file.size() > 4 ? file.substr(0, file.size() - 4) : TextView();
    if (IsGenericPathWord(base)) t.resize(t.size() - file.size());
  }
  TextView kept = t;  // the walk up reads views; `t` is cut once at its end
  for (int32_t step = 0; step < kMaxStepsUp; ++step) {
    const TextView last = ExtractLastPathElementView(kept);
    if (Length(last) >= 3 && !IsGenericPathWord(last) && HasLetter(last)) break;
    kept = ExtractParentPathView(kept);
    if (Length(kept) < 3) return false;
  }
  KeepPart(t, kept);
  return true;
}

Text DocumentAppPart(TextView t) {
  Text rest = CopyFrom(t, FastPosText(u"document", t));
  const size_t slash = rest.find(u'\\');
  if (slash == Text::npos) return Text();
  rest = rest.substr(slash + 1);
  const Text last = ExtractLastPathElement(rest);
  if (last.find(u'.') != Text::npos && !FastEndsText(u"\\", rest)) rest = ExtractParentPath(rest);
  return engine::ReduceItem(rest);
}

// The program part a split cuts out of its item, where it is not a view of A,
// its room kept from split to split. One per thread.
thread_local TRoomHome<Text> t_partRoom;

// The question and answer of a split made whole, their room kept likewise.
struct TNameExchange {
  TBCPNameQuestion question;
  TBCPNameAnswer answer;
};
thread_local TRoomHome<TNameExchange> t_nameExchange;

}  // namespace

TBCPSplit BCP_SplitItem(TextView item) {
  TBCPSplit out;
  BCP_SplitItemInto(item, out);
  return out;
}

void BCP_SplitItemInto(TextView item, TBCPSplit& out) {
  // Lent for the split: reading the name may pump messages and split again.
  TLentRoom<TNameExchange> exchange(t_nameExchange);
  BCP_SplitItemHead(BCP_HeadInputOf(item), out, exchange->question);
  if (!exchange->question.open) return;
  BCP_AskItemName(exchange->question, exchange->answer);
  BCP_SplitItemTail(exchange->answer, exchange->question.steam, out);
}

TBCPHeadInput BCP_HeadInputOf(TextView item) {
  return {NormalizeItemPathView(item), !item.empty() && item.back() == u'\\'};
}

void BCP_SplitItemHead(const TBCPHeadInput& input, TBCPSplit& out, TBCPNameQuestion& question) {
  question.open = false;
  out.NoName = false;
  out.PKG = false;
  out.B.clear();
  Text& a = out.A;  // built in place; what follows reads views of it
  a.assign(AlphaNumPlusSpan(input.normal));
  FoldLowerInPlace(a);
  const bool drive = FoldDrives(a);
  TAfterSlashes after(a);
  if (drive && after.Has(u'o')) ReplaceWhereFound(a, u"c:\\users\\x\\onedrive\\", u"c:\\users\\x\\");
  if (MayNameCurrentUserHive(a)) ReplaceWhereFound(a, u"hkey_current_user", u"hkey_local_machine");

  const int32_t valuePath = drive && after.Has(u' ') ? PosByUnit(u"\\ : c:\\", a) : 0;
  if (valuePath >= 2) {
    KeepPart(a, TrimmedView(ViewFrom(a, valuePath + 4)));
  } else {
    if (after.Has(u'p') && after.MayCutAtProgramFiles() && CutAtEmbeddedPath(a, kEmbeddedProgramFiles))
      after = TAfterSlashes(a);
    if (after.Has(u'u') && after.MayCutAtUsers() && CutAtEmbeddedPath(a, kEmbeddedUsers)) after = TAfterSlashes(a);
  }
  if (input.endsWithBackslash) {
    TrimSplitPart(a);
    if (!a.empty() && a.back() != u'\\') a += u'\\';
  }
  TextView t = a;

  const int32_t host = after.Has(u'n') ? PosByUnit(kNativeHostsPattern, t) : 0;
  if (host > 0 && FastEndsWithAnyText(kBCPBrowsers, t.substr(0, static_cast<size_t>(host - 1)))) {
    out.B = Text(t.substr(static_cast<size_t>(host - 1) + kNativeHosts.size()));
    return;
  }
  if (after.Has(u'u') && FastStartsText(u"c:\\users\\", t)) {
    const int32_t userData = PosByUnit(u"\\user data\\", t);
    if (userData >= 2) t = t.substr(0, static_cast<size_t>(userData + 10));
  }
  if (FastStartsText(kWindowsApps, t)) {
    const size_t p = t.find(u'\\', kWindowsApps.size());
    const TextView folder = p == TextView::npos ? TextView() : t.substr(kWindowsApps.size(), p - kWindowsApps.size());
    if (folder.find_first_of(u"_.") != TextView::npos) t = t.substr(0, p + 1);
  }
  // Lent for the head: reducing the part may pump messages and split again.
  TLentRoom<Text> partRoom(t_partRoom);
  Text& part = *partRoom;
  bool steam = false;
  if (FastStartsText(u"c:\\program files\\steam", t)) {
    part = SteamAppPart(t);
    t = part;
    steam = true;
  }
  if (FastStartsText(u"c:\\program files", t)) {
    part.assign(t);
    if (!ProgramFilesAppPart(part)) return;
    t = part;
  }
  if (after.Has(u'd') && FastStartsText(u"c:\\users\\", t) && FastStartsText(u"document", PathPart(t, 3))) {
    out.B = DocumentAppPart(t);
    out.NoName = out.B.empty();
    return;
  }
  engine::ReduceItemInto(t, question.reduced);
  question.steam = steam;
  question.open = true;
}

void BCP_AskItemName(const TBCPNameQuestion& question, TBCPNameAnswer& answer) {
  answer.noName = engine::ExtractItemNameAndPackage(question.reduced, answer.name, answer.package);
}

void BCP_SplitItemTail(const TBCPNameAnswer& answer, bool steam, TBCPSplit& out) {
  Text& b = out.B;
  out.NoName = answer.noName;
  out.PKG = !answer.noName && !answer.package.empty();
  if (answer.noName) {
    b.clear();
    return;
  }
  if (out.PKG) {
    b.assign(answer.package);
    return;
  }
  b.assign(AlphaNumPlusSpan(answer.name));
  // The replacement leaves the backslashes as they are.
  const TNameUnits units(b);
  if (units.dotBeforeC) ReplaceWhereFound(b, u"acrobat.chrome", u"acrobat");
  if (!steam) {
    BCP_EnsureData();
    DoubleBackslashes(b, units.backslashes);
    GLOB_BCP_ItemRemover->ProcessInPlace(b);
    TrimSplitPart(b);
  }
  if (EndsLikeSetupSuffix(b)) KeepPart(b, WithoutSuffixes(b, kSetupSuffixes));
  if (FastStartsText(u"tor", b) && FastEndsText(u"firefox", b)) b = ExtractParentPath(b);
  TrimSplitPart(b);
}

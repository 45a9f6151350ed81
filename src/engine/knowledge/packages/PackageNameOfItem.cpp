#include "engine/knowledge/packages/PackageNameOfItem.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr TextView kPackagePathMarkers[] = {
    u"\\windowsapps\\", u"\\apprepository\\", u"\\ApplicationsEx\\", u"\\BackgroundAccessApplications\\",
    u"\\catalogrepository\\", u"\\Storage\\", u"\\Policycache\\", u"\\Families\\", u"\\Systemappdata\\",
    u"\\PushNotifications\\Backup\\", u"\\Dependencies\\", u"\\IndexedDB\\", u"\\ : "};
constexpr size_t kMarkerCount = std::size(kPackagePathMarkers);

constexpr char16_t FoldAsciiLetter(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

constexpr TextView kAppxElement = u"\\appx";
constexpr TextView kPackageElement = u"\\package";
constexpr TextView kSpacedAppx = u" appx";
constexpr size_t kPackageTries = 5;
constexpr size_t kFirstPackageAt = 4;  // 0-based: the search starts at the fifth code unit

// Every text looked for at a backslash or blank: the markers, then the appx
// and package elements and the spaced appx word. One bit each.
constexpr size_t kAppxPlace = kMarkerCount, kPackagePlace = kMarkerCount + 1, kSpacedAppxPlace = kMarkerCount + 2;
constexpr size_t kPlaceCount = kMarkerCount + 3;
using TPlaceBits = uint16_t;
static_assert(kPlaceCount <= 16, "one bit per place");
constexpr TextView PlaceText(size_t k) {
  if (k < kMarkerCount) return kPackagePathMarkers[k];
  return k == kAppxPlace ? kAppxElement : k == kPackagePlace ? kPackageElement : kSpacedAppx;
}
constexpr TPlaceBits kSpacedPlaces = static_cast<TPlaceBits>(1u << kSpacedAppxPlace);

// For each folded ASCII code unit, the places whose code unit at `at` it is:
// a backslash or blank is compared only against the places its next two units
// can start, which rules out nearly every one in one step.
constexpr std::array<TPlaceBits, 0x80> PlacesByUnit(size_t at) {
  std::array<TPlaceBits, 0x80> sets{};
  for (size_t k = 0; k < kPlaceCount; ++k) {
    const char16_t c = FoldAsciiLetter(PlaceText(k)[at]);
    if (c < 0x80) sets[c] |= static_cast<TPlaceBits>(1u << k);
  }
  return sets;
}
constexpr std::array<TPlaceBits, 0x80> kPlacesBySecond = PlacesByUnit(1), kPlacesByThird = PlacesByUnit(2);

constexpr bool PlacesFitTheTables() {
  for (size_t k = 0; k < kPlaceCount; ++k) {
    const TextView t = PlaceText(k);
    if (t.size() < 3 || (t[0] == u' ') != (k == kSpacedAppxPlace) || (t[0] != u' ' && t[0] != u'\\')) return false;
    for (size_t i = 1; i < 3; ++i)
      if (t[i] >= 0x80) return false;
  }
  return true;
}
static_assert(PlacesFitTheTables(), "places lead with their backslash or blank and two ASCII units");

// Where the package name may stand, as 1-based positions (0 when absent),
// found in one walk over the path's backslashes and blanks instead of a search each.
struct TPathMarkers {
  int32_t appx = 0;                                  // the first "\appx"
  int32_t spacedAppx = 0;                            // the first " appx"
  std::array<int32_t, kMarkerCount> first{};         // each marker's first occurrence
  std::array<int32_t, kPackageTries> packages{};     // the first "\package"s
  bool any = false;                                  // whether any place but " appx" was found
  bool slashed = false;                              // whether the path holds a backslash
};

// Calls `visit(at)` for each 0-based `at` that holds a backslash or a blank, in
// order; eight units a step where the machine allows.
template <typename Visit>
void ForEachSlashOrBlank(TextView path, Visit visit) {
  constexpr TUnitSet<2> kSlashOrBlank({u'\\', u' '});
  UnitScan::FirstWhere(kSlashOrBlank, path, 0, [&](size_t at) {
    visit(at);
    return false;
  });
}

// A place's text at `at`: rare, kept out of the walk.
[[gnu::noinline]] void NotePlace(TextView path, size_t at, TPlaceBits candidates, TPlaceBits& pending,
                                 TPathMarkers& found, size_t& packages) {
  const TextView rest = path.substr(at);
  const int32_t pos = static_cast<int32_t>(at + 1);
  for (; candidates != 0; candidates &= static_cast<TPlaceBits>(candidates - 1)) {
    const size_t k = static_cast<size_t>(__builtin_ctz(candidates));
    if (k == kPackagePlace && at < kFirstPackageAt) continue;
    if (!FastStartsText(PlaceText(k), rest)) continue;
    const TPlaceBits bit = static_cast<TPlaceBits>(1u << k);
    if (k < kMarkerCount) {
      found.first[k] = pos;
    } else if (k == kAppxPlace) {
      found.appx = pos;
    } else if (k == kSpacedAppxPlace) {
      found.spacedAppx = pos;
    } else {
      found.packages[packages++] = pos;
      if (packages < kPackageTries) continue;
    }
    pending &= static_cast<TPlaceBits>(~bit);
  }
}

TPathMarkers FindPathMarkers(TextView path) {
  TPathMarkers found;
  size_t packages = 0;
  constexpr TPlaceBits kAllPlaces = static_cast<TPlaceBits>((1u << kPlaceCount) - 1);
  TPlaceBits pending = kAllPlaces;  // places still looked for
  const size_t n = path.size();
  bool slashed = false;
  ForEachSlashOrBlank(path, [&](size_t at) {
    const bool blank = path[at] == u' ';
    slashed |= !blank;
    if (at + 2 >= n) return;
    const char16_t second = FoldLower(path[at + 1]), third = FoldLower(path[at + 2]);
    if ((second | third) >= 0x80) return;
    const TPlaceBits lead = blank ? kSpacedPlaces : static_cast<TPlaceBits>(~kSpacedPlaces);
    const TPlaceBits candidates = kPlacesBySecond[second] & kPlacesByThird[third] & lead & pending;
    if (candidates != 0) NotePlace(path, at, candidates, pending, found, packages);
  });
  constexpr TPlaceBits kMarkerPlaces = static_cast<TPlaceBits>((1u << kMarkerCount) - 1);
  found.any = found.appx > 0 || packages > 0 || (pending & kMarkerPlaces) != kMarkerPlaces;
  found.slashed = slashed;
  return found;
}

// TrimToAlphaNum(text, false) without the copy.
TextView AlphaNumCore(TextView text) {
  size_t first = 0, last = text.size();
  while (first < last && !IsLetterOrDigit(text[first])) ++first;
  while (last > first && !IsLetterOrDigit(text[last - 1])) --last;
  return text.substr(first, last - first);
}

const Text kForeignClassKeys[] = {u"HKEY_CLASSES_ROOT\\CLSID", u"HKEY_CLASSES_ROOT\\AppID",
                                  u"HKEY_CLASSES_ROOT\\appusermodelid", u"HKEY_CLASSES_ROOT\\Installer\\products",
                                  u"HKEY_CLASSES_ROOT\\Installer\\features"};
const Text kForeignFolders[] = {
    u"c:\\users\\x\\AppData\\Local\\Package Cache\\{",
    u"c:\\users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\",
    u"c:\\windows\\installer\\{"};
constexpr char16_t kInstallerFoldersUnderProgramFiles[] =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders\\ : C:\\Program Files\\";

// The path element that starts at 1-based `pos`, up to `maxLen` code units.
TextView PathElementAt(TextView path, int32_t pos, int32_t maxLen) {
  if (pos < 1) pos = 1;
  if (maxLen < 1 || static_cast<size_t>(pos) > path.size()) return TextView();
  const TextView c = path.substr(static_cast<size_t>(pos) - 1, static_cast<size_t>(maxLen));
  return c.substr(0, c.find_first_of(u"\\ "));
}

bool IsPackageCandidate(TextView candidate, bool strict) {
  return !candidate.empty() && IsLikelyPackageName(candidate, strict);
}

// Registry items that never name a package.
bool IsForeignRegistryItem(TextView P) {
  const int32_t L = Length(P);
  if (L < 30 || FastStartsWithAnyText(kForeignClassKeys, P)) return true;
  if (L > 64 && FastContainsText(u"\\Installer\\UserData\\", P) && FastContainsText(u"\\Components\\", P)) return true;
  return FastStartsText(kInstallerFoldersUnderProgramFiles, P) && !TextAt(P, 100, u"WindowsApps");
}

// Folders under a user profile are compared as "c:\users\x\...".
void NeutraliseUser(Text& P) {
  if (CharAt(P, 11) == u'\\') return;
  const int32_t next = FastPosText(u"\\", P, 10);
  if (next <= 0) return;
  P = Text(u"c:\\users\\x\\") + CopyFrom(P, next + 1);
}

}  // namespace

namespace {

// The answers of the strict and of the loose search.
struct TAppxNames {
  Text strict;
  Text loose;
  bool noPlace = false;  // the text holds no place where a package name may stand
};

// Takes the candidates offered in search order: the first that passes the
// strict test is the strict answer, the first that passes the loose one the
// loose answer. A place that tests loosely tests loosely for both. Lives for
// one search: not shared across threads.
class TAppxPicker {
 public:
  TAppxPicker(bool wantStrict, bool wantLoose) : FStrictDone(!wantStrict), FLooseDone(!wantLoose) {}

  // True once every wanted answer is found. The first tests, common to both
  // answers, are made once: most candidates fail them.
  bool Offer(TextView candidate, bool looseHere) {
    if (candidate.empty()) return Done();
    ProcessMessagesThrottled(u"IsLikelyPackageName");
    if (!MayBePackageName(candidate)) return Done();
    std::optional<bool> looseOk;  // asked once for both answers
    auto passesLoose = [&] {
      if (!looseOk) looseOk = IsLikelyPackageNameOfMaybe(candidate, false);
      return *looseOk;
    };
    if (!FLooseDone && passesLoose()) {
      FNames.loose.assign(candidate);
      FLooseDone = true;
    }
    if (!FStrictDone && (looseHere ? passesLoose() : IsLikelyPackageNameOfMaybe(candidate, true))) {
      FNames.strict.assign(candidate);
      FStrictDone = true;
    }
    return Done();
  }
  TAppxNames& Names() { return FNames; }

 private:
  bool Done() const { return FStrictDone && FLooseDone; }

  TAppxNames FNames;
  bool FStrictDone;
  bool FLooseDone;
};

// `markers` are those of `path`.
void OfferCandidates(TextView path, const TPathMarkers& markers, TAppxPicker& pick) {
  if (!markers.slashed) {
    if (pick.Offer(AlphaNumCore(path), false)) return;
    // No unit folds to "@" or "{": the exact search is the case-blind one.
    constexpr TUnitSet<1> kAt({u'@'});
    const size_t at =
        UnitScan::FirstWhere(kAt, path, 0, [&](size_t i) { return i + 1 < path.size() && path[i + 1] == u'{'; });
    if (at != TextView::npos) {
      const int32_t p = static_cast<int32_t>(at + 1);
      const int32_t q = FastPosText(u"?ms-", path, p + 5);
      if (q > 1) pick.Offer(Trim(Copy(path, p + 2, q - p - 2)), false);
    }
    return;
  }

  if (markers.appx > 0 && pick.Offer(PathElementAt(path, markers.appx + 1, 255), true)) return;
  for (size_t k = 0; k < kMarkerCount; ++k) {
    const int32_t p = markers.first[k];
    if (p > 0 && pick.Offer(PathElementAt(path, p + Length(kPackagePathMarkers[k]), 255), false)) return;
  }
  for (const int32_t p : markers.packages) {
    if (p <= 0) break;
    const int32_t slash = FastPosText(u"\\", path, p + 1);
    if (slash <= 0) continue;
    int32_t start = slash + 1;
    if (TextAt(path, start, u"s-1-")) {
      const int32_t skip = FastPosText(u"\\", path, start);
      if (skip <= 0) continue;
      start = skip + 1;
    }
    if (pick.Offer(PathElementAt(path, start, 255), false)) return;
  }
}

// A package's app id after "!" is not part of its name.
void DropAppId(Text& name) {
  if (name.empty()) return;  // most searches find nothing
  const size_t bang = name.rfind(u'!');
  if (bang != Text::npos) name.resize(bang);
  const TextView kept = TrimmedView(name);
  if (kept.size() != name.size()) name = Text(kept);
}

// The search past the walk, for the few items that may name a package: out of
// line, so that the walk and its verdict stay together.
[[gnu::noinline]] TAppxNames AppxNamesAtPlaces(TextView form, TPathMarkers markers, bool noPlace, bool asUser) {
  const int32_t appx = markers.appx > 0 ? markers.appx : markers.spacedAppx;
  TextView P = form;
  Text neutralised;  // made only for a profile folder of another user
  if (appx > 0) {
    const TextView word = ViewFrom(P, appx + 1).substr(0, 128);
    const TextView c = word.substr(0, word.find_first_of(u"\\_."));
    if (IsPackageCandidate(c, false)) return {Text(c), Text(c)};
  }
  if (noPlace) return {};  // the appx candidate was turned down

  if (FastStartsText(u"hkey_", P) && IsForeignRegistryItem(P)) return {};
  if (FastStartsText(u"c:\\", P)) {
    if (asUser) {
      if (Length(P) < 15) return {};
      if (CharAt(P, 11) != u'\\') {
        neutralised.assign(P);
        NeutraliseUser(neutralised);
        P = neutralised;
        markers = FindPathMarkers(P);
      }
    }
    if (FastStartsWithAnyText(kForeignFolders, P)) return {};
  }

  const TextView T = AlphaNumCore(P);
  const int32_t TL = Length(T);
  if (TL < 10) return {};
  if (TL >= 33 && TL <= 39 && CharAt(T, 9) == u'-' && CharAt(T, 14) == u'-' && CharAt(T, 19) == u'-') return {};

  TAppxPicker pick(true, true);
  OfferCandidates(P, markers, pick);
  TAppxNames& names = pick.Names();
  DropAppId(names.strict);
  DropAppId(names.loose);
  return std::move(names);
}

// What the walk over an item's form tells, before any test that may pump messages.
struct TItemWalk {
  TextView form;  // lies in the memo of recent forms until a form is asked for again
  TPathMarkers markers;
  bool asUser = false;
  bool noPlace = false;   // no place where a package name may stand; an appx word perhaps
  bool answered = false;  // no package name, without the search past the walk
};

TItemWalk WalkItem(TextView item) {
  const TextView form = NormalizeItemPathView(item);
  const int32_t L = Length(form);
  const bool tooShort =
      L < 10 || (L < 40 && CharAt(form, 1) == u'{' && (CharAt(form, L) == u'}' || FastEndsText(u"}_is1", form)));
  // Most items hold no place where a package name may stand: one walk over the
  // backslashes and blanks tells, before the tests after it. The markers are
  // built in place.
  TItemWalk walk{form, tooShort ? TPathMarkers() : FindPathMarkers(form)};
  if (tooShort) {
    walk.answered = true;
    return walk;
  }
  walk.asUser = FastStartsText(u"c:\\users\\", form);
  walk.noPlace = walk.markers.slashed && !walk.markers.any && (!walk.asUser || CharAt(form, 11) == u'\\');
  walk.answered = walk.noPlace && walk.markers.appx == 0 && walk.markers.spacedAppx == 0;
  return walk;
}

// How alike two texts of one length are.
enum class TLikeness { Other, OnlyCase, Same };

// Whether `a` and `b` are the same, or differ at most in the case of ASCII
// letters, told in one walk; eight units a step where the machine allows.
// Walked from the end: texts of one length asked about in a row mostly share
// their folder and differ in their file's name.
[[gnu::noinline]] TLikeness LikenessOf(TextView a, TextView b) {
  size_t n = a.size();  // the units not yet compared
  bool same = true;
#if defined(__SSE2__)
  const __m128i caseBit = _mm_set1_epi16(0x20);
  const __m128i beforeA = _mm_set1_epi16(u'a' - 1), afterZ = _mm_set1_epi16(u'z' + 1);
  for (; n >= 8; n -= 8) {
    const size_t i = n - 8;
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + i));
    const __m128i foldedX = _mm_or_si128(x, caseBit);
    // Signed: units from 0x8000 up are no letters either.
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi16(foldedX, beforeA), _mm_cmplt_epi16(foldedX, afterZ));
    const __m128i sameLetter = _mm_and_si128(_mm_cmpeq_epi16(foldedX, _mm_or_si128(y, caseBit)), letter);
    const __m128i equal = _mm_cmpeq_epi16(x, y);
    if (_mm_movemask_epi8(_mm_or_si128(equal, sameLetter)) != 0xFFFF) return TLikeness::Other;
    same = same && _mm_movemask_epi8(equal) == 0xFFFF;
  }
#endif
  for (size_t i = n; i-- > 0;) {
    if (a[i] == b[i]) continue;
    const char16_t x = static_cast<char16_t>(a[i] | 0x20);
    if (x != (b[i] | 0x20) || x < u'a' || x > u'z') return TLikeness::Other;
    same = false;
  }
  return same ? TLikeness::Same : TLikeness::OnlyCase;
}

// The last answers with the texts asked about: the routines of one found item
// ask about the same text several times, some strictly and some loosely, and
// about its lower-case form after its own. The form and the places ignore
// case, so a text that differs from one without any place only in the case of
// ASCII letters holds none either. One per thread: not safe across threads.
class TRecentAppxNames {
 public:
  const TAppxNames& Get(TextView item) {
    // The newest first: most hits are the text just asked about. An entry not
    // yet used holds the empty text with its answer.
    for (size_t back = 1; back <= kEntries; ++back) {
      const TEntry& e = FEntries[(FNext - back) % kEntries];
      if (e.text.size() != item.size()) continue;
      const TLikeness likeness = LikenessOf(e.text, item);
      if (likeness == TLikeness::Same || (likeness == TLikeness::OnlyCase && e.names.noPlace)) return e.names;
    }
    return Search(item);
  }

 private:
  static constexpr size_t kEntries = 8;
  static_assert((kEntries & (kEntries - 1)) == 0, "the ring's index wraps with the counter");

  // Out of line, so that the look-up above stays in few cache lines.
  [[gnu::noinline]] const TAppxNames& Search(TextView item) {
    const TItemWalk walk = WalkItem(item);
    if (!walk.answered) return SearchPlaces(item, walk);
    TAppxNames& names = Take(item);
    names.strict.clear();
    names.loose.clear();
    names.noPlace = walk.noPlace;
    return names;
  }

  // The few items that may name a package.
  [[gnu::noinline]] const TAppxNames& SearchPlaces(TextView item, const TItemWalk& walk) {
    // The search may pump messages and so ask again: the slot is taken after.
    TAppxNames found = AppxNamesAtPlaces(walk.form, walk.markers, walk.noPlace, walk.asUser);
    TAppxNames& names = Take(item);
    names = std::move(found);
    return names;
  }

  TAppxNames& Take(TextView item) {
    TEntry& e = FEntries[FNext % kEntries];
    ++FNext;
    e.text.assign(item);
    return e.names;
  }

  struct TEntry {
    Text text;
    TAppxNames names;
  };
  std::array<TEntry, kEntries> FEntries;
  size_t FNext = 0;  // entries taken so far
};
thread_local TRecentAppxNames t_recentAppxNames;

}  // namespace

Text ExtractAppxNameFromItemCore(TextView path, bool strict) {
  TAppxPicker pick(strict, !strict);
  OfferCandidates(path, FindPathMarkers(path), pick);
  return strict ? pick.Names().strict : pick.Names().loose;
}

Text ExtractAppxNameFromItem(TextView item, bool strict) {
  ProcessMessagesThrottled(u"ExtractAppxNameFromItem");
  const TAppxNames& names = t_recentAppxNames.Get(item);
  return strict ? names.strict : names.loose;
}

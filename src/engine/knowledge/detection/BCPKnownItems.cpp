/*
 * Judges from fixed rules whether an item, given as its application part B and normalised text A,
 * belongs to the program with names r and names' text s. One entry point looks for reasons to
 * reject the item, the other for reasons to accept it; each tries its rules in order and returns
 * at the first that settles the matter. False from either is no opposite verdict, since it is also
 * what comes out when no rule fires. The rules share the word and place masks of BCPItemWords.h.
 * SpacedParts and the caches here keep static state, which ties the code to one thread.
 */
#include <algorithm>
#include <vector>

#include "engine/knowledge/detection/BCPItemWords.h"
#include "engine/knowledge/detection/BCPNamesTextMarks.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTableHits.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FoldedPairSignature.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

// A name must be longer than this, so six units or more, to count as a folder or file of the
// documents.
constexpr int32_t kLongestNamedReference = 5;
constexpr int32_t kShortestPlainPart = 4;
// The three limits on B's length from here on are exclusive: with 48, a B of 47 units is still
// tested.
constexpr int32_t kLongestDriverItem = 48;
constexpr int32_t kLongestPythonItem = 32;
constexpr int32_t kLongestInitialsItem = 16;
// One-based place where the value name begins in A: the AssociationToasts start in
// BCPItemWords.cpp is 93 units long, so the name follows at 94. The two must change together.
constexpr int32_t kToastValueNamePos = 94;
// Element index of the folder below Program Files in an InstallerFolders item: the key gives
// elements 0 to 6, " : C:" is 7, "Program Files" is 8, and the program's folder is 9.
constexpr int32_t kInstallerFoldersProgramIndex = 9;

const Text kDesktopLaunchers[] = {u"\\", u".exe", u".lnk", u".url"};
const Text kSteamRoots[] = {u"Steam", u"SteamApps", u"SteamSteamApps", u"SteamAppsCommon", u"SteamSteamAppsCommon"};
const Text kSteamWorkFolders[] = {u"\\SteamApps\\download", u"\\SteamApps\\shade", u"\\SteamApps\\source",
                                  u"\\SteamApps\\temp"};
const Text kOtherPaints[] = {u".net", u"edge"};
const Text kBinarySuffixes[] = {u".lnk", u".dll", u".exe"};
const Text kPythonEnds[] = {u"python", u"python3.dll", u"python.dll"};
const Text kDriverEnds[] = {u"driver", u"drivers"};
const Text kRootFolderSkips[] = {u"software", u"window", u"prog", u"user"};
const Text kSteamLiteral[] = {u"Steam"};

// The part of A at 0-based `index` among those between backslashes that are
// not empty, seen in place; empty where A holds no backslash. Only a backslash
// folds onto a backslash, so the units are compared as they are.
TextView Element(TextView a, int32_t index) {
  for (size_t start = 0;;) {
    size_t i = NextUnit(a, u'\\', start);
    if (i == TextView::npos) i = a.size();
    // The index drops only for parts that are not empty, as the left test fails first for the
    // others. For "c:\program files\Foo" and index 2, "c:" and "program files" are passed and
    // "Foo" is returned.
    if (i > start && index-- == 0) return start == 0 && i == a.size() ? TextView() : a.substr(start, i - start);
    if (i == a.size()) return {};
    start = i + 1;
  }
}

// b.find(u"\\\\", from), walking the backslashes only.
size_t NextDoubledBackslash(TextView b, size_t from) {
  for (size_t k = NextUnit(b, u'\\', from); k != TextView::npos; k = NextUnit(b, u'\\', k + 1))
    if (k + 1 < b.size() && b[k + 1] == u'\\') return k;
  return TextView::npos;
}

// B with each doubled backslash made one blank, left to right, as an
// ignore-case replace would; B itself when it holds none, else a buffer kept
// for the next call (user-interface thread only, like the rules).
TextView SpacedParts(TextView b) {
  size_t doubled = NextDoubledBackslash(b, 0);
  if (doubled == TextView::npos) return b;
  static Text buffer;
  // Each pair becomes one unit, so the result never outgrows B and can be written straight into
  // the buffer; the last resize cuts it to what was written. "Foo\\Bar" with its 8 units ends as
  // the 7 of "Foo Bar".
  buffer.resize(b.size());
  char16_t* out = buffer.data();
  size_t from = 0;
  // The stretches between doubled backslashes are copied whole.
  for (; doubled != TextView::npos; doubled = NextDoubledBackslash(b, from)) {
    out = std::copy_n(b.data() + from, doubled - from, out);
    *out++ = u' ';
    // Going on behind both backslashes keeps the pairs apart: of three in a row, the third is
    // copied as it stands.
    from = doubled + 2;
  }
  out = std::copy_n(b.data() + from, b.size() - from, out);
  buffer.resize(static_cast<size_t>(out - buffer.data()));
  return buffer;
}

bool IsSteamClient(TBCPNames r) { return BCP_SameAsAnyOf(u"Steam", r); }

// The letters of B begin with "Steam", found without copying them.
bool LettersStartSteam(TextView b) {
  constexpr TextView kSteam = u"steam";
  size_t k = 0;
  for (const char16_t c : b) {
    if (!IsLetter(c)) continue;
    if (FoldLower(c) != kSteam[k]) return false;
    if (++k == kSteam.size()) return true;
  }
  return false;
}

// The result counts only when `decided` is set; otherwise the caller goes on with its other rules.
// Items whose letters do not begin with "Steam" leave here before any text is copied.
bool IsInvalidSteamItem(TextView b, TextView a, TBCPNames r, bool& decided) {
  decided = false;
  if (!LettersStartSteam(b)) return false;
  const Text letters = KeepLetters(b);
  decided = true;
  if (FastStartsText(u"Steam app", b)) return IsSteamClient(r);
  // The bare Steam folders, and parts without "Apps", belong to the client: for B = "Steam" the
  // item is rejected unless one of the names is Steam.
  if (FastSameTextAny(letters, kSteamRoots) || !FastContainsText(u"Apps", b)) return !IsSteamClient(r);
  // What lies below SteamApps is a game's, so it is rejected for the client itself, and for
  // everyone when A is in a work folder. Otherwise the question stays open.
  if (FastStartsText(u"SteamApps", letters) || FastStartsText(u"SteamSteamApps", letters)) {
    if (IsSteamClient(r) || FastContainsAnyText(kSteamWorkFolders, a)) return true;
  }
  decided = false;
  return false;
}

bool IsInvalidDocument(TextView a, TBCPNames r) {
  // Its length is cut from A, so A must start with it, which the caller has checked through
  // TBCPStart::Documents; keep it equal to that row's text.
  constexpr TextView kDocuments = u"c:\\users\\x\\documents\\";
  const TStringList parts = SplitText(u'\\', FastLowerCase(a.substr(kDocuments.size())), true, false, 1024);
  // A name must equal a whole part of the path. In documents\FooBar\a.txt the name "FooBar" keeps
  // the item from being rejected; "Foo" would not, being too short and no whole part.
  for (const TextView name : r) {
    if (Length(name) > kLongestNamedReference && parts.IndexOf(FastLowerCase(name)) >= 0) return false;
  }
  return true;
}

// A common program word occurs in BS and S joined by a blank: in S alone (the
// same for every item), or no farther into S than the longest word reaches.
bool CommonAppWordInJoined(TextView bs, TextView s) {
  if (BCP_NamesHaveCommonAppWord(s)) return true;
  static uint64_t tables = ~uint64_t{0};
  static size_t longest = 0;
  // The longest word is measured again only when the tables' generation changes; the initial
  // all-ones value makes the first call measure it.
  if (tables != BCP_TablesGeneration()) {
    tables = BCP_TablesGeneration();
    longest = 0;
    for (const Text& word : GLOB_BCP_CommonAppsSearch->Patterns()) longest = std::max(longest, word.size());
  }
  // Without words there is nothing to find, and longest - 1 below would wrap round to the largest
  // size.
  if (longest == 0) return false;
  Text joined;
  joined.reserve(bs.size() + longest);
  // A word that starts no later than the blank reaches at most longest - 1 units into S; one lying
  // wholly in S was found above. With a longest word of 10 units, 9 units of S are enough.
  joined.append(bs).append(u" ").append(s.substr(0, longest - 1));
  return GLOB_BCP_CommonAppsSearch->HasMatch(joined);
}

// The first blank-separated word of each name, or the whole name when it has no blank; heads of
// one or two units and repeats are dropped. "Foo Reader", "Foo Writer" and "My Tool" give just
// "Foo". The heads are views into r and must not outlive it.
std::vector<TextView> BlankHeads(TBCPNames r) {
  std::vector<TextView> heads;
  for (const TextView name : r) {
    const TextView head = TextView(name).substr(0, name.find(u' '));
    if (Length(head) > 2 && std::find(heads.begin(), heads.end(), head) == heads.end()) heads.push_back(head);
  }
  return heads;
}

// The heads are the same for every item, and many names share theirs: kept
// with the program's forms while a validation runs.
const std::vector<TextView>& BlankHeadsOf(TBCPNames r) {
  TBCPNamesTextMarks* marks = TBCPNamesMarksScope::FindNames(r);
  if (marks == nullptr) {
    // Without a scope the reference is to this one vector, which the next such call overwrites.
    static std::vector<TextView> heads;
    heads = BlankHeads(r);
    return heads;
  }
  if (!marks->blankHeads) marks->blankHeads = BlankHeads(r);
  return *marks->blankHeads;
}

// The names do not show B's parts as their own.
bool NamesDisownParts(TextView bs, TBCPNames r, TextView s) {
  // Without a blank in S only the first name is looked for, anywhere in the parts; with no names
  // at all the parts count as disowned.
  if (s.find(u' ') == TextView::npos) return r.empty() || !FastContainsText(r[0], bs);
  if (Length(bs) >= kShortestPlainPart + 1) {
    for (const TextView name : r)
      if (FastSameOrPrefix(bs, name)) return false;
  }
  const TFoldedPairSignature pairs(bs);
  // The pair signature is a cheap filter: a head it rules out is not searched for, while one it
  // lets through still needs the real search.
  for (const TextView head : BlankHeadsOf(r))
    if (pairs.MayOccur(head) && FastContainsText(head, bs)) return false;
  return true;
}

// The common word search costs most, so it goes last.
bool IsInvalidProgramFolder(TextView b, TBCPNames r, TextView s) {
  // bs may view SpacedParts' static buffer, so nothing called before its last use may call
  // SpacedParts again.
  const TextView bs = SpacedParts(b);
  return NamesDisownParts(bs, r, s) && CommonAppWordInJoined(bs, s);
}

// Keeps browser and paint products with similar names apart: a product's mark in B must be matched
// by the names, and under HKLM\software a browser's name must be matched by B.
bool IsInvalidBrowserItem(TextView b, TextView a, TextView s, const TBCPPlaces& places) {
  using enum TBCPWord;
  const TBCPWords wb(b);
  if (places.Starts(TBCPStart::HklmSoftware)) {
    if (BCP_NamesHaveFirefoxWord(s) && !wb.Holds(Firefox) && !FastStartsText(u"mozilla", b)) return true;
    if (BCP_NamesHaveChromeWord(s) && !wb.Holds(Chrome) && !FastStartsText(u"google", b)) return true;
  }
  // Such a part belongs to an extension or its host, not to the browser, so a program with Chrome
  // in its names must not claim it.
  if (wb.Holds(Google) && wb.HoldsAny(ChromeExtensions, NativeMessagingHosts) && FastContainsText(u"Chrome", s)) {
    return true;
  }
  if (wb.Holds(Microsoft) && wb.Holds(Edge)) {
    if (!FastContainsText(u"Microsoft Edge", s)) return true;
    // WebView must be on both sides or on neither: B = "Microsoft\\EdgeWebView" is rejected for
    // "Microsoft Edge", and so is a plain Edge part for a WebView program.
    if (wb.Holds(Webview) != FastContainsText(u"Webview", s)) return true;
  }
  if (FastStartsText(u"mspaint", b) &&
      (FastContainsAnyText(kOtherPaints, s) || !FastContainsText(u"microsoft", s))) {
    return true;
  }
  if (wb.Holds(PaintNet) && (FastContainsText(u"microsoft", s) || !FastContainsText(u"net", s))) return true;
  // Adds only the parts without "microsoft": those with it have already passed the stricter test
  // above.
  if (wb.Holds(Edge) && wb.Holds(Webview) &&
      !(FastContainsText(u"Microsoft", s) && FastContainsText(u"Edge", s) && FastContainsText(u"Webview", s))) {
    return true;
  }
  // These two reject the item whatever the program is called.
  return places.Starts(TBCPStart::GoogleDrive) || TBCPWords(a).Holds(NoChromeOffer);
}

// The text before the first `sep` of B, trimmed, without trailing non-letters,
// named as a whole word by the program's names.
bool HeadIsNamed(TextView b, char16_t sep, TextView s) {
  const size_t p = b.find(sep);
  if (p == TextView::npos) return false;
  // For B = "Foo 3\\driver" and a backslash as `sep`, "Foo 3" is cut to "Foo", which S must hold
  // as a whole word. Heads of one or two letters are refused, as they would match too easily.
  const Text head = TrimToLettersPlus(Trim(b.substr(0, p)), true);
  return Length(head) > 2 && FastContainsWord(head, s);
}

bool IsBrowserExtensionHost(TextView a, const TBCPWords& wa) {
  if (!wa.HoldsAny(TBCPWord::NativeHostsFolder, TBCPWord::ExtensionsFolder)) return false;
  // FastPosText counts from 1 and gives 0 for no match, so e - 1 below is the length of the text
  // before the folder's backslash. The extensions folder is looked for only when the host folder
  // is absent.
  int32_t e = wa.Holds(TBCPWord::NativeHostsFolder) ? FastPosText(u"\\NativeMessagingHosts\\", a) : 0;
  if (e == 0) e = FastPosText(u"\\Extensions\\", a);
  return e > 0 && FastEndsWithAnyText(kBCPBrowsers, a.substr(0, static_cast<size_t>(e - 1)));
}

bool IsNamedProgramFolder(TextView a, const TBCPPlaces& places, const TBCPWords& wa, TBCPNames r) {
  if (!places.Starts(TBCPStart::ProgramFile) && !(places.Starts(TBCPStart::Hkey) && wa.Holds(TBCPWord::SoftwareFolder))) {
    return false;
  }
  // Element 2 is the program's folder in both forms: c:\program files\Foo and
  // HKEY_CURRENT_USER\Software\Foo both give "Foo".
  const TextView p = Element(a, 2);
  return !p.empty() && BCP_SameAsAnyOf(p, r);
}

// Digits, blanks and backslashes are dropped on both sides before comparing, so the name "Foo 3"
// becomes "Foodriver" and fits B = "Foo 3 Driver".
bool IsNamedByDriver(TextView b, TBCPNames r) {
  const Text t = KeepLettersAndPlus(b);
  for (const TextView name : r) {
    if (FastSameOrPrefix(KeepLettersAndPlus(name) + u"driver", t)) return true;
  }
  return false;
}

bool AnyNameAtOrBegins(TextView b, TextView a, TBCPNames r) {
  for (const TextView name : r) {
    // The position is that of the first occurrence, so a name that already occurs in the key path,
    // such as "Microsoft" at 29, does not pass by its place.
    if (FastStartsText(name, b) || FastPosText(name, a) == kToastValueNamePos) return true;
  }
  return false;
}

bool IsNamedInstallerFolder(TextView a, TBCPNames r) {
  const TextView p = Element(a, kInstallerFoldersProgramIndex);
  if (p.empty()) return false;
  for (const TextView name : r) {
    if (FastSameOrPrefix(p, name)) return true;
  }
  return false;
}

bool FinalPlaceTest(TextView b, TextView a, const TBCPPlaces& places, TBCPNames r) {
  if (places.Starts(TBCPStart::PortableApps)) {
    const TextView p = Element(a, 2);
    if (BCP_SameAsAnyOf(p, r)) return true;
    for (const TextView name : r) {
      if (FastSameText(Text(name) + u"Portable", p)) return true;
    }
    return false;
  }
  // A root folder not in the skip list settles the answer: c:\Foo\a.txt is accepted only for a
  // program called "Foo".
  if (places.Starts(TBCPStart::Drive) && !FastStartsWithAnyText(kRootFolderSkips, Element(a, 1))) {
    return BCP_SameAsAnyOf(Element(a, 1), r);
  }
  if (!places.Starts(TBCPStart::Users)) return false;
  TextView p = Element(a, 5);
  if (FastSameText(p, u"packages")) p = Element(a, 6);
  if (p.empty()) return false;
  for (const TextView name : r) {
    // The folder alone is not enough here: the same name must also occur in B.
    if (FastSameText(name, p) && FastContainsText(name, b)) return true;
  }
  return false;
}

}  // namespace

bool BCP_IsAlreadyInvalidDetection(TextView b, TextView a, bool pkg, TBCPNames r, TextView s) {
  BCP_EnsureData();
  const TBCPPlaces places(a);
  if (places.Starts(TBCPStart::PersonalFolder)) return true;
  // On the desktop only folders, programs and shortcuts stay open to the further rules; other
  // files are rejected for every program.
  if (places.Starts(TBCPStart::Desktop) && !FastEndsWithAnyText(kDesktopLaunchers, a)) return true;
  bool decided = false;
  const bool steam = IsInvalidSteamItem(b, a, r, decided);
  if (decided) return steam;
  // Final for documents: neither the program folder rule nor the browser rules are asked after it.
  if (places.Starts(TBCPStart::Documents)) return IsInvalidDocument(a, r);
  if (!pkg && places.Starts(TBCPStart::ProgramFiles) && IsInvalidProgramFolder(b, r, s)) return true;
  return IsInvalidBrowserItem(b, a, s, places);
}

bool BCP_IsAlreadyValidDetection(TextView b, TextView a, bool pkg, TBCPNames r, TextView s) {
  BCP_EnsureData();
  // Besides refusing texts too short to tell, this makes reading b[0] and s[0] below valid.
  if (Length(a) < 3 || Length(b) < 3 || Length(s) < 3) return false;
  using enum TBCPWord;
  const TBCPWords wa(a);
  const TBCPWords wb(b);
  const TBCPPlaces places(a);
  if (IsBrowserExtensionHost(a, wa)) return true;
  if (!pkg) {
    // B = "Foo\\Reader.exe" becomes "Foo Reader.exe", then "Foo Reader", and is compared with the
    // names as a whole.
    if (Length(b) < kLongestDriverItem &&
        BCP_SameAsAnyOf(WithoutSuffixes(TrimmedView(SpacedParts(b)), kBinarySuffixes), r)) {
      return true;
    }
    if (wb.Holds(Driver) && IsNamedByDriver(b, r)) return true;
    if (Length(b) < kLongestPythonItem && FastEndsWithAnyText(kPythonEnds, b) && HeadIsNamed(b, u'\\', s)) {
      return true;
    }
    // For short parts of one word that are built from initials: the name "Foo Bar Tool" gives
    // "FBT", which "FBTsetup" begins with. Comparing the first letters is a cheap test before the
    // initials are collected, and a single initial is not enough.
    if (Length(b) < kLongestInitialsItem && b.find(u' ') == TextView::npos && b.find(u'\\') == TextView::npos &&
        !r.empty() && FoldLower(b[0]) == FoldLower(s[0])) {
      const Text initials = KeepUpperCaseLetters(r[0]);
      if (Length(initials) > 1 && FastStartsText(initials, b)) return true;
    }
    if ((FastEndsWithAnyText(kDriverEnds, b) || wb.Holds(DriverFolder)) && HeadIsNamed(b, u'\\', s)) {
      return true;
    }
    if (wb.Holds(Driver) && HeadIsNamed(b, u' ', s)) return true;
    if (wb.HoldsAny(Mswmp, WindowsMediaPlayer) && FastContainsText(u"Windows Media Player", s)) return true;
    // Counterpart of the rejection in IsInvalidBrowserItem, but read from A: an extension's item
    // is accepted for a program without Chrome in its names.
    if (wa.Holds(Google) && wa.HoldsAny(ChromeExtensions, NativeMessagingHosts) && !FastContainsText(u"Chrome", s)) {
      return true;
    }
  }
  // Asked of Store packages too, unlike the rules above; with three or more names an exact match
  // is not accepted here.
  if ((r.size() == 1 || r.size() == 2) && Length(b) > 2) {
    if (FastSameText(b, r[0]) || (r.size() == 2 && FastSameText(b, r[1]))) return true;
  }
  if (!pkg) {
    if (wb.Holds(WindowsDefender) && FastContainsText(u"Windows Defender", s)) return true;
    if (places.Starts(TBCPStart::ClassesRoot)) {
      const TextView cls = Element(a, 1);
      if ((FastStartsText(u".", cls) || FastEndsText(u"file", cls)) && FastContainsAnyText(kBCPBackupMarks, a)) {
        return true;
      }
    }
    if (places.Starts(TBCPStart::AssociationToasts) && AnyNameAtOrBegins(b, a, r)) return true;
    // Final for installer folder values, whereas a toast item that fails the line above goes on to
    // the tests below.
    if (places.Starts(TBCPStart::InstallerFolders)) return IsNamedInstallerFolder(a, r);
  }
  // With a single name the folder match is accepted at once, without the reserved term veto; with
  // two or more it has to pass the veto at the end.
  if (r.size() == 1 && !wa.Holds(Microsoft) && IsNamedProgramFolder(a, places, wa, r)) return true;
  // A reserved term only vetoes the place tests below, so it is searched for
  // only when one of them passes; the names' side is the same for every item.
  const bool placed = (r.size() >= 2 && !wa.Holds(Microsoft) && IsNamedProgramFolder(a, places, wa, r)) ||
                      BCP_SameAsAnyOf(a, r) || FinalPlaceTest(b, a, places, r);
  // A reserved term on either side, in the names or in B, takes the acceptance back.
  return placed && !BCP_NamesHaveReservedTerm(s) && !TBCPTableHits(b).Finds(TBCPTableSearch::RTRA);
}

/*
 * Reduces a file path or registry key to the part that identifies its program, or reports that it
 * identifies none. A package name found in the item wins; otherwise the text is copied whole into
 * the result and its second or fifth unit sends it to the drive rules or the registry rules. Those
 * rules run from top to bottom and a matching one usually returns at once, so a narrow prefix has
 * to stand before a wider one that covers it. The result flag is inverted throughout: true means
 * "drop this item", and the reduced text then has no meaning. Helper positions count from 1, while
 * offsets in views count from 0.
 */
#include "engine/knowledge/paths/ProfilePathReduction.h"

#include <array>
#include <vector>

#include "data/GenericPathElements.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

// Each entry must begin with a letter from a to z, because ProfileFoldersByLetter turns that
// letter into an array index. The closing backslash keeps "local\" from matching inside
// "locallow\".
const Text kUserProfileFolders[] = {u"temp\\",      u"apprepository\\", u"appdata\\",   u"local\\",    u"locallow\\",
                                u"roaming\\",   u"packages\\",      u"downloads\\", u"OneDrive\\", u"documents\\",
                                u"contacts\\",  u"favorites\\",     u"music\\",     u"videos\\",   u"microsoft\\",
                                u"windows\\",   u"start menu\\",    u"programs\\"};
const Text kSearchCacheFolders[] = {u"microsoft.windows.search_cw5n1h2txyewy\\", u"localstate\\", u"appiconcache\\",
                                    u"100\\"};
const Text kQuickLaunchFolders[] = {u"internet explorer\\", u"quick launch\\", u"user pinned\\"};
const Text kProfileProgramFilesFolders[] = {u"WindowsApps\\", u"common files\\", u"microsoft\\"};
const Text kTempFlattened[] = {u"cprogram files", u"cusers"};
const Text kClientKeys[] = {u"registeredapplications\\", u"clients\\", u"media\\", u"startmenuinternet\\"};
const Text kProfileMicrosoftKeys[] = {u"microsoft\\", u"tracing\\", u"windows\\", u"currentversion\\"};
const Text kBamDevice[] = {u"device\\", u"harddiskvolume"};
const Text kServiceSuffixes[] = {u"elevationservice", u"service"};

constexpr TextView kInstallerKeys[] = {u"software\\microsoft\\windows\\currentversion\\installer",
                                       u"software\\microsoft\\windows\\installer", u"software\\microsoft\\installer",
                                       u"software\\installer", u"installer"};
constexpr TextView kInstallerValueJunk[] = {u"msxml", u"cm_", u"lc_", u"ms-", u"@{"};
constexpr TextView kBrowserProfileMarkers[] = {u"microsoft\\edge\\user data\\", u"Google\\Chrome\\user data\\",
                                               u"\\user data\\default\\indexeddb\\", u"publishers\\8wekyb3d8bbwe\\",
                                               u".exe_url_"};

// The text after the first `marker` found from `from`, trimmed; false when none.
bool TextAfter(TextView text, const TUnitPattern& marker, int32_t from, Text& out) {
  const int32_t at = PosByUnit(marker, text, from);
  // On a miss `out` keeps its old text, so a caller can preset a fallback or try several markers
  // in turn. A marker at the very end of the text still counts as found and leaves `out` empty.
  if (at == 0) return false;
  out = Trim(CopyFrom(text, at + Length(marker.text)));
  return true;
}

bool StartsWithAnyOf(TextView text, const TextView* words, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (FastStartsText(words[i], text)) return true;
  return false;
}

// After the slash at `from` or later (the whole path when none).
TextView AfterSlashFrom(TextView path, int32_t from) {
  const int32_t at = PosByUnit(u"\\", path, from);
  return at > 0 ? ViewFrom(path, at + 1) : path;
}

constexpr int kMaxProfileFolders = 16;  // as many as WithoutPrefixes strips

// kUserProfileFolders by the letter each begins with, folded; built once, on
// first use (after the case tables); safe across threads.
const std::array<std::vector<Text>, 26>& ProfileFoldersByLetter() {
  static const std::array<std::vector<Text>, 26> byLetter = [] {
    std::array<std::vector<Text>, 26> lists;
    for (const Text& folder : kUserProfileFolders) lists[FoldLower(folder.front()) - u'a'].push_back(folder);
    return lists;
  }();
  return byLetter;
}

// WithoutPrefixes(text, kUserProfileFolders), a path element compared only with
// the folders of its own first letter.
TextView WithoutProfileFolders(TextView text) {
  // Each pass takes one folder off the front: "appdata\local\temp\foo" needs three passes to
  // become "foo". The walk ends at the first element that is not in the table, so a folder of the
  // same name deeper down stays.
  for (int pass = 0; pass < kMaxProfileFolders && !text.empty(); ++pass) {
    const char16_t first = FoldLower(text.front());
    if (first < u'a' || first > u'z') break;
    const Text* hit = nullptr;
    for (const Text& folder : ProfileFoldersByLetter()[first - u'a']) {
      if (FastStartsText(folder, text)) {
        hit = &folder;
        break;
      }
    }
    if (hit == nullptr) break;
    text = TrimmedView(text.substr(hit->size()));
  }
  return text;
}

bool ReduceDrivePath(TextView path, Text& reduced) {
  const int32_t L = Length(path);
  // Skips the drive, as in "c:\", so the literals below begin with the first folder. Fixed
  // positions in the rules still count from the start of the whole path.
  const TextView r = ViewFrom(path, 4);
  const TextView letters = LetterSpan(r);
  if (Length(letters) < 3 || GLOB_GenericRootPaths->Exists(letters)) return true;
  // This rule and the next match only a profile folder spelled "x". Both must come before the
  // general "users\" rule, which would otherwise take these paths.
  if (L > 20 && StartsWithLiteral(u"users\\x\\appdata\\local\\package cache\\", r)) {
    const int32_t at = PosByUnit(u"}\\", path);
    reduced = at > 0 ? CopyFrom(path, at + 2) : Text(path);
    return false;
  }
  if (L > 20 && StartsWithLiteral(u"users\\x\\appdata\\local\\publishers\\", r)) {
    reduced = ExtractLastPathElement(r);
    if (Length(reduced) < 25) reduced.clear();
    return reduced.empty();
  }
  if (L > 20 && StartsWithLiteral(u"users\\", r)) {
    reduced = WithoutProfileFolders(AfterSlashFrom(path, 10));
    if (StartsWithLiteral(u"microsoft.windows.search", reduced)) reduced = RemovePrefixes(reduced, kSearchCacheFolders);
    if (StartsWithLiteral(u"internet explorer", reduced)) reduced = RemovePrefixes(reduced, kQuickLaunchFolders);
    return false;
  }
  if (L > 20 && StartsWithLiteral(u"windows\\installer\\{", r)) {
    const int32_t at = PosByUnit(u"}", path);
    reduced = at > 0 ? CopyFrom(path, at + 2) : Text(path);
    return false;
  }
  if (L > 30 && StartsWithLiteral(u"ProgramData\\Microsoft\\Windows\\", r)) {
    // The prefix is 33 units long; starting at 30 includes its closing backslash, so a "Programs"
    // folder directly below is found too. "\Desktop\" is tried only when "\Programs\" is missing,
    // and with neither the whole path stands.
    if (!TextAfter(path, u"\\Programs\\", 30, reduced) && !TextAfter(path, u"\\Desktop\\", 30, reduced))
      reduced = Text(path);
    return reduced.empty();
  }
  if (L > 15 && StartsWithLiteral(u"program file", r)) {
    // Position 15 still lies inside the folder name, so the next slash ends "Program Files" as
    // well as "Program Files (x86)".
    reduced = WithoutPrefixes(AfterSlashFrom(path, 15), kProfileProgramFilesFolders);
    return false;
  }
  if (L > 19 && StartsWithLiteral(u"windows\\prefetch\\", r)) {
    reduced = CopyFrom(path, 21);
    // Cuts off the hash behind the program name: in "FOO.EXE-1A2B.pf" the extension is at 4, so
    // seven units remain, "FOO.EXE".
    if (const int32_t exe = PosByUnit(u".exe", reduced); exe > 0) reduced = Copy(reduced, 1, exe + 3);
    return false;
  }
  if (L > 19 && StartsWithLiteral(u"windows\\system32\\", r)) {
    reduced = CopyFrom(path, 21);
    return false;
  }
  if (L > 15 && StartsWithLiteral(u"windows\\temp\\", r)) {
    reduced = WithoutPrefixes(ViewFrom(path, 17), kTempFlattened);
    return false;
  }
  if (L > 12 && StartsWithLiteral(u"portable", r)) {
    // "c:\portable" is 11 units long, so the search from 12 also accepts longer folder names that
    // begin this way, such as "c:\portableapps\".
    const int32_t at = PosByUnit(u"\\", path, 12);
    reduced = at > 0 ? Trim(CopyFrom(path, at + 1)) : Text(path);
    return false;
  }
  return false;
}

// The last element of the path unless it is a generic one; true when none is left.
bool LastNonGenericElement(TextView path, Text& reduced) {
  reduced = ExtractLastPathElement(path);
  if (GenericPathElements_Exists(reduced)) reduced.clear();
  return reduced.empty();
}

bool ClassBracesAtEnd(TextView path) {
  const int32_t L = Length(path);
  // The last unit but one is tested too, so an id followed by a single closing backslash still
  // counts.
  return CharAt(path, L) == u'}' || CharAt(path, L - 1) == u'}';
}

// Whether `text` may begin with `stem`, told by the one unit where the stem ends:
// the rules of a family share a stem, and most texts are turned away from them
// all before any compares the whole of it.
template <size_t N>
[[gnu::always_inline]] inline bool MayBeginWithStem(const char16_t (&stem)[N], TextView text) {
  // N includes the closing null, so the stem has N - 1 units and its last one is at N - 2. A true
  // result is only a hint and the caller must still compare the full prefix; a false one is final.
  // A flag may therefore guard only literals that begin with its whole stem.
  return text.size() >= N - 1 && SameFoldedUnit(stem[N - 2], text[N - 2]);
}

// Where a shell handler's key stands (1-based, 0 when none) and how far past
// it the handler's name begins. A context-menu handler goes before a
// drag-and-drop one, that before a copy hook, wherever each stands: all are
// looked for in one walk over the backslashes.
struct THandlerAt {
  int32_t at = 0;
  int32_t skip = 0;
};

THandlerAt FirstShellHandler(TextView path) {
  constexpr TextView kContextMenu = u"\\contextmenuhandler", kDragDrop = u"\\dragdrophandler",
                     kCopyHook = u"\\copyhookhandler";
  size_t contextMenu = TextView::npos, dragDrop = TextView::npos, copyHook = TextView::npos;
  UnitScan::FirstWhere(TUnitSet<1>({u'\\'}), path, 0, [&](size_t k) {
    const TextView rest = path.substr(k);
    if (rest.size() < 2) return false;
    const char16_t next = FoldLower(rest[1]);
    if (next == u'c') {
      if (FastStartsText(kContextMenu, rest)) {
        contextMenu = k;
        // Nothing outranks a context-menu handler, so the walk stops here. The other two kinds
        // only record their first place and let the walk go on, since a context-menu handler may
        // still follow.
        return true;
      }
      if (copyHook == TextView::npos && FastStartsText(kCopyHook, rest)) copyHook = k;
    } else if (next == u'd' && dragDrop == TextView::npos && FastStartsText(kDragDrop, rest)) {
      dragDrop = k;
    }
    return false;
  });
  const auto at = [](size_t k) { return static_cast<int32_t>(k + 1); };
  // The skip is the length of the searched text plus two, for the plural "s" and the backslash:
  // "\contextmenuhandler" has 19 units, so the name begins 21 units on. The other two have 16 and
  // give 18.
  if (contextMenu != TextView::npos) return {at(contextMenu), 21};
  if (dragDrop != TextView::npos) return {at(dragDrop), 18};
  if (copyHook != TextView::npos) return {at(copyHook), 18};
  return {};
}

// Where a key first holds the value separator and the package repository's
// key, 0-based (npos when it does not): both begin with a backslash, so one
// walk over the backslashes finds them.
constexpr TextView kValueSeparator = u"\\ : ";
constexpr TextView kPackageRepository = u"\\PackageRepository\\";
struct TKeyMarks {
  size_t value = TextView::npos;
  size_t packageRepository = TextView::npos;
};

TKeyMarks FindKeyMarks(TextView key) {
  TKeyMarks marks;
  UnitScan::FirstWhere(TUnitSet<1>({u'\\'}), key, 0, [&](size_t k) {
    const TextView rest = key.substr(k);
    if (rest.size() < 2) return false;
    const char16_t next = FoldLower(rest[1]);
    // The unit behind the backslash differs between the two marks, a space or a "p", so most
    // backslashes are passed over without a full compare. Later repeats are ignored because only
    // an unset mark is written.
    if (next == FoldLower(kValueSeparator[1])) {
      if (marks.value == TextView::npos && FastStartsText(kValueSeparator, rest)) marks.value = k;
    } else if (next == FoldLower(kPackageRepository[1])) {
      if (marks.packageRepository == TextView::npos && FastStartsText(kPackageRepository, rest))
        marks.packageRepository = k;
    }
    return marks.value != TextView::npos && marks.packageRepository != TextView::npos;
  });
  return marks;
}

// Whether `part`, a view into `key`, holds the package repository's key. The
// first one in the key answers when it lies inside the part; the part is
// searched only when it does not.
bool HoldsPackageRepository(TextView part, TextView key, const TKeyMarks& marks) {
  if (marks.packageRepository == TextView::npos) return false;
  // The pointer difference has a meaning only while `part` points into the same buffer as `key`.
  // Passing a copy of the part would break it.
  const auto from = static_cast<size_t>(part.data() - key.data());
  if (marks.packageRepository >= from && marks.packageRepository + kPackageRepository.size() <= from + part.size())
    return true;
  return PosByUnit(kPackageRepository, part) > 0;
}

bool ReduceRegistryPath(TextView path, Text& reduced, Text& package) {
  const int32_t L = Length(path);
  // A backslash has no case: the plain search answers as the folded one.
  size_t b = NextUnit(path, u'\\', 4);
  // Below "hkey_users" the next element is the user's SID, so the second backslash is the one that
  // counts: "hkey_users\s-1-5-18\software\foo" leaves "software\foo". A key that ends before that
  // backslash is dropped.
  if (b != TextView::npos && StartsWithLiteral(u"hkey_users\\", path)) b = NextUnit(path, u'\\', b + 1);
  if (b == TextView::npos) return true;
  TextView r = path.substr(b + 1);
  const TKeyMarks marks = FindKeyMarks(r);
  if (marks.value != TextView::npos) {
    const auto c = static_cast<int32_t>(marks.value + 1);
    const Text v = TrimToLetters(FastTrimLowerCase(CopyFrom(r, c + 4)), false);
    if (v.empty() || IsHexString(v, false) || GenericPathElements_Exists(v)) r = r.substr(0, static_cast<size_t>(c));
  }
  const TextView t = LetterSpan(r);
  const bool tMicrosoftKey = MayBeginWithStem(u"software\\microsoft\\", t);
  if (Length(t) < 3 || GLOB_GenericRootPaths->Exists(t) ||
      (tMicrosoftKey && (StartsWithLiteral(u"Software\\Microsoft\\Windows\\Currentversion\\Internet Setting", t) ||
                         StartsWithLiteral(u"Software\\Microsoft\\Internet Explorer\\Low Rights", t) ||
                         StartsWithLiteral(u"Software\\Microsoft\\Low Rights", t))))
    return true;

  // These flags are worked out once and shared by the many rules below. Those starting with r test
  // the key without its root, the others test the whole path, so each must be paired with a
  // compare of the same text.
  const bool rWindowsKey = MayBeginWithStem(u"software\\microsoft\\windows\\currentversion\\", r);
  const bool machineKey = MayBeginWithStem(u"hkey_local_machine\\", path);
  const bool machineMicrosoftWindowsKey = MayBeginWithStem(u"hkey_local_machine\\software\\microsoft\\windows\\", path);
  const bool machineWindowsKey =
      MayBeginWithStem(u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\", path);
  const bool machineWindowsNtKey =
      MayBeginWithStem(u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\", path);
  const bool machineServicesKey = MayBeginWithStem(u"hkey_local_machine\\system\\currentcontrolset\\services\\", path);
  const bool classesKey = MayBeginWithStem(u"hkey_classes_root\\", path);

  // The marks were measured before r may have lost its value part, so the uncut key is passed
  // again here; t still points into it. These keys are judged by the package name alone, and
  // without one the item is dropped.
  if ((tMicrosoftKey &&
       StartsWithLiteral(u"Software\\Microsoft\\Windows\\Currentversion\\Authentication\\Logonui", t)) ||
      HoldsPackageRepository(t, path.substr(b + 1), marks)) {
    package = ExtractAppxNameFromItem(t, false);
    reduced = package;
    return reduced.empty();
  }
  if ((L > 80 && machineMicrosoftWindowsKey &&
       StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\shell\\associations\\urlassociations",
                         path)) ||
      (L > 112 && machineWindowsKey &&
       StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\appmodel\\"
                         u"staterepository\\cache\\protocol\\index\\name",
                         path)) ||
      (L > 129 && classesKey &&
       StartsWithLiteral(u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                         u"AppModel\\PackageRepository\\Extensions\\windows.protocol",
                         path)))
    return LastNonGenericElement(path, reduced);
  if (L > 80 && rWindowsKey &&
      StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\capabilityaccessmanager\\consentstore\\", r)) {
    // The prefix takes 79 units, so the search from 80 skips the capability name: "microphone\foo"
    // below it gives "foo". A key that ends at the capability is dropped.
    return !TextAfter(r, u"\\", 80, reduced);
  }
  if (L > 20 && StartsWithLiteral(u"packagedcom\\classindex\\", r)) {
    // The class id closes right after the prefix; a later start would miss it.
    const int32_t at = PosByUnit(u"}\\", r, 24);
    reduced = at > 0 ? Trim(CopyFrom(r, at + 1)) : ExtractLastPathElement(r);
    return false;
  }
  // The prefix ends on the opening brace, at 80, so the next backslash is the one behind the
  // folder id and what follows is the path below that folder. Values without a brace do not match
  // and go on to later rules.
  if (L > 70 && rWindowsKey &&
      StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\explorer\\featureusage\\appswitched\\ : {",
                        r)) {
    return !TextAfter(r, u"\\", 80, reduced);
  }
  if (L > 40 && rWindowsKey &&
      StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\appcompatflags\\compatibility assistant", r))
    return !TextAfter(r, u"\\ :", 80, reduced);
  if (L > 40 && rWindowsKey && StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\ufh\\shc\\ :", r))
    return true;
  if (L > 40 && rWindowsKey && StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\Run", r)) {
    // From the end of "...\Run": values directly below the key name their program too.
    if (!TextAfter(r, u"\\ :", 46, reduced)) return true;
    // The prefix has no closing backslash, so "RunOnce" and other keys that begin with "Run"
    // arrive here as well.
    reduced = RemovePrefix(reduced, u"StartuptNoti");
    return false;
  }
  if (L > 50 &&
      (StartsWithLiteral(u"software\\microsoft\\windows nt\\currentversion\\schedule\\taskcache", r) ||
       (rWindowsKey && StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\schedule\\taskcache", r)))) {
    reduced = Trim(ExtractLastPathElement(r));
    // The length test comes first and makes front() valid. A name that opens with a brace is an id
    // and not a task name.
    if (Length(reduced) < 3 || reduced.front() == u'{') return true;
    // "FooSkipUAC" becomes "Foo". A name that begins with the marker is left empty and is dropped
    // by the return below.
    if (const int32_t at = PosByUnit(u"skipuac", reduced); at > 0) reduced = Copy(reduced, 1, at - 1);
    if (FastSameText(reduced, u"tree")) reduced.clear();
    return reduced.empty();
  }
  if (L > 50 && rWindowsKey && StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\installer", r)) {
    const int32_t at = PosByUnit(u":\\", r, 50);
    if (at == 0) return true;
    reduced = CopyFrom(r, at - 1);
    return false;
  }
  if (L > 104 && machineWindowsKey &&
      StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\appmodel\\"
                        u"staterepository\\cache\\",
                        path))
    return true;
  if (L > 70 && rWindowsKey &&
      StartsWithLiteral(u"software\\microsoft\\windows\\currentversion\\cloudstore\\store\\", r)) {
    if (!TextAfter(r, u".app", 60, reduced)) return true;
    // Each mark is optional and cuts what the one before it left: "a$b$c}d~e" shrinks to
    // "b$c}d~e", "c}d~e", "d~e" and "e". The text is copied for each call because TextAfter would
    // otherwise read from the string it is writing.
    for (TextView mark : {u"$", u"$", u"}", u"~"}) TextAfter(Text(reduced), mark, 1, reduced);
    reduced = TrimCharsFromEnds(reduced, u" \\/", false, false);
    // A package name found in the remainder replaces it and is reported in both outputs; otherwise
    // the trimmed remainder stands.
    if (const Text pk = ExtractAppxNameFromItem(reduced, false); !pk.empty()) reduced = package = pk;
    return false;
  }
  if (L > 55 && classesKey &&
      StartsWithLiteral(u"hkey_classes_root\\mime\\database\\content type\\application/", path)) {
    // Position 57 is the slash of "application/", which the trim then removes.
    reduced = TrimCharsFromEnds(CopyFrom(path, 57), u" \\/", false, false);
    return false;
  }
  if (L > 64 && machineWindowsNtKey &&
      StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\image file "
                        u"execution options\\",
                        path)) {
    reduced = ExtractLastPathElement(path);
    return false;
  }
  if (L > 8 && StartsWithAnyOf(r, kInstallerKeys, std::size(kInstallerKeys))) {
    const int32_t at = PosByUnit(u"\\ :", r);
    // Covers both a missing separator, where the position is 0, and one too near the front to
    // follow a real key.
    if (at < 5) return true;
    reduced = Trim(CopyFrom(r, at + 3));
    return Length(reduced) < 3 || StartsWithAnyOf(reduced, kInstallerValueJunk, std::size(kInstallerValueJunk));
  }
  constexpr TextView kFirewallRules =
      u"hkey_local_machine\\system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\"
      u"firewallrules\\ : ";
  const bool firewallRule = L > 99 && machineServicesKey && FastStartsText(kFirewallRules, path);
  // The brace matches only itself, folded or not.
  if (firewallRule && path.size() > kFirewallRules.size() && path[kFirewallRules.size()] == u'{') return true;
  // The rule name begins at 110; copying from 109 takes the separator's last space along for Trim
  // to remove. The test above has already dropped rules named by an id in braces. This must come
  // before the general services rule, whose prefix also covers these keys.
  if (firewallRule) {
    reduced = Trim(CopyFrom(path, 109));
    return false;
  }
  if (L > 75 && machineServicesKey &&
      StartsWithLiteral(u"hkey_local_machine\\system\\currentcontrolset\\services\\bam\\state\\", path)) {
    if (!TextAfter(path, u"\\ :", 75, reduced)) return true;
    // A value such as "\Device\HarddiskVolume3\foo\bar.exe" loses its outer backslash, then the
    // device and volume words, and the next step removes "3\", leaving "foo\bar.exe".
    reduced = RemovePrefixes(TrimCharsFromEnds(reduced, u" :\\", false, false), kBamDevice);
    reduced = TrimCharsFromEnds(reduced, u"0123456789\\", false, true);
    return false;
  }
  if (L > 50 && machineServicesKey &&
      StartsWithLiteral(u"hkey_local_machine\\system\\currentcontrolset\\services\\", path)) {
    // The prefix has 53 units. Only the first element below it is the service, so
    // "fooservice\parameters" becomes "fooservice" and then "foo".
    reduced = CopyFrom(path, 54);
    if (const int32_t at = PosByUnit(u"\\", reduced); at > 0) reduced = Copy(reduced, 1, at - 1);
    reduced = RemoveSuffixes(reduced, kServiceSuffixes);
    return false;
  }
  if (L > 50 && machineWindowsKey &&
      StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths\\", path)) {
    reduced = CopyFrom(path, 72);
    return false;
  }
  if (L > 68 && machineMicrosoftWindowsKey &&
      StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\windows error reporting", path))
    // From the end of the prefix: its short subkeys put the value name well before 99.
    return !TextAfter(path, u"\\ :", 69, reduced);
  if (L > 100 && machineWindowsNtKey &&
      StartsWithLiteral(u"HKEY_LOCAL_MACHINE\\software\\microsoft\\windows nt\\currentversion\\appcompatflags\\"
                        u"compatibility assistant\\store\\",
                        path))
    return !TextAfter(path, u"\\ :", 99, reduced);
  constexpr TextView kAutoplay =
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\autoplayhandlers\\";
  if (L > 100 && machineWindowsKey && FastStartsText(kAutoplay, path)) {
    const Text rest = CopyFrom(path, Length(kAutoplay) + 1);
    // A handler key without a value separator is known by its last element instead.
    if (!TextAfter(rest, u"\\ :", 1, reduced)) reduced = ExtractLastPathElement(rest);
    return false;
  }
  if (L > 70 && machineWindowsKey &&
      StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\", path)) {
    // The prefix ends with the backslash at 71, so starting at 70 catches a product id directly
    // below it. Such a key carries no readable name and is dropped.
    if (PosByUnit(u"\\{", path, 70) > 0) return true;
    // The suffix has to go before underscores turn into spaces, or it would no longer match:
    // "Foo_Bar_is1" becomes "Foo_Bar" and then "Foo Bar".
    reduced = ReplaceTextIgnoreCase(RemoveSuffix(Trim(CopyFrom(path, 72)), u"_is1"), u"_", u" ");
    return false;
  }
  constexpr TextView kFileExts =
      u"hkey_local_machine\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
  // Shorter items without a usable value name are dropped here. Items of 129 units or more skip
  // this rule and reach the next one, which keeps the whole path when no separator is found.
  if (L > 78 && L < 129 && machineWindowsKey && FastStartsText(kFileExts, path)) {
    if (!TextAfter(path, u"\\ : ", 79, reduced) || Length(reduced) < 3) return true;
    reduced = RemoveSuffix(reduced, u".1");
    return false;
  }
  if (L > 78 && machineWindowsKey && FastStartsText(kFileExts, path)) {
    if (!TextAfter(path, u"\\ :", 78, reduced)) reduced = Text(path);
    return false;
  }
  if (L > 27 && classesKey && StartsWithLiteral(u"hkey_classes_root\\software\\", path)) {
    reduced = CopyFrom(path, 28);
    // A key below "microsoft\" does not return here. It goes on to the later rules with `reduced`
    // already cut, so if none of them applies the result is "microsoft\..." and not the whole
    // path.
    if (!StartsWithLiteral(u"microsoft\\", reduced)) {
      reduced = RemovePrefixes(reduced, kClientKeys);
      return false;
    }
  }
  if (L > 75 && classesKey &&
      StartsWithLiteral(u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\shell\\muicache\\", path)) {
    // The prefix ends at 75 with the backslash that also opens the value separator, so 78 is the
    // space before the value name.
    reduced = Trim(CopyFrom(path, 78));
    return false;
  }
  if (L > 30 && classesKey && StartsWithLiteral(u"hkey_classes_root\\applications\\", path)) {
    reduced = Trim(CopyFrom(path, 32));
    return false;
  }
  if (L > 46 && classesKey && StartsWithLiteral(u"hkey_classes_root\\", path)) {
    if (const THandlerAt handler = FirstShellHandler(path); handler.at > 0) {
      reduced = Trim(CopyFrom(path, handler.at + handler.skip));
      return false;
    }
  }
  if (L > 46 && classesKey && StartsWithLiteral(u"hkey_classes_root\\.", path)) {
    if (const int32_t f = PosByUnit(u"\\openwith", path); f > 0) {
      reduced = Trim(CopyFrom(path, f + 9));
      if (const int32_t at = PosByUnit(u"\\", reduced); at > 0) {
        reduced = TrimCharsFromEnds(Trim(CopyFrom(reduced, at + 1)), u" :\\/", false, false);
        return false;
      }
    }
  }
  if (L > 99 && machineWindowsKey &&
      StartsWithLiteral(u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installservice\\state\\"
                        u"categorycache\\",
                        path))
    return true;
  // The root and its backslash take 18 units, so these lengths leave two to five, from ".a" to
  // ".abcd": a bare extension key, which names no program.
  if (L > 19 && L < 24 && classesKey && StartsWithLiteral(u"hkey_classes_root\\.", path)) return true;
  // A bare class id of 38 units makes a "clsid" path 62 long. The upper bound leaves room for
  // little more, so a longer path with a subkey is not dropped here. The next rule does the same
  // for its longer prefixes.
  if (L > 25 && L < 65 && ClassBracesAtEnd(path) && classesKey &&
      (StartsWithLiteral(u"hkey_classes_root\\appid\\{", path) ||
       StartsWithLiteral(u"hkey_classes_root\\clsid\\{", path)))
    return true;
  if (L > 27 && L < 68 && ClassBracesAtEnd(path) && classesKey &&
      (StartsWithLiteral(u"hkey_classes_root\\typelib\\{", path) ||
       StartsWithLiteral(u"hkey_classes_root\\interface\\{", path)))
    return true;
  if (L > 52 && L < 74 && machineKey &&
      StartsWithLiteral(u"hkey_local_machine\\control panel\\notifyiconsettings\\", path))
    return true;
  if (L > 66 && L < 70 && StartsWithLiteral(u"hkey_users\\s-", path) && CharAt(path, 65) == u'\\' &&
      CharAt(path, 66) == u'.')
    return true;
  if (L > 28 && machineKey && StartsWithLiteral(u"hkey_local_machine\\software\\", path)) {
    const TextView rest = ViewFrom(path, 29);
    // The widest machine rule, so it must stay behind the special ones above.
    // "microsoft\windows\currentversion\foo" and "clients\media\foo" both end as "foo", each
    // through its own list.
    reduced = WithoutPrefixes(
        rest, StartsWithLiteral(u"microsoft\\", rest) ? TextList(kProfileMicrosoftKeys) : TextList(kClientKeys));
    return false;
  }
  return false;
}

}  // namespace

bool ReduceUserProfilePath(TextView path, Text& reduced, Text& package) {
  if (Length(path) >= 5 && IsFileOrRegistryPath(path)) {
    if (Text pk = ExtractAppxNameFromItem(path, true); !pk.empty()) {
      // Copied before the move below empties pk; the two lines cannot change places.
      reduced = pk;
      package = std::move(pk);
      return false;
    }
  }
  return ReduceUserProfilePathOfNoPackage(path, reduced, package);
}

bool ReduceUserProfilePathOfNoPackage(TextView path, Text& reduced, Text& package) {
  // Into the room the caller's text already has.
  reduced.assign(path);
  package.clear();
  // `reduced` already holds the full text here, which is how a rule that matches nothing still
  // gives a usable result. `path` must not point into `reduced`, since the rules write one while
  // they still read the other.
  if (Length(path) < 5) return true;
  if (CharAt(path, 2) == u':') return ReduceDrivePath(path, reduced);
  // The underscore in fifth place is that of "hkey_". Text that is neither a drive path nor a key
  // is returned unchanged as a usable name.
  if (Length(path) > 5 && CharAt(path, 5) == u'_') return ReduceRegistryPath(path, reduced, package);
  return false;
}

bool IsOutsideBrowserProfileData(TextView path) {
  // A marker counts wherever it stands in the path, and one hit is enough to answer false.
  for (TextView marker : kBrowserProfileMarkers)
    if (FastContainsText(marker, path)) return false;
  return true;
}

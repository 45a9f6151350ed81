#include "engine/knowledge/items/AppKeyOfPath.h"

#include <cstdint>
#include <cstring>

#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "engine/knowledge/items/UnitSurvey.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/paths/ProfilePathReduction.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int kMaxKeyPasses = 32;
const Text kFlattenedProfileFolders[] = {u"locallow", u"local", u"roaming", u"programs", u"temp"};

bool IsNumber(char16_t c) { return (c >= u'0' && c <= u'9') || IsDigitNd(c); }

// CharAt, inline: the key passes test many single positions.
char16_t At(TextView text, int32_t pos) {
  return pos >= 1 && static_cast<size_t>(pos) <= text.size() ? text[static_cast<size_t>(pos - 1)] : 0;
}

// Trim(Copy(key, pos, count)) and Trim(CopyFrom(key, pos)), in place.
void KeepTrimmed(Text& key, int32_t pos, size_t count = TextView::npos) {
  KeepPart(key, TrimmedView(ViewFrom(key, pos).substr(0, count)));
}

// The text after the first `marker`, or the whole text when there is none.
Text AfterFirst(TextView text, TextView marker) {
  const int32_t at = FastPosText(marker, text);
  return at > 0 ? CopyFrom(text, at + Length(marker)) : Text(text);
}

Text CutBeforeSecondSlash(TextView text) {
  const int32_t first = PosByUnit(u"\\", text);
  const int32_t second = first > 0 ? PosByUnit(u"\\", text, first + 1) : 0;
  return second > 0 ? Trim(Copy(text, 1, second - 1)) : Text(text);
}

// 1: key found, 0: no key, -1: no flattened folder name.
int FlattenedFolderKey(TextView path, Text& key) {
  // One walk over the backslashes. The names begin with "c" and go on with "p"
  // and "u": most elements are passed over on their first two units.
  const size_t k = UnitScan::FirstWhere(TUnitSet<1>({u'\\'}), path, 3, [&](size_t at) {
    const TextView after = path.substr(at + 1);
    if (after.size() < 2 || FoldLower(after[0]) != u'c') return false;
    const char16_t second = FoldLower(after[1]);
    return (second == u'p' && StartsWithLiteral(u"cprogram", after)) ||
           (second == u'u' && StartsWithLiteral(u"cusers", after));
  });
  if (k == TextView::npos) return -1;
  const TextView after = path.substr(k + 1);
  if (FoldLower(after[1]) == u'p') {
    if (ContainsLiteral(u"files", after))
      key = AfterFirst(after, u"files");
    else if (ContainsLiteral(u"data", after))
      key = AfterFirst(after, u"data");
    else
      return -1;
    key = TrimToAlphaNumPlus(key, false);
    return 1;
  }
  if (!ContainsLiteral(u"appdata", after)) return -1;
  key = RemovePrefixes(TrimToAlphaNumPlus(AfterFirst(after, u"appdata"), false), kFlattenedProfileFolders);
  return 1;
}

bool CommonOrShort(TextView rest) {
  return Length(rest) < 3 || StartsWithLiteral(u"common", rest) || StartsWithLiteral(u"shared", rest);
}

// -1 when the general reduction decides.
int SpecialPathKey(TextView path, Text& key) {
  if (CharAt(path, 2) == u':') {
    if (StartsWithLiteral(u"c:\\program files\\microsoft", path)) {
      if (CommonOrShort(ViewFrom(path, 28))) return 1;
      key = CutBeforeSecondSlash(ViewFrom(path, 18));
      return 0;
    }
    if (StartsWithLiteral(u"C:\\Users\\x\\AppData\\Local\\Microsoft", path)) {
      const TextView rest = ViewFrom(path, 36);
      if (CommonOrShort(rest)) return 1;
      if (StartsWithLiteral(u"internet explorer", rest) || StartsWithLiteral(u"windows\\", rest)) return -1;
      key = CutBeforeSecondSlash(ViewFrom(path, 26));
      return 0;
    }
    return -1;
  }
  if (StartsWithLiteral(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ShellCompatibility\\Applications",
                     path) ||
      StartsWithLiteral(u"HKEY_CLASSES_ROOT\\Applications", path) ||
      StartsWithLiteral(u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths", path)) {
    key = ExtractLastPathElement(path);
    if (const int32_t at = PosByUnit(u" :", key); at > 0) key = Trim(Copy(key, 1, at - 1));
    if (Length(GLOB_PathTrimmer->Process(TrimToLetters(RemoveSuffix(key, u".exe"), false))) < 3) key.clear();
    return Length(key) < 3 ? 1 : 0;
  }
  if (StartsWithLiteral(u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\Currentversion\\Runnotification\\", path) ||
      StartsWithLiteral(u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Currentversion\\Runnotification\\", path)) {
    const int32_t b = PosByUnit(u" :", path, 75);
    if (b == 0) return 1;
    key = RemovePrefix(Trim(Copy(path, b + 2, 255)), u"startuptnoti");
    return key.empty() ? 1 : 0;
  }
  return -1;
}

// The key's reduction in place of the key; false when that is the key itself.
bool TakeReduction(Text& key) {
  const TextView reduced = ReduceItemToAppPartView(key);
  if (reduced.size() == key.size() &&
      (key.empty() || std::memcmp(reduced.data(), key.data(), key.size() * sizeof(char16_t)) == 0))
    return false;
  key = reduced;
  return true;
}

// False when the path yields no key. The path names no Store package. `units`
// is left surveying the key; `settled` tells whether the key is its own reduction.
bool FirstReduction(TextView path, Text& key, Text& package, TUnitSurvey& units, bool& settled) {
  const int32_t l0 = Length(path);
  if (ReduceUserProfilePathOfNoPackage(path, key, package) || Length(key) < 3) return false;
  units = TUnitSurvey(key);
  if (const int32_t s = units.Pos(u":\\", key); Length(key) < l0 && s >= 2) {
    package.clear();
    Text k2;
    const bool none = ReduceUserProfilePath(CopyFrom(key, s - 1), k2, package);
    key = k2;
    if (none) return false;
    if (Length(key) > 3 && (At(key, 2) == u':' || At(key, 2) == u'\\')) KeepTrimmed(key, 3);
    units = TUnitSurvey(key);
  }
  if (const int32_t p = units.Pos(u"(", key); p >= 2 && PosByUnit(u")", key, p + 1) == 0)
    KeepTrimmed(key, 1, static_cast<size_t>(p - 1));
  if (Length(key) < l0 && IsFileOrRegistryPath(key)) {
    package.clear();
    Text k3;
    const bool none = ReduceUserProfilePath(key, k3, package);
    if (!k3.empty()) key = k3;
    if (none) return false;
    units = TUnitSurvey(key);
  }
  if (const int32_t e = units.Pos(u".exe", key); e > 0) KeepTrimmed(key, 1, static_cast<size_t>(e + 3));
  if (const int32_t p = units.Pos(u"}", key); p > 0) {
    const char16_t next = At(key, p + 1);
    if (p + 1 < Length(key) && (next == u'\\' || next == u'-' || next == u'_'))
      KeepTrimmed(key, p + 2);
    else if (units.Pos(u"{", key) == 0)
      KeepTrimmed(key, p + 1);
  }
  // Most keys are their own reduction: the survey of the cut key holds for them.
  settled = !TakeReduction(key);
  if (!settled) units = TUnitSurvey(key);
  return true;
}

bool VersionTail(TextView k, int32_t len) {
  return IsLetter(At(k, len - 5)) && IsLetter(At(k, len - 4)) && At(k, len - 3) == u'.' &&
         IsNumber(At(k, len - 2)) && At(k, len - 1) == u'.' && IsNumber(At(k, len));
}

bool ShortVersionTail(TextView k, int32_t len) {
  return IsLetter(At(k, len - 4)) && IsLetter(At(k, len - 3)) && IsLetter(At(k, len - 2)) &&
         At(k, len - 1) == u'.' && IsNumber(At(k, len));
}

Text CutBeforeFirst(TextView text, TextView marker) {
  const int32_t at = FastPosText(marker, text);
  return at > 0 ? Copy(text, 1, at - 1) : Text(text);
}

// Settled: the pass left the key as its first step, the trim, did; the trim
// then finds nothing to strip, so another pass would take the same steps on
// the same key and change nothing.
enum class TPass { Again, Settled, Stop, Drop };

// `units` surveys the key.
TPass KeyPass(Text& key, TUnitSurvey& units) {
  KeepPart(key, AlphaNumPlusSpan(key));
  // Every later step cuts the key but the one that rewrites "_" as "\".
  const size_t trimmedSize = key.size();
  bool rewritten = false;
  int32_t len = Length(key);
  if (len >= 19 && len <= 24 && StartsWithLiteral(u"hkey_classes_root\\", key)) {
    const Text e = TrimToAlphaNumPlus(ExtractLastPathElement(key), false);
    if (Length(e) < 3 || GLOB_DataFileExtensions->Exists(e)) {
      key.clear();
      return TPass::Stop;
    }
  }
  KeepPart(key, GLOB_PathTrimmer->ProcessView(key));
  if (Length(key) < 3) {
    key.clear();
    return TPass::Stop;
  }
  if (units.Pos(u"{", key) == 0) {
    if (const int32_t close = units.Pos(u"}", key); close > 0) KeepTrimmed(key, close + 1);
  }
  if (StartsWithLiteral(u"users\\", key)) {
    const int32_t at = PosByUnit(u"\\", key, 7);
    if (at == 0) return TPass::Drop;
    key.erase(0, static_cast<size_t>(at));
  }
  if (Length(key) > 5 && IsNumber(key[0])) {
    if (key[1] == u'\\')
      key.erase(0, 2);
    else if (IsNumber(key[1]) && key[2] == u'\\')
      key.erase(0, 3);
    else if (IsNumber(key[2]) && key[3] == u'\\')
      key.erase(0, 4);
    else if (IsNumber(key[3]) && key[4] == u'\\')
      key.erase(0, 5);
  }
  if (StartsWithLiteral(u"c__", key)) {
    if (StartsWithLiteral(u"c__users_", key)) {
      if (const int32_t at = PosByUnit(u"_", key, 10); at > 0) key.erase(0, static_cast<size_t>(at));
    } else {
      key = CopyFrom(key, 4);
    }
    for (char16_t& c : key)
      if (c == u'_') c = u'\\';
    units.Add(u'\\');
    rewritten = true;
  }
  if (StartsWithLiteral(u"s-1-", key)) {
    const int32_t at = PosByUnit(u"\\", key);
    if (at == 0) return TPass::Drop;
    key.erase(0, static_cast<size_t>(at));
  }
  len = Length(key);
  if ((len == 36 || (len > 36 && At(key, 37) == u'\\')) && At(key, 9) == u'-' && At(key, 14) == u'-' &&
      At(key, 19) == u'-' && At(key, 24) == u'-') {
    const int32_t at = PosByUnit(u"\\", key, 35);
    if (at == 0) return TPass::Drop;
    key.erase(0, static_cast<size_t>(at));
  }
  len = Length(key);
  if (len >= 3 && len <= 10 && At(key, len - 1) == u'_' && IsNumber(At(key, len))) return TPass::Drop;
  if (Length(key) > 3 && At(key, 2) == u'\\') key.erase(0, 2);
  if (Length(key) > 4 && At(key, 3) == u'\\') key.erase(0, 3);
  // Short trailing elements of one, two and three characters.
  if (Length(key) > 3 && At(key, Length(key) - 1) == u'\\') key.pop_back();
  if (Length(key) > 4 && At(key, Length(key) - 2) == u'\\') key.resize(key.size() - 2);
  if (Length(key) > 4 && At(key, Length(key) - 3) == u'\\') key.resize(key.size() - 3);
  len = Length(key);
  if (len > 6 && At(key, len - 5) == u'\\' && At(key, len - 2) == u'-' && IsLetter(At(key, len - 1)))
    key.resize(key.size() - 6);
  if (EndsWithLiteral(u"file", key) && Length(key) < 10) return TPass::Drop;
  if (StartsWithLiteral(u"appx", key)) {
    key = TrimToAlphaNum(CutBeforeFirst(CutBeforeFirst(CutBeforeFirst(key, u"."), u"_"), u"-"), false);
    return Length(key) >= 19 ? TPass::Stop : TPass::Drop;
  }
  if (StartsWithLiteral(u"app_", key) && Length(key) < 20) return TPass::Drop;
  if (StartsWithLiteral(u"cusers", key))
    for (TextView marker : {u"appdata", u"locallow", u"local", u"programs"}) key = AfterFirst(key, marker);
  if (Length(key) > 5 && VersionTail(key, Length(key))) key.resize(key.size() - 4);
  if (Length(key) > 3 && ShortVersionTail(key, Length(key))) key.resize(key.size() - 2);
  if (StartsWithLiteral(u"hkey_", key)) {
    const int32_t at = PosByUnit(u"\\", key);
    if (at == 0) return TPass::Drop;
    KeepTrimmed(key, at + 1);
  }
  if (Length(key) > 3 && At(key, 2) == u':' && At(key, 3) == u'\\') KeepTrimmed(key, 4);
  if (const int32_t j = units.Pos(u"(", key); j > 3) {
    const int32_t close = PosByUnit(u")", key, j + 1);
    if (close == 0 || close == j + 1) KeepTrimmed(key, 1, static_cast<size_t>(j - 1));
  }
  if (Length(key) < 3) return TPass::Drop;
  return key.size() == trimmedSize && !rewritten ? TPass::Settled : TPass::Again;
}

// False when the key was dropped. The passes only cut the key (but for one
// that turns "_" into "\\"), so one survey serves them all and the caller after.
bool KeyLoop(Text& key, TUnitSurvey& units) {
  int32_t m = Length(key);
  for (int pass = 0; pass < kMaxKeyPasses; ++pass) {
    const TPass result = KeyPass(key, units);
    if (result == TPass::Drop) {
      key.clear();
      return false;
    }
    if (result == TPass::Stop || result == TPass::Settled || Length(key) == m) break;
    m = Length(key);
  }
  return Length(key) >= 3;
}

// `packageTested`: the path is known to name no Store package.
bool AppKeyOfNewPath(TextView path, Text& key, Text& package, bool packageTested) {
  if (!packageTested && IsFileOrRegistryPath(path)) {
    if (Text pk = ExtractAppxNameFromItem(path, true); !pk.empty()) {
      key = package = pk;
      return false;
    }
  }
  if (FlattenedFolderKey(path, key) == 1) return false;
  key.clear();
  if (const int special = SpecialPathKey(path, key); special >= 0) return special == 1;

  key.clear();
  TUnitSurvey units(TextView{});
  bool settled = false;
  if (!FirstReduction(path, key, package, units, settled)) {
    key.clear();
    return true;
  }
  // What follows only cuts the key, but for turning "_" into "\\" after a
  // leading "c__": a key of the same length that did not begin so is the same
  // text, and a settled one needs no second reduction.
  const size_t settledSize = key.size();
  settled = settled && !StartsWithLiteral(u"c__", key);
  if (!KeyLoop(key, units)) {
    key.clear();
    return true;
  }
  if (Length(key) > 20 && units.Pos(u"inf,%", TextView(key).substr(0, 16)) > 0) {
    const int32_t b = PosByUnit(u",%", key);
    const int32_t c = b >= 2 ? PosByUnit(u"%", key, b + 4) : 0;
    if (c > 0) key = TrimToAlphaNumPlus(CopyFrom(key, c + 1), false);
  }
  if (StartsWithLiteral(u"windows defend", key) && EndsWithLiteral(u"json", key)) key = ExtractParentPath(key);
  if (!settled || key.size() != settledSize) TakeReduction(key);
  if (Length(key) < 3) {
    key.clear();
    return true;
  }
  return false;
}

bool AppKeyOf(TextView path, Text& key, Text& package, bool packageTested) {
  key.clear();
  package.clear();
  if (Length(path) <= 2) return true;
  return AppKeyOfNewPath(path, key, package, packageTested);
}

}  // namespace

// Recomputed on every ask: the item-name memo in front already answers an item
// asked again, and the reduced paths that reach here seldom repeat.
bool GetAppKeyFromPath(TextView path, Text& key, Text& package) { return AppKeyOf(path, key, package, false); }

bool GetAppKeyFromPathOfNoPackage(TextView path, Text& key, Text& package) {
  return AppKeyOf(path, key, package, true);
}

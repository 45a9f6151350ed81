#include "foundation/paths/PathValidity.h"

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

inline bool IsAsciiLowerLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

// The registry root, with its "\", that `path` starts with; empty when none. The
// unit after "hkey_" tells which root it can only be.
TextView RootPrefixOf(TextView path) {
  if (path.size() < 11 || path[4] != u'_') return TextView();
  TextView root;
  switch (GLOB_LowerCaseTable[path[5]]) {
    case u'c':
      root = GLOB_LowerCaseTable[path[6]] == u'l' ? TextView(u"hkey_classes_root\\") : TextView(u"hkey_current_user\\");
      break;
    case u'l':
      root = u"hkey_local_machine\\";
      break;
    case u'u':
      root = u"hkey_users\\";
      break;
    default:
      return TextView();
  }
  return FastStartsText(root, path) ? root : TextView();
}

// A drive, ":\\" and no second root after it: all a quick check asks.
inline bool HasFilePathRoot(TextView path) {
  const size_t n = path.size();
  if (n < 3 || path[1] != u':' || path[2] != u'\\') return false;
  if (n >= 4 && (path[3] == u'\\' || path[3] == u':')) return false;
  return IsAsciiLowerLetter(GLOB_LowerCaseTable2[path[0]]);
}

// The units a file path's check stops at: what no path may hold (controls
// among them) and each "\" to look at the element before it; for a command
// line, each "." too, which may start the ".exe" that ends the path.
constexpr TUnitSet<7> kFilePathStops({u'*', u'?', u'|', u'/', u':', u'"', u'\\'}, 0x20, 0xFFFF);
constexpr TUnitSet<8> kCommandPathStops({u'*', u'?', u'|', u'/', u':', u'"', u'\\', u'.'}, 0x20, 0xFFFF);

// The walk of a rooted path past its root, eight units a step: a "\" is
// judged by the three units before it, which exist from the root on.
template <size_t N>
bool HasValidFileBody(const TUnitSet<N>& stops, TextView path) {
  bool valid = true;
  UnitScan::FirstWhere(stops, path, 3, [&](size_t i) __attribute__((always_inline)) {
    const char16_t c = path[i];
    if (c == u'\\') {
      const char16_t b1 = path[i - 1], b2 = path[i - 2], b3 = path[i - 3];
      valid = !(b1 == u' ' || b1 == u'\\' || (b2 == u'\\' && b1 == u'.') ||  // the element "."
                (b3 == u'\\' && b2 == u'.' && b1 == u'.'));                    // the element ".."
      return !valid;
    }
    if (c == u'.') return FastSameText(path.substr(i + 1, 3), u"exe");
    valid = false;
    return true;
  });
  return valid;
}

}  // namespace

bool IsValidFilePathEx(TextView path, bool stopAtExe, bool quickCheck) {
  if (!HasFilePathRoot(path)) return false;
  if (quickCheck || path.size() == 3) return true;
  return stopAtExe ? HasValidFileBody(kCommandPathStops, path) : HasValidFileBody(kFilePathStops, path);
}

bool IsValidFilePath(TextView path, bool isCommandLine, bool quickCheck) {
  if (!isCommandLine) return IsValidFilePathEx(path, false, quickCheck);
  Text rest = TrimCharsFromEnds(path, u" \"", false, true);
  const size_t quote = rest.find(u'"');
  if (quote != Text::npos) rest.resize(quote);
  return IsValidFilePathEx(rest, true, quickCheck);
}

bool IsValidFileOrUncPath(TextView path) {
  if (path.starts_with(u"\\\\")) return IsValidFilePath(u"c:\\" + Text(path.substr(2)), false, false);
  return IsValidFilePath(path, false, false);
}

bool IsRegistryRootName(TextView text) {
  const size_t n = text.size();
  if (n != 10 && n != 17 && n != 18) return false;
  if (text[4] != u'_' || GLOB_LowerCaseTable[text[0]] != u'h') return false;
  // The unit after "hkey_" leaves one root to compare.
  switch (GLOB_LowerCaseTable[text[5]]) {
    case u'u':
      return FastStartsText(u"hkey_users", text);
    case u'l':
      return FastStartsText(u"hkey_local_machine", text);
    case u'c':
      return FastStartsText(GLOB_LowerCaseTable[text[6]] == u'l' ? u"hkey_classes_root" : u"hkey_current_user", text);
    default:
      return false;
  }
}

bool IsValidRegistryPath(TextView path, int32_t kind, bool skipCharCheck) {
  if (path.size() < 8 || path[4] != u'_') return false;
  static constexpr TUnitSet<1> kBackslash({u'\\'});
  const int32_t p = static_cast<int32_t>(UnitScan::Next(kBackslash, path)) + 1;  // 0 when absent
  if (p < 10 || p > 32) return false;
  if (!IsRegistryRootName(path.substr(0, static_cast<size_t>(p - 1)))) return false;
  // A root directly under a root.
  TextView element = path.substr(static_cast<size_t>(p), 32);
  const size_t cut = UnitScan::Next(kBackslash, element);
  if (cut != TextView::npos && cut >= 1) element = element.substr(0, cut);
  if (IsRegistryRootName(element)) return false;
  if (skipCharCheck) return true;

  // One walk over the key's units up to the value's first "\ :", which ends
  // the key: no separator can come before the root's backslash, found above.
  // Only backslashes and control units are looked at, eight units a step.
  static constexpr TUnitSet<1> kKeyStops({u'\\'}, 0x20, 0xFFFF);
  bool value = false;
  bool broken = false;
  UnitScan::FirstWhere(kKeyStops, path, 3, [&](size_t i) {
    if (path[i] != u'\\') {
      broken = path[i] != u'\t';
      return broken;
    }
    if (path[i - 1] == u' ' || path[i - 1] == u'\\') {
      broken = true;
    } else if (i + 2 < path.size() && path[i + 1] == u' ' && path[i + 2] == u':') {
      value = true;
    }
    return broken || value;
  });
  if (broken) return false;
  return (kind != 0 || value) && (kind != 1 || !value);
}

bool IsFileOrRegistryPath(TextView path) {
  const size_t n = path.size();
  if (n < 3) return false;
  if (path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\') return true;
  if (path[1] == u':' && path[2] == u'\\' && IsAsciiLowerLetter(GLOB_LowerCaseTable[path[0]]) && n > 3) {
    const char16_t c = path[3];
    if (c != u'\\' && c != u'"' && c != u'*' && c != u' ') return true;
  }
  // Something after the root's "\".
  const TextView root = RootPrefixOf(path);
  return !root.empty() && path.size() - root.size() >= 2;
}

bool IsValidItemPath(TextView path, bool isCommandLine, bool quickCheck) {
  const int32_t n = Length(path);
  if (n < 3) return false;
  const bool registryShape = n >= 5 && path[4] == u'_';
  if (!isCommandLine) {
    // The quick check, asked of each item, stays in line.
    if (path[1] == u':' || path[1] == u'\\')
      return quickCheck ? HasFilePathRoot(path) : IsValidFilePath(path, false, false);
    if (registryShape) return IsValidRegistryPath(path, 2, quickCheck);
    return false;
  }
  if (registryShape) return IsValidRegistryPath(path, 2, quickCheck);
  return IsValidFilePath(path, true, quickCheck);
}

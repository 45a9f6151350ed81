/*
 * Cuts paths and registry keys into parent, elements and root, and adjusts their trailing
 * backslashes, root names and letter case. The view functions return slices of the caller's text,
 * which must outlive them, and their Text twins copy that slice. Blanks at the ends are dropped
 * along the way, and a part that isn't there comes back empty, so callers test for emptiness.
 */
#include "foundation/paths/PathElements.h"

#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

inline bool IsAtMostBlank(char16_t c) { return c <= 0x20; }

// The last "\\" before `end`, a block of units a step: most elements are longer than a few units.
size_t LastBackslash(TextView path, size_t end) {
  static constexpr TUnitSet<1> kBackslash({u'\\'});
  return UnitScan::Last(kBackslash, path, end);
}

}  // namespace

// From "c:\a\b\" the scan back stops after "b", finds the "\" at 4 and gives "c:\a\"; further
// calls give "c:\" and then nothing, which ends a walk up the parents.
TextView ExtractParentPathView(TextView path) {
  // Back over the trailing backslashes and blanks to the last name unit, then
  // to the backslash before it; the path's first unit never counts as either.
  size_t end = path.size();
  while (end >= 2 && (path[end - 1] == u'\\' || IsWhiteSpace(path[end - 1]))) --end;
  if (end < 2) return TextView();
  const size_t slash = LastBackslash(path, end - 1);
  if (slash == TextView::npos || slash == 0) return TextView();
  return TrimmedView(path.substr(0, slash + 1));
}

Text ExtractParentPath(TextView path) { return Text(ExtractParentPathView(path)); }

TextView ExtractLastPathElementView(TextView path) {
  size_t end = path.size();
  while (end > 0 && (IsAtMostBlank(path[end - 1]) || path[end - 1] == u'\\')) --end;
  TextView element = path.substr(0, end);
  // With the trailing backslashes gone, the last one left stands before the element: "c:\a\"
  // shrinks to "c:\a" and gives "a".
  const size_t slash = LastBackslash(element, element.size());
  if (slash != TextView::npos) element = element.substr(slash + 1);
  size_t start = 0;
  while (start < element.size() && (IsAtMostBlank(element[start]) || element[start] == u'\\')) ++start;
  return element.substr(start);
}

Text ExtractLastPathElement(TextView path) { return Text(ExtractLastPathElementView(path)); }

Text ExtractPathElementAfterRoot(TextView path) {
  const size_t first = path.find(u'\\');
  if (first == TextView::npos) return Text();
  const size_t second = path.find(u'\\', first + 1);
  // Without a second "\" the rest of the path is taken: "hklm\software" gives "software".
  return Trim(path.substr(first + 1, second == TextView::npos ? TextView::npos : second - first - 1));
}

TextView TrimTrailingBackslashesView(TextView path) {
  TextView t = TrimmedView(path);
  while (!t.empty() && t.back() == u'\\') t.remove_suffix(1);
  return t;
}

Text TrimTrailingBackslashes(TextView path) { return Text(TrimTrailingBackslashesView(path)); }

Text TrimIncludeTrailingBackslash(TextView path) {
  const TextView trimmed = TrimmedView(path);
  Text t;
  t.reserve(trimmed.size() + 1);  // room for the backslash: one allocation
  t = trimmed;
  // Blank input stays empty instead of becoming a lone "\".
  if (!t.empty() && t.back() != u'\\') t += u'\\';
  return t;
}

Text PrettyPathCase(TextView path) {
  Text s = Trim(path);
  if (s.size() < 3) return s;
  // A leading "\" starts the search behind the "\\" of a network path, so "\\srv\x" gives 5, not
  // 0.
  const size_t k = s.find(u'\\', s[0] == u'\\' ? 2 : 0);  // 0-based position of the first "\" after the root
  if (k == Text::npos) return s;
  for (size_t i = 0; i < k; ++i) s[i] = GLOB_UpperCaseTable[s[i]];
  // 0-based i from the code unit after that "\" to the third-to-last.
  for (size_t i = k + 1; i + 2 < s.size(); ++i) {
    // Two units must follow i, so "c:\abc" becomes "C:\Abc" while "c:\ab" keeps its small "a". An
    // element is raised only if its second unit is a small letter; the other case raises a drive
    // after a blank, as in " d:".
    const char16_t before = s[i - 1], c = s[i], next = s[i + 1];
    if (before == u'\\' && IsLetter(c) && IsLetter(next) && IsLowerLetter(next))
      s[i] = GLOB_UpperCaseTable[c];
    else if (before == u' ' && IsLetter(c) && next == u':')
      s[i] = GLOB_UpperCaseTable[c];
  }
  return s;
}

Text ShortRegistryRoot(TextView path) {
  // Each entry includes its "\", so "hkey_users\x" becomes "hkus\x", but a bare "hkey_users" stays
  // long.
  static const struct {
    TextView longRoot, shortRoot;
  } kRoots[] = {{u"hkey_local_machine\\", u"hklm\\"},
                {u"hkey_current_user\\", u"hkcu\\"},
                {u"hkey_users\\", u"hkus\\"},
                {u"hkey_classes_root\\", u"hkcr\\"}};
  Text t = Trim(path);
  for (const auto& r : kRoots)
    if (FastStartsText(r.longRoot, t)) return Text(r.shortRoot) + t.substr(r.longRoot.size());
  return t;
}

Text RegistryRootToName(platform::RegRoot root, bool longForm) {
  switch (root) {
    case platform::RegRoot::LocalMachine: return longForm ? u"HKEY_LOCAL_MACHINE" : u"HKLM";
    case platform::RegRoot::CurrentUser: return longForm ? u"HKEY_CURRENT_USER" : u"HKCU";
    case platform::RegRoot::Users: return longForm ? u"HKEY_USERS" : u"HKUS";
    case platform::RegRoot::ClassesRoot: return longForm ? u"HKEY_CLASSES_ROOT" : u"HKCR";
    default: return Text();
  }
}

/*
 * Turns raw registry value names into terms that can be matched against programs. Each function
 * handles one shape of name: a path, a package identifier, a file below a known-folder identifier,
 * or free text. They work on the text alone, without looking at the disk or registry, and share
 * only the small cutting helpers.
 */
#include "engine/discovery/fixedkeys/ValueNameTerms.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr size_t kExtensionLength = 4;  // ".exe"

// Cut before the first `ch` when it is not the first character, then trailing non-letters stripped.
Text CutBeforeLetters(TextView text, char16_t ch) {
  const size_t at = text.find(ch);
  if (at == TextView::npos || at == 0) return Text(text);
  return TrimToLettersPlus(text.substr(0, at), true);
}

const Text kValueNamePrefixes[] = {u"HKLM\\SOFTWARE\\Classes\\", u"HKCR\\", u"HKLM\\SOFTWARE\\"};
const Text kValueNameSuffixes[] = {u"_https", u"_http", u"\\CLSID"};

// "name.exe.exe" is "name.exe".
Text WithoutDoubledExtension(Text text) {
  const size_t n = text.size();
  // Nine is the shortest possible case, as in "a.exe.exe": one character and two extensions of
  // four.
  if (n < 9 || text[n - kExtensionLength] != u'.' || text[n - 2 * kExtensionLength] != u'.') return text;
  const TextView rest = TextView(text).substr(0, n - kExtensionLength);
  if (FastEndsText(TextView(text).substr(n - kExtensionLength), rest)) text.resize(n - kExtensionLength);
  return text;
}

}  // namespace

Text PathWithoutExtension(TextView path) {
  const size_t slash = path.rfind(u'\\');
  const size_t start = slash == TextView::npos ? 0 : slash + 1;
  // The search starts after the last "\", so a dot in a folder name does no harm. It finds the
  // first dot, not the last: "c:\a\foo.bar.exe" becomes "c:\a\foo".
  const size_t dot = path.find(u'.', start);
  // A name that begins with "." has no extension to lose; nor has a path whose only "." leads it.
  if (dot == TextView::npos || dot == start || dot == 0) return Text(path);
  return TrimToLettersPlus(path.substr(0, dot), true);
}

// The inner cut at "." runs first and the cut at "_" works on its result, so "appxfoo.bar_x" ends
// as "appxfoo".
Text PackageIdTerm(TextView name) { return CutBeforeLetters(CutBeforeLetters(name, u'.'), u'_'); }

Text KnownFolderProgramTerm(TextView name) {
  if (Length(name) <= 5 || name[0] != u'{' || !FastEndsText(u".exe", name)) return Text();
  const size_t close = name.find(u"}\\", 1);
  if (close == TextView::npos) return Text();
  // The identifier is replaced by a fixed folder, whichever folder it stands for:
  // "{1}\Foo\foo.exe" gives "c:\program files\Foo\foo.exe". An empty result means the name has
  // another shape.
  return u"c:\\program files\\" + Text(name.substr(close + 2));
}

// The steps build on each other: prefixes go before suffixes, and a doubled extension is reduced
// before the text is cut after its first ".exe".
Text CleanedValueName(TextView name) {
  Text text = TrimToLettersPlus(name, true);
  text = RemovePrefix(text, u"StartupTNoti");
  text = RemovePrefixes(text, kValueNamePrefixes);
  text = RemoveSuffixes(text, kValueNameSuffixes);
  text = ReplaceTextIgnoreCase(text, u"_.", u".");
  text = WithoutDoubledExtension(std::move(text));
  const int32_t exe = FastPosText(u".exe", text);
  // Drops whatever follows the first ".exe". In "foo.exe -x" the position is 4, so the text is cut
  // to 3 + 4 = 7 characters, "foo.exe".
  if (exe > 1 && static_cast<size_t>(exe - 1) + kExtensionLength < text.size())
    text.resize(static_cast<size_t>(exe - 1) + kExtensionLength);
  const size_t brace = text.find(u'}');
  // Keeps what follows the first "}"; a "\" left at the front is removed by the last trim, so
  // "{1}\foo" becomes "foo".
  if (brace != Text::npos && brace > 0) text = Trim(TextView(text).substr(brace + 1));
  return TrimCharsFromEnds(text, u" \"\\", false, false);
}

/*
 * Shortens a program name through a fixed chain of cuts and remembers the answer under the name as
 * given. Normalising comes first, because the later steps look for blanks and for "bit" as a word
 * of its own. Then the text is cut at a bracket or dash behind a common name, at "beta", at a
 * dotted number, at its tails in repeated passes, and last at a "ver" word.
 */
#include "engine/knowledge/names/AppNameNoVersion.h"

#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kVersionWords[] = {u" client",  u" shortcut", u" launcher", u" edition", u" version",
                              u" stable",  u" beta",     u" alpha",    u" release", u"-beta",
                              u"-alpha",   u" ver",      u" eng",      u" false"};

bool IsCommonName(TextView text) { return IsCommonAppName(text, false, false); }

Text BeforeLastBlank(TextView s) {
  const int32_t p = FastLastPosText(u" ", s);
  return p > 0 ? Trim(Copy(s, 1, p - 1)) : Text(s);
}

bool HasOpenParenthesisOnly(TextView s) {
  return s.find(u'(') != TextView::npos && s.find(u')') == TextView::npos;
}

Text Normalised(TextView name) {
  Text s = Trim(name);
  s = ReplaceTextIgnoreCase(s, u"&", u" and ");
  for (const char16_t* junk : {u"..", u",", u"--", u"_", u"\t"}) s = ReplaceTextIgnoreCase(s, junk, u" ");
  // Comes after the replacements, which create double blanks: "A & B" is "A  and  B" by now and
  // becomes "A and B".
  s = ReplaceTextIgnoreCase(s, u"  ", u" ");
  return ReplaceTextIgnoreCase(s, u"-bit", u" bit");
}

// A common name before a bracketed or dashed tail is the whole name.
Text CommonNameBeforeTail(Text s) {
  for (const char16_t* tail : {u"(", u" -"}) {
    const int32_t p = FastPosText(tail, s);
    if (p <= 0) continue;
    const Text head = Trim(Copy(s, 1, p - 1));
    if (IsCommonName(head)) s = head;
  }
  return s;
}

// "Tool Pro 2.5.1": the name before a dotted number.
Text BeforeDottedNumber(Text s) {
  // Only the first dot counts. In "Tool Pro 2.5.1" it stands at 11 between two digits, and the
  // copy of 9 characters trims to "Tool Pro". A dot before position 6 would leave fewer than four
  // characters in front of the digit.
  const int32_t p = FastPosText(u".", s);
  if (p >= 6 && p < Length(s) && IsNameDigit(CharAt(s, p - 1)) && IsNameDigit(CharAt(s, p + 1))) {
    const Text head = TrimToLettersPlus(Trim(Copy(s, 1, p - 2)), true);
    if (Length(head) > 3) return head;
  }
  return s;
}

// Up to five passes that peel version numbers, edition words and bitness tails.
Text PeelTails(Text s) {
  for (int pass = 0; pass < 5; ++pass) {
    const int32_t before = Length(s);
    s = Trim(s);
    const Text r = TrimToLettersPlus(s, true);
    // A text that would be trimmed away entirely stays as it is instead of becoming empty.
    if (r.empty()) break;
    s = RemoveSuffixes(r, kVersionWords);
    const int32_t lastOpen = FastLastPosText(u"(", s);
    // Cuts a bracket left open within the last six characters: in "Player (64" it stands at 8 of
    // 10, which leaves "Player".
    if (lastOpen > 0 && lastOpen > Length(s) - 6 && FastPosText(u")", Copy(s, Length(s) - 5, 6)) <= 0)
      s = Trim(Copy(s, 1, lastOpen - 1));
    if (ContainsBlank(s)) {
      const Text w = GetLastWord(s);
      // A lone "x" would have an empty core below and be cut; the jump spares it, and skips the
      // length test that ends the loop as well.
      if (FastSameText(w, u"x")) continue;
      // Stripping x and s from the ends lets "bits" count as "bit".
      const Text core = TrimCharsFromEnds(TrimToLetters(w, false), u"xs ", false, false);
      if (Length(core) < 2 || FastSameText(core, u"bit")) s = BeforeLastBlank(s);
    }
    if (ContainsBlank(s)) {
      const Text w = GetLastWord(s);
      // Drops a last word of one or two characters, or one shaped like "en-US".
      if (Length(w) <= 2 || (Length(w) == 5 && IsCharOf(CharAt(w, 3), u"-_"))) s = BeforeLastBlank(s);
    }
    if (HasOpenParenthesisOnly(s)) s = Trim(Copy(s, 1, FastPosText(u"(", s) - 1));
    if (Length(s) == before) break;
  }
  return s;
}

// "Editor ver 2": the words before a "ver..." word, when they are a common name
// or the "ver..." word is the last one.
Text BeforeVersionWord(Text s) {
  if (!ContainsBlank(s)) return s;
  TStringList words;
  size_t from = 0;
  while (from <= s.size()) {
    size_t blank = s.find(u' ', from);
    if (blank == Text::npos) blank = s.size();
    if (blank > from) words.Add(s.substr(from, blank - from));
    from = blank + 1;
  }
  // The first word is never tested as a version word, so the answer cannot become empty here.
  Text head = words.Count() > 0 ? words[0] : Text();
  for (int32_t k = 1; k < words.Count(); ++k) {
    const Text& w = words[k];
    if (FastStartsText(u"ver", w) && !FastStartsText(u"verif", w)) {
      const Text candidate = Trim(head);
      if (IsCommonName(candidate) || k == words.Count() - 1) return candidate;
    }
    head += u" ";
    head += w;
  }
  return s;
}

}  // namespace

Text GetAppNameNoVersion(TextView name) {
  Text cached;
  if (GLOB_AppNameNoVer && GLOB_AppNameNoVer->TryGetValue(name, cached)) return cached;

  Text s = CommonNameBeforeTail(Normalised(name));
  // "Beta" at the very end has no blank behind it and is left to the suffix words in PeelTails.
  const int32_t beta = FastPosText(u" beta ", s);
  if (beta > 0) s = Trim(Copy(s, 1, beta - 1));
  s = BeforeVersionWord(PeelTails(BeforeDottedNumber(s)));

  if (GLOB_AppNameNoVer && !name.empty()) GLOB_AppNameNoVer->AddValue(name, s);
  return s;
}

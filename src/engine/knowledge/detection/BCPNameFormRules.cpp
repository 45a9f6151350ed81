#include <algorithm>
#include <vector>

#include "engine/knowledge/detection/BCPItemWords.h"
#include "engine/knowledge/detection/BCPNamesTextMarks.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kLongestUserDataKey = 120;

enum class TEdition { Plain, X, DoublePlus };

const Text kBitnessAfterX[] = {u"64", u"32", u"86"};
const Text kBitnessBeforeX[] = {u"64x", u"32x"};
const Text kNotXEditions[] = {u"fax", u"fex", u"nux", u"nix", u"plex", u"box", u"fix", u"mix", u"tax", u"ex"};
const Text kOtherPaintMakers[] = {u"net", u"ibis", u"apesoft", u"finger", u"shop"};
const Text kRusNet[] = {u"rus.net", u"rus net", u"rusnet"};

// "\\" W "\\" names N: N fills a whole part of W between backslashes or its ends,
// found without building the framed text.
bool NamesAnyFramed(TextView w, TBCPNames r) {
  const size_t n = w.size();
  for (size_t start = 0;;) {
    for (const TextView name : r) {
      const size_t end = start + name.size();
      if (end <= n && (end == n || w[end] == u'\\') && FastSameText(name, w.substr(start, name.size()))) return true;
    }
    const size_t slash = NextUnit(w, u'\\', start);
    if (slash == TextView::npos) return false;
    start = slash + 1;
  }
}

bool ContainsAny(TextView text, std::initializer_list<TextView> subs) {
  for (TextView sub : subs) {
    if (FastContainsText(sub, text)) return true;
  }
  return false;
}

// Whether B' holds a name of the program, or else the first word of one.
bool HoldsName(TextView b, TBCPNames r) {
  for (const TextView name : r) {
    if (FastContainsText(name, b)) return true;
  }
  for (const TextView name : r) {
    const TextView f = TrimToClassView(FirstWordView(name), false, false, IsLetter);
    if (f.size() != name.size() && !f.empty() && FastContainsText(f, b)) return true;
  }
  return false;
}

bool HoldsStem(TextView b, TextView name, int32_t tail) {
  const Text stem = TrimToAlphaNumPlus(Copy(name, 1, Length(name) - tail), false);
  return !stem.empty() && FastContainsText(stem, b);
}

// Another edition of the program's stem: "+", "plus", "X", "XC" or ".NET" after it.
bool NamesOtherEdition(TextView b, TBCPNames r, bool single) {
  for (const TextView name : r) {
    if (!FastContainsText(name, b)) continue;
    const Text n(name);
    if (ContainsAny(b, {n + u"X", n + u"XC", n + u"net"})) return true;
    if (!single && ContainsAny(b, {n + u"+", n + u"plus", n + u" plus"})) return true;
  }
  return false;
}

// The plus marker form only deletes from the text, so a marker that is not
// even spread over the text cannot occur in it.
bool HasPlusMarker(TextView text) {
  bool spread = false;
  for (const Text& marker : GLOB_BCP_PlusMarkers->Patterns()) {
    size_t at = 0;
    for (const char16_t c : text)
      if (at < marker.size() && FoldLower(c) == marker[at]) ++at;
    if (at == marker.size()) {
      spread = true;
      break;
    }
  }
  return spread && GLOB_BCP_PlusMarkers->HasMatch(BCP_PlusMarkerForm(text));
}

// The edition a name's ending marks, and how many units of it the stem leaves out.
struct TNameEdition {
  TEdition edition = TEdition::Plain;
  int32_t tail = 0;
  bool single = false;  // one "+" or "plus": the plain edition's mark
};

TNameEdition MarkedEditionOf(TextView name) {
  if (FastEndsText(u"plus", name)) {
    if (FastPosText(u"plus", name) < Length(name) - 3) return {TEdition::DoublePlus, 4, false};
    return {TEdition::Plain, 0, true};
  }
  if (FastEndsText(u"+", name)) {
    if (FastCountChar(u'+', name) == 2) return {TEdition::DoublePlus, 1, false};
    return {TEdition::Plain, 0, true};
  }
  if (FastEndsText(u"X", name) && !FastEndsWithAnyText(kNotXEditions, name)) return {TEdition::X, 1, false};
  return {};
}

// Most names end in no edition mark, which their last unit tells: every mark
// ends in "s", "+" or "x".
__attribute__((always_inline)) inline TNameEdition EditionOf(TextView name) {
  const char16_t last = name.empty() ? u'\0' : FoldLower(name.back());
  if (last != u's' && last != u'+' && last != u'x') return {};
  return MarkedEditionOf(name);
}

// Every mark of another edition holds an "x", a "+", "net" or "plus": a text
// holding none of them names no other edition.
bool MayHoldEditionMark(TextView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t f = FoldLower(text[i]);
    if (f == u'x' || f == u'+') return true;
    if (f == u't' && i >= 2 && FastSameFoldedStretch(u"ne", text.data() + i - 2, 2)) return true;
    if (f == u's' && i >= 3 && FastSameFoldedStretch(u"plu", text.data() + i - 3, 3)) return true;
  }
  return false;
}

// The edition the names mark, whether one marks the plain edition's sign, and
// whether two mark different editions.
struct TNamesEdition {
  TEdition edition = TEdition::Plain;
  bool single = false;
  bool mixed = false;

  uint8_t Code() const { return static_cast<uint8_t>(static_cast<uint8_t>(edition) | single << 2 | mixed << 3); }
  static TNamesEdition FromCode(uint8_t code) {
    return {static_cast<TEdition>(code & 3), (code & 4) != 0, (code & 8) != 0};
  }
};

TNamesEdition NamesEdition(TBCPNames r) {
  TNamesEdition found;
  for (const TextView name : r) {
    const TNameEdition e = EditionOf(name);
    found.single = found.single || e.single;
    if (e.edition == TEdition::Plain) continue;
    if (found.edition != TEdition::Plain && found.edition != e.edition) {
      found.mixed = true;
      break;
    }
    found.edition = e.edition;
  }
  return found;
}

// The same for every item: kept with the program's forms while a validation runs.
TNamesEdition NamesEditionOf(TBCPNames r) {
  TBCPNamesTextMarks* marks = TBCPNamesMarksScope::FindNames(r);
  if (marks == nullptr) return NamesEdition(r);
  if (!marks->namesEdition) marks->namesEdition = NamesEdition(r).Code();
  return TNamesEdition::FromCode(*marks->namesEdition);
}

// The edition test of the suffix rule: B' names the program's edition, not another.
bool EditionAgrees(TextView b, TextView bx, TBCPNames r) {
  const auto [edition, single, mixed] = NamesEditionOf(r);
  if (mixed) return false;
  // Another edition needs a whole name in B', so where no name marks an
  // edition, whether B' holds a name or only a first word decides nothing.
  if (edition == TEdition::Plain) {
    return !MayHoldEditionMark(bx) || FastContainsText(u"\\Content Type\\", b) || !NamesOtherEdition(bx, r, single);
  }
  bool found = HoldsName(bx, r);
  for (const TextView name : r) {
    if (found) break;
    const TNameEdition e = EditionOf(name);
    if (e.edition != TEdition::Plain) found = HoldsStem(bx, name, e.tail);
  }
  if (!found) return true;
  if (edition == TEdition::X) return FastContainsText(u"X", bx) && !FastContainsText(u"XC", bx);
  return ContainsAny(bx, {u"+", u"plus", u"cpp"});
}

}  // namespace

// Only W's backslashes can open such a window, so each name is compared there alone.
bool BCP_NamesAnyAfterBackslash(TextView w, TBCPNames r, bool closed) {
  for (size_t at = NextUnit(w, u'\\'); at != TextView::npos; at = NextUnit(w, u'\\', at + 1)) {
    for (const TextView name : r) {
      const size_t end = at + 1 + name.size();
      if (end > w.size() || (closed && (end == w.size() || w[end] != u'\\'))) continue;
      if (FastSameText(name, w.substr(at + 1, name.size()))) return true;
    }
  }
  return false;
}

Text BCP_RemoveBitnessMarks(TextView text) {
  Text t(text);
  for (int32_t i = 1; i <= Length(t); ++i) {
    if (FoldLower(t[static_cast<size_t>(i - 1)]) != u'x') continue;
    int32_t from = 0;
    if (FastAnyTextAt(t, i + 1, kBitnessAfterX)) {
      from = i;
    } else if (i >= 3 && FastAnyTextAt(t, i - 2, kBitnessBeforeX)) {
      from = i - 2;
    }
    if (from == 0) continue;
    t.erase(static_cast<size_t>(from - 1), 3);
    i = std::max(0, from - 3);
  }
  return t;
}

bool BCP_IsValidDetection_by_AppSuffix(TextView b, TBCPNames r, TextView s) {
  BCP_EnsureData();
  const int32_t len = Length(b);
  if (len < 3) return true;
  for (const int32_t i : {2, 3, 4}) {
    if (len > 4 && CharAt(b, len - i) == u'.' && NamesAnyFramed(AlphaNumPlusSpan(b.substr(0, len - i - 1)), r)) {
      return true;
    }
  }
  if (NamesAnyFramed(b, r)) return true;
  Text bxRoom;
  const TextView bx = GLOB_BCP_SuffixRemover->ProcessView(b, bxRoom);
  if (Length(bx) < 3) return true;
  if (Length(bx) != len && NamesAnyFramed(bx, r)) return true;
  if (Length(bx) <= kLongestUserDataKey &&
      FastStartsText(u"hkey_local_machine\\\\SOFTWARE\\\\Windows\\\\CurrentVersion\\\\UserData\\\\S-1-5-18\\\\", bx)) {
    return true;
  }
  // The rule refuses only where neither B' nor the names hold a suffix
  // exception, either holds a plus marker and the edition test refuses: the
  // cheap tests go first. B' and the names are searched apart (no exception,
  // token or marker holds a blank); the names' side is the same for every item.
  if (BCP_NamesHaveSuffixException(s) || EditionAgrees(b, bx, r)) return true;
  if (GLOB_BCP_SuffixExceptions->HasMatch(bx)) return true;
  return !BCP_NamesHavePlusMarker(s) && !HasPlusMarker(bx);
}

bool BCP_IsValidDetection_by_SpecialK(TextView b, TextView s, bool& decided) {
  decided = false;
  if (!BCP_NamesKeepAndPass(s)) return true;
  decided = true;
  const bool pass = FastContainsText(u"pass", b);
  if (FastContainsText(u"assXC", s)) return !pass || ContainsAny(b, {u"assXC", u"ass XC"});
  if (FastContainsText(u"assX", s)) {
    return !pass || (FastContainsText(u"assX", b) && !ContainsAny(b, {u"assXC", u"pass XC"}));
  }
  return !pass || !ContainsAny(b, {u"assX", u"pass x"});
}

bool BCP_IsValidDetection_by_SpecialP(TextView b, TextView s, bool& decided) {
  decided = false;
  if (!TBCPWords(b).HoldsAny(TBCPWord::Paint, TBCPWord::Net) || !FastContainsText(u"paint", s)) return true;
  const Text s2 = ReplaceAnyText(s, kRusNet, u"");
  decided = true;
  const Text c = s2 + Text(b);
  const bool bPaint = FastContainsText(u"paint", b);
  const bool sMicrosoft = FastContainsText(u"Microsoft", s2);
  const bool sNet = FastContainsText(u"net", s2);
  if (ContainsAny(c, {u"Fresh Paint", u"FreshPaint"})) return sMicrosoft && !FastContainsText(u"Ink", s2) && !sNet;
  if (FastContainsText(u"medibang", c)) {
    return FastContainsText(u"pro", b) && !ContainsAny(c, {u"net", u"ibis", u"apesoft", u"finger", u"shop"}) &&
           !sMicrosoft;
  }
  if (FastContainsText(u"InkPaint", c)) {
    return FastContainsText(u"Ink", b) && FastContainsText(u"Ink", s2) && !sNet && !sMicrosoft;
  }
  if (sNet) return !(bPaint && !FastContainsText(u"net", b)) && !sMicrosoft;
  if (FastContainsText(u"Ibis", c)) {
    if (bPaint && !FastContainsText(u"Ibis", b)) return false;
    return FastContainsText(u"Ibis", s2) && !sMicrosoft && !sNet;
  }
  if (FastContainsText(u"Finger", c)) {
    if (bPaint && !ContainsAny(b, {u"finger", u"apeapp"})) return false;
    return FastContainsText(u"ape", s2) && !sMicrosoft && !sNet;
  }
  if (FastContainsText(u"Shop", c)) {
    if (bPaint && !FastContainsText(u"shop", b)) return false;
    return !sMicrosoft && !sNet;
  }
  // The maker of another 3D paint program names its product the same way.
  if (ContainsAny(c, {u"3D Paint", u"Paint 3D"}) && !FastContainsText(u"corel", c)) {
    return sMicrosoft && !FastContainsAnyText(kOtherPaintMakers, b);
  }
  if (!ContainsAny(s2, {u"microsoft", u"mspaint", u"paint 3d"}) && !FastSameText(s2, u"paint") &&
      !FastSameText(s2, u"paint 3d")) {
    return true;
  }
  if (FastContainsAnyText(kOtherPaintMakers, b)) return false;
  const Text w = u" " + ReplaceNonLettersDigitsPlusMinus(b, u' ') + u" ";
  if (FastContainsText(u" pro ", w)) return false;
  return ContainsAny(w, {u" paint ", u" mspaint "});
}

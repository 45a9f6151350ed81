/*
 * Judges an item against a program's reference names with the help of the knowledge tables; true
 * lets it pass. The rules first make sure the tables are built and ask a term search about the
 * item, so that an item without a known term passes without a walk over the entries. Otherwise
 * they walk a table, pick the entries that apply to the item and compare their elements with the
 * names, or, in the ART rule, with the item itself. The common-apps rule instead compares the
 * program words found in the item with those found in the names.
 */
#include "engine/knowledge/detection/BCPNamesTextMarks.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTableHits.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kLongestWholeWordTerm = 3;

// True when at least one reference name begins with the word; the Microsoft exceptions in the
// RTRA, RTRM and RTCB rules rest on this test.
bool StartsMicrosoft(TBCPNames r) { return FastAnyStartsWithText(u"Microsoft", r); }

// A short term counts only as a whole word of the item.
bool ItemHoldsTerm(TextView term, TextView b) {
  // A term of three characters, such as "abc", is not found inside "xabcy", while the
  // four-character "abcd" is found inside "xabcdy".
  return Length(term) <= kLongestWholeWordTerm ? FastContainsWord(term, b) : FastContainsText(term, b);
}

bool ContainsAnyElem(const std::vector<Text>& elems, TBCPNames r) {
  for (const Text& e : elems) {
    if (BCP_ContainsAnyOf(e, r)) return true;
  }
  return false;
}

// Looks for the elements in the item, whereas ContainsAnyElem looks for them in the names.
bool ItemContainsAnyElem(const std::vector<Text>& elems, TextView b) {
  for (const Text& e : elems) {
    if (FastContainsText(e, b)) return true;
  }
  return false;
}

// The item's word is passed over when the program's word W names the same
// program in another form, or the two stand together as one name in S.
bool IsSameProgramWord(TextView c, TextView w, TextView wl, TextView s) {
  // Where no letters are left, cl is empty and relates to nothing; only the test for the two words
  // side by side in S, in either order, can then succeed.
  const Text cl = KeepLetters(c);
  auto related = [&cl](TextView x) {
    return !x.empty() && !cl.empty() && (FastContainsText(x, cl) || FastContainsText(cl, x));
  };
  if (related(w) || related(wl)) return true;
  return FastContainsWord(Text(w) + u" " + Text(c), s) || FastContainsWord(Text(c) + u" " + Text(w), s);
}

}  // namespace

bool BCP_ContainsAnyOf(TextView text, TBCPNames arr) {
  for (const TextView e : arr) {
    if (FastContainsText(text, e)) return true;
  }
  return false;
}

bool BCP_SameAsAnyOf(TextView text, TBCPNames arr) { return FastSameTextAny(text, arr); }

bool BCP_IsValidDetection_by_ART(TextView b, TBCPNames r) {
  BCP_EnsureData();
  if (Length(b) <= 2 || !TBCPTableHits(b).Finds(TBCPTableSearch::AppData)) return true;
  bool valid = true;
  for (const auto& [key, data] : GLOB_BCP_AppData->Entries()) {
    // Keys have the form name:line, as in "foo:4". The cut is at the last colon, so a colon within
    // the name itself survives.
    const TextView name = TextView(key).substr(0, key.rfind(u':'));
    // An entry applies only if the item holds its name and a reference name starts with its
    // AppName; the item must then hold one of the entry's elements.
    if (!FastContainsText(name, b) || !FastAnyStartsWithText(data.AppName, r)) continue;
    valid = ItemContainsAnyElem(data.Elems, b);
  }
  return valid;
}

bool BCP_IsValidDetection_by_RTRA(TextView b, TBCPNames r) {
  BCP_EnsureData();
  if (!TBCPTableHits(b).Finds(TBCPTableSearch::RTRA)) return true;
  bool matched = false;
  // Each reserved term in the item must be accounted for: by a name that holds it, by a name that
  // holds its trimmed core, or by a backup mark in the item. One that is not ends the rule.
  for (const Text& term : *GLOB_BCP_RTRA_Terms) {
    if (!ItemHoldsTerm(term, b)) continue;
    if (BCP_ContainsAnyOf(term, r)) {
      matched = true;
      continue;
    }
    const Text core = TrimToAlphaNumPlus(term, false);
    const bool pass = (!core.empty() && core != term && BCP_ContainsAnyOf(core, r)) ||
                      FastContainsAnyText(kBCPBackupMarks, b);
    if (!pass) return false;
  }
  bool valid = true;
  for (const auto& [key, elems] : GLOB_BCP_RTRA_Rules->Entries()) {
    // Once a name has accounted for a term, the keys that start with "uninstal" no longer count
    // against the item.
    if (matched && FastStartsText(u"uninstal", key)) continue;
    if (!ItemHoldsTerm(key, b)) continue;
    if (StartsMicrosoft(r)) return false;
    valid = ContainsAnyElem(*elems, r);
  }
  return valid;
}

bool BCP_IsValidDetection_by_RTRM(TextView b, TBCPNames r) {
  BCP_EnsureData();
  if (!TBCPTableHits(b).Finds(TBCPTableSearch::RTRM)) return true;
  bool valid = true;
  for (const auto& [key, elems] : GLOB_BCP_RTRM_Rules->Entries()) {
    if (!FastContainsText(key, b)) continue;
    // Here the item needs a Microsoft program, the reverse of the RTRA rule, where a held key
    // rejects the item for such a program.
    if (!StartsMicrosoft(r)) return false;
    valid = ContainsAnyElem(*elems, r);
  }
  return valid;
}

bool BCP_IsValidDetection_by_RTCB(TextView b, TBCPNames r) {
  BCP_EnsureData();
  const TBCPTableHits hits(b);
  bool valid = true;
  if (hits.Finds(TBCPTableSearch::RTCB1)) {
    for (const auto& [key, elems] : GLOB_BCP_RTCB_Rules1->Entries()) {
      if (!valid) break;
      if (!FastContainsText(key, b)) continue;
      // In table 1 a held key is enough to reject the item for a Microsoft program; for others a
      // listed element must also occur in a name.
      if (StartsMicrosoft(r)) {
        valid = false;
        break;
      }
      if (ContainsAnyElem(*elems, r)) valid = false;
    }
  }
  if (valid && hits.Finds(TBCPTableSearch::RTCB2)) {
    for (const auto& [key, elems] : GLOB_BCP_RTCB_Rules2->Entries()) {
      if (valid && FastContainsText(key, b) && ContainsAnyElem(*elems, r)) valid = false;
    }
  }
  // Table 3 consults only the lists of the keys that the item holds.
  if (valid && hits.Finds(TBCPTableSearch::RTCB3)) {
    for (const auto& [key, elems] : GLOB_BCP_RTCB_Rules3->Entries()) {
      if (!FastContainsText(key, b)) continue;
      // Table 3 asks for a name equal to the element, where tables 1 and 2 are content with a name
      // that contains it.
      for (const Text& e : *elems) valid = valid && !BCP_SameAsAnyOf(e, r);
    }
  }
  return valid;
}

bool BCP_IsValidDetection_by_CommonApps(TextView b, TextView s) {
  BCP_EnsureData();
  if (Length(b) < 4 || !GLOB_BCP_CommonAppsSearch->HasMatch(b)) return true;
  int32_t first = -1;
  int32_t refHit = -1;
  Text w;
  Text wl;
  const TStringList& words = *GLOB_BCP_CommonApps;
  // Places in the words list, walked by one cursor beside i, so they must ascend. The cursor also
  // catches up over places that a continue left behind.
  const std::vector<int32_t>& inNames = BCP_NamesCommonAppWords(s);
  auto nextInNames = inNames.begin();
  for (int32_t i = 0; i < words.Count(); ++i) {
    const Text& c = words[i];
    if (FastContainsText(c, b)) {
      if (first >= 0 && !w.empty() && IsSameProgramWord(c, w, wl, s)) continue;
      if (first >= 0) return false;  // the item names two programs
      first = i;
      w = c;
      wl = KeepLetters(c);
    }
    while (nextInNames != inNames.end() && *nextInNames < i) ++nextInNames;
    if (nextInNames != inNames.end() && *nextInNames == i) {
      if (refHit >= 0 && !w.empty() && IsSameProgramWord(c, w, wl, s)) continue;
      if (refHit >= 0) return false;
      refHit = i;
      // With an item word at place 3 and a name word at place 9, first is 3 and refHit becomes 9,
      // so the item is refused. The same word in both gives equal places and passes.
      if (first >= 0 && first != refHit) return false;  // the item names another program
      if (w != c) {
        w = c;
        wl = KeepLetters(c);
      }
    }
  }
  return true;
}

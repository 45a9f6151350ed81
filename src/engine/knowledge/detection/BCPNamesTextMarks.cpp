/*
 * Answers questions about a program's joined names text, working each answer out at the first
 * asking and keeping it in a TBCPNamesTextMarks record. MarksOf picks the record: the innermost
 * live scope's where the text is the very one it was given, otherwise one from a map keyed by the
 * text's content. Scopes form a stack linked through FOuter, with gInnermostMarksScope as its top.
 * The map belongs to one generation of the tables and is emptied as a whole, so references into it
 * last only until a later question empties it.
 */
#include "engine/knowledge/detection/BCPNamesTextMarks.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTableHits.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

// Hashes a kept Text through its view; with the transparent equality, a look-up by TextView builds
// no Text.
struct TTextViewHash {
  using is_transparent = void;
  size_t operator()(TextView text) const { return std::hash<TextView>()(text); }
};

// Kept by the names text for the tables they were found with; emptied when it
// holds many. User-interface thread only.
std::unordered_map<Text, TBCPNamesTextMarks, TTextViewHash, std::equal_to<>> gNamesTextMarks;
// The generation of the tables that the map's records were found with.
uint64_t gNamesTextMarksTables = 0;
constexpr size_t kMaxNamesTextMarks = 8192;

TBCPNamesMarksScope* gInnermostMarksScope = nullptr;

// A scope's record is returned before the generation test, so a change of tables drops only the
// map's records here. The size test comes before the look-up: once 8192 texts are kept, the next
// call empties the map even if its text is among them.
TBCPNamesTextMarks& MarksOf(TextView s) {
  BCP_EnsureData();
  if (TBCPNamesTextMarks* kept = TBCPNamesMarksScope::Find(s)) return *kept;
  if (gNamesTextMarksTables != BCP_TablesGeneration() || gNamesTextMarks.size() >= kMaxNamesTextMarks) {
    gNamesTextMarks.clear();
    gNamesTextMarksTables = BCP_TablesGeneration();
  }
  if (auto found = gNamesTextMarks.find(s); found != gNamesTextMarks.end()) return found->second;
  return gNamesTextMarks.emplace(Text(s), TBCPNamesTextMarks()).first->second;
}

// The searches that find a mark touch no entry, so the entry outlives them.
template <typename Find>
bool Mark(TextView s, std::optional<bool> TBCPNamesTextMarks::*mark, Find find) {
  std::optional<bool>& known = MarksOf(s).*mark;
  // Tests whether an answer is known, not what it is: a kept false is not searched for again.
  if (!known) known = find();
  return *known;
}

}  // namespace

TBCPNamesMarksScope::TBCPNamesMarksScope(TextView s, TBCPNames r, TBCPNamesTextMarks& marks)
    : FText(s), FNames(r), FMarks(marks), FOuter(gInnermostMarksScope) {
  gInnermostMarksScope = this;
}

// Puts back the scope that was innermost before, so scopes must end in the reverse order of their
// making.
TBCPNamesMarksScope::~TBCPNamesMarksScope() { gInnermostMarksScope = FOuter; }

// The very text, not an equal one: cheaper than comparing, and safe while the scope lives.
TBCPNamesTextMarks* TBCPNamesMarksScope::Find(TextView s) {
  // Outer scopes are not searched: while a scope for another text is innermost, the outer text's
  // marks come from the map.
  const TBCPNamesMarksScope* scope = gInnermostMarksScope;
  if (scope == nullptr || scope->FText.data() != s.data() || scope->FText.size() != s.size()) return nullptr;
  return &scope->FMarks;
}

// Compares the array's address and count, not the names, so an equal list held elsewhere gives
// nullptr.
TBCPNamesTextMarks* TBCPNamesMarksScope::FindNames(TBCPNames r) {
  const TBCPNamesMarksScope* scope = gInnermostMarksScope;
  if (scope == nullptr || scope->FNames.data() != r.data() || scope->FNames.size() != r.size()) return nullptr;
  return &scope->FMarks;
}

// Where the suffix passes leave "foox64+", the bitness pass takes out "x64" and gives "foo+",
// bringing the plus up to the name.
Text BCP_PlusMarkerForm(TextView text) {
  return BCP_RemoveBitnessMarks(GLOB_BCP_SuffixRemover->Process(GLOB_BCP_SuffixRemover->Process(text)));
}

bool BCP_NamesHaveSuffixException(TextView s) {
  return Mark(s, &TBCPNamesTextMarks::suffixException, [&] { return GLOB_BCP_SuffixExceptions->HasMatch(s); });
}

bool BCP_NamesHavePlusMarker(TextView s) {
  return Mark(s, &TBCPNamesTextMarks::plusMarker, [&] { return GLOB_BCP_PlusMarkers->HasMatch(BCP_PlusMarkerForm(s)); });
}

bool BCP_NamesHaveReservedTerm(TextView s) {
  // The tables' terms together take one pass over the text, cheaper than the terms' own search.
  return Mark(s, &TBCPNamesTextMarks::reservedTerm, [&] { return TBCPTableHits(s).Finds(TBCPTableSearch::RTRA); });
}

bool BCP_NamesHaveCommonAppWord(TextView s) {
  return Mark(s, &TBCPNamesTextMarks::commonAppWord, [&] { return GLOB_BCP_CommonAppsSearch->HasMatch(s); });
}

// Both are looked for as parts of words, in either order, and may share the "p".
bool BCP_NamesKeepAndPass(TextView s) {
  return Mark(s, &TBCPNamesTextMarks::keepAndPass,
              [&] { return FastContainsText(u"keep", s) && FastContainsText(u"pass", s); });
}

bool BCP_NamesHaveFirefoxWord(TextView s) {
  return Mark(s, &TBCPNamesTextMarks::firefoxWord, [&] { return FastContainsWord(u"firefox", s); });
}

bool BCP_NamesHaveChromeWord(TextView s) {
  return Mark(s, &TBCPNamesTextMarks::chromeWord, [&] { return FastContainsWord(u"chrome", s); });
}

const std::vector<int32_t>& BCP_NamesCommonAppWords(TextView s) {
  TBCPNamesTextMarks& marks = MarksOf(s);
  if (!marks.commonAppWords) {
    std::vector<int32_t> found;
    const TStringList& words = *GLOB_BCP_CommonApps;
    // One pass tells most names texts apart, which hold no common word at all.
    if (GLOB_BCP_CommonAppsSearch->HasMatch(s)) {
      for (int32_t i = 0; i < words.Count(); ++i)
        if (FastContainsText(words[i], s)) found.push_back(i);
    }
    // An empty list is kept too, so a text without common words is not searched again.
    marks.commonAppWords = std::move(found);
  }
  return *marks.commonAppWords;
}

const TBCPNamesWords& BCP_NamesWords(TextView s) {
  TBCPNamesTextMarks& marks = MarksOf(s);
  if (!marks.words) {
    constexpr size_t kMostWords = 1024;
    TBCPNamesWords found;
    std::vector<TBCPNamesWord>& words = found.places;
    for (size_t at = 0; at < s.size() && words.size() < kMostWords;) {
      if (s[at] == u' ') {
        ++at;
        continue;
      }
      // The last word has no blank after it: find gives npos, which min turns into the text's end.
      const size_t end = std::min(s.find(u' ', at), s.size());
      const TextView word = s.substr(at, end - at);
      // A letter or digit in front settles most words without a Trim. A word that Trim empties is
      // left out, and the words on its two sides then count as neighbours.
      if (IsLetterOrDigit(word[0]) || !Trim(word).empty())
        words.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(end - at)});
      at = end;
    }
    for (size_t i = 0; i < words.size(); ++i) {
      // For "foo bar" bits 3, 6 and 7 are set: each word, "foobar" and "foo bar". A clear bit
      // below 63 rules out that length for the words listed.
      found.lengths |= TBCPNamesWords::LengthBit(words[i].length);
      if (i == 0) continue;
      const size_t pair = size_t{words[i - 1].length} + words[i].length;
      found.lengths |= TBCPNamesWords::LengthBit(pair) | TBCPNamesWords::LengthBit(pair + 1);
    }
    marks.words = std::move(found);
  }
  return *marks.words;
}

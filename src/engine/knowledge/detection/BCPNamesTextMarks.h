#pragma once
// What the rules look for in a program's joined reference names: the same for
// every item asked about the program, so each is found once per names text,
// when first asked. For the tables as they are now; user-interface thread
// only, like the searches.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/knowledge/detection/BCPNames.h"
#include "foundation/text/Text.h"

// Where a word of a names text lies in it: places rather than views, so they
// hold for an equal text elsewhere.
struct TBCPNamesWord {
  uint32_t at = 0;
  uint32_t length = 0;
};

// The words of a names text, and the lengths a word or two neighbours joined
// directly or by a blank may have: bit N for N units, the last bit for 63 or more.
struct TBCPNamesWords {
  std::vector<TBCPNamesWord> places;
  uint64_t lengths = 0;
  static uint64_t LengthBit(size_t n) { return uint64_t{1} << std::min<size_t>(n, 63); }
};

// What was found in one names text; unknown until first asked.
struct TBCPNamesTextMarks {
  std::optional<bool> suffixException, plusMarker, reservedTerm, commonAppWord, keepAndPass, firefoxWord, chromeWord;
  std::optional<std::vector<int32_t>> commonAppWords;
  std::optional<TBCPNamesWords> words;
  // Of the names a scope was given, one for each name (BCPFolderRules).
  std::optional<std::vector<TextView>> firstWordHeads;
  // Of the same names, what comes before their first blank, longer than two
  // units, each once (BCPKnownItems).
  std::optional<std::vector<TextView>> blankHeads;
  // The edition the same names mark, as BCPNameFormRules codes it.
  std::optional<uint8_t> namesEdition;
};

// While it lives, the marks of the names text `s` (which outlives it) are
// kept in `marks` rather than looked up by the text, and so are those of the
// names `r` it was joined from (which outlive it unchanged). Scopes nest. The
// same thread as the marks.
class TBCPNamesMarksScope {
 public:
  TBCPNamesMarksScope(TextView s, TBCPNames r, TBCPNamesTextMarks& marks);
  ~TBCPNamesMarksScope();
  TBCPNamesMarksScope(const TBCPNamesMarksScope&) = delete;
  TBCPNamesMarksScope& operator=(const TBCPNamesMarksScope&) = delete;

  // The marks kept for `s` by the innermost scope, or nullptr.
  static TBCPNamesTextMarks* Find(TextView s);
  // The marks kept for the very names `r` by the innermost scope, or nullptr.
  static TBCPNamesTextMarks* FindNames(TBCPNames r);

 private:
  TextView FText;
  TBCPNames FNames;
  TBCPNamesTextMarks& FMarks;
  TBCPNamesMarksScope* FOuter;
};

// A suffix exception occurs.
bool BCP_NamesHaveSuffixException(TextView s);
// A plus marker occurs once suffix tokens and bitness marks are gone.
bool BCP_NamesHavePlusMarker(TextView s);
// A reserved term occurs.
bool BCP_NamesHaveReservedTerm(TextView s);
// A common program word occurs.
bool BCP_NamesHaveCommonAppWord(TextView s);
// Both "keep" and "pass" occur.
bool BCP_NamesKeepAndPass(TextView s);
// The indexes of the common program words (GLOB_BCP_CommonApps) that occur,
// ascending. Valid until the next question about any names text.
const std::vector<int32_t>& BCP_NamesCommonAppWords(TextView s);
// The words of S as SplitText lists them between blanks (blank ones skipped),
// at most 1024. Valid until the next question about any names text.
const TBCPNamesWords& BCP_NamesWords(TextView s);
// "firefox", and "chrome", occur as whole words.
bool BCP_NamesHaveFirefoxWord(TextView s);
bool BCP_NamesHaveChromeWord(TextView s);
// Suffix tokens removed twice, then bitness marks: where the plus markers are looked for.
Text BCP_PlusMarkerForm(TextView text);

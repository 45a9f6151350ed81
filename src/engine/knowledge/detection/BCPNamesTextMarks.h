#pragma once
// What the rules look for in a program's joined reference names: the same for
// every item asked about the program, so each is found once per names text,
// when first asked. For the tables as they are now; user-interface thread
// only, like the searches.
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/text/Text.h"

// What was found in one names text; unknown until first asked.
struct TBCPNamesTextMarks {
  std::optional<bool> suffixException, plusMarker, reservedTerm, commonAppWord, keepAndPass, firefoxWord, chromeWord;
  std::optional<std::vector<int32_t>> commonAppWords;
};

// While it lives, the marks of the names text `s` (which outlives it) are
// kept in `marks` rather than looked up by the text. Scopes nest. The same
// thread as the marks.
class TBCPNamesMarksScope {
 public:
  TBCPNamesMarksScope(TextView s, TBCPNamesTextMarks& marks);
  ~TBCPNamesMarksScope();
  TBCPNamesMarksScope(const TBCPNamesMarksScope&) = delete;
  TBCPNamesMarksScope& operator=(const TBCPNamesMarksScope&) = delete;

  // The marks kept for `s` by the innermost scope, or nullptr.
  static TBCPNamesTextMarks* Find(TextView s);

 private:
  TextView FText;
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
// "firefox", and "chrome", occur as whole words.
bool BCP_NamesHaveFirefoxWord(TextView s);
bool BCP_NamesHaveChromeWord(TextView s);
// Suffix tokens removed twice, then bitness marks: where the plus markers are looked for.
Text BCP_PlusMarkerForm(TextView text);

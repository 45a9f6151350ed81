// The per-scan tables of terms never used to identify programs.
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/candidates/RegistrySubKeys.h"
#include "engine/discovery/context/ContextListing.h"
#include "engine/knowledge/facts/SystemNames.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/attribution/AttributionTerms.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

const TextView kEntryListKeys[] = {
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\",
    u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\uninstall\\",
    u"HKEY_CURRENT_USER\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\uninstall\\",
    u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\uninstall\\",
    u"HKEY_LOCAL_MACHINE\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\uninstall\\"};

// Letters, digits, "+" and "." stay; everything else becomes a blank; ".exe" goes.
Text RiskyWordText(TextView name) {
  Text text(name);
  for (char16_t& c : text) {
    if (!IsLetterOrDigit(c) && c != u'+' && c != u'.') c = u' ';
  }
  // FastPosText counts from one and gives zero when nothing is found, hence the minus one. The
  // search starts afresh after each removal because the joined ends can form a new match:
  // ".e.exexe" becomes ".exe", which then goes too.
  for (int32_t pos = FastPosText(u".exe", text); pos > 0; pos = FastPosText(u".exe", text))
    text.erase(size_t(pos - 1), 4);
  return text;
}

void AddWords(TextView text, TStringList& words) {
  for (const Text& word : SplitText(u' ', Text(text) + u' ', true, false, INT32_MAX)) words.Add(FastLowerCase(word));
}

// Words split from the unaltered name can still carry marks at their edges. "{ab12-cd}" is dropped
// as a whole, while "ab12" from its blanked form passes and "cd" is too short.
bool IsRiskyWordCandidate(TextView word) {
  if (word.size() <= 2 || IsAllDigits(word)) return false;
  constexpr TextView kEdgeMarks = u" {}.,-_=";
  return kEdgeMarks.find(word.front()) == TextView::npos && kEdgeMarks.find(word.back()) == TextView::npos;
}

}  // namespace

// The safe-key step skips keys whose name is in this table, so it has to be filled before that
// step, and after the user names are gathered.
void InstalledApps_Init_GLOB_DynBadSearchElems() {
  for (const Text& user : GLOB_AllUserNames->Strings()) GLOB_DynBadSearchElems->Add(FastTrimLowerCase(user));
  GLOB_DynBadSearchElems->Add(FastTrimLowerCase(GetLocalComputerName()));
  GLOB_DynBadSearchElems->Add(FastTrimLowerCase(GetCurrentUserName()));
}

void InstalledApps_Init_GLOB_RiskyElements() {
  TStringList keys;
  for (TextView key : kEntryListKeys) ListSubKeysMulti(keys, key, TStringList());
  // A set, so that an entry listed under several of the parent keys counts once; otherwise its own
  // words would look shared.
  TStringList names = NewSortedSet();
  for (const Text& key : keys) names.Add(ExtractLastPathElement(key));
  TStringList seen = NewSortedSet();
  for (const Text& name : names) {
    const Text text = RiskyWordText(name);
    // Gathers the words of one name's three forms without repeats, so that a hit in `seen` below
    // points to an earlier name.
    TStringList words = NewSortedSet();
    AddWords(text, words);
    AddWords(InsertSpacesAtCaseChanges(text, false), words);
    AddWords(InsertSpacesAtCaseChanges(name, false), words);
    for (const Text& raw : words) {
      const Text word = FastTrimLowerCase(raw);
      if (!IsRiskyWordCandidate(word)) continue;
      // With "bar reader" and "foo reader", the first name puts "reader" into `seen` and the
      // second moves it to the risky table; "bar" and "foo" stay out.
      if (seen.IndexOf(word) >= 0) {
        GLOB_DynRiskySearchElems->Add(word);
      } else {
        seen.Add(word);
      }
    }
  }
}

/*
 * Raises three flags on a program from its names, publisher, package names and main folder. Each
 * flag only goes from false to true here and its tests are skipped once it stands, so repeated
 * calls are cheap but never withdraw a flag. The last flag goes from table look-ups and lengths to
 * the generic-word test, which runs only if those found nothing.
 */
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortName = 4;

// The first word of a reduced name cannot tell the program from others. Read
// of fixed tables only: the program keeps the answer while its names stand.
bool HasGenericFirstWord(TextView reducedName) {
  const TextView letters = LetterSpan(reducedName);
  const size_t blank = letters.find(u' ');
  // Without a blank the whole letter span is the word.
  const TextView word = TrimmedView(blank == TextView::npos ? letters : letters.substr(0, blank));
  return IsInvalidDataElem(word) || IsInvalidSearchElem(word);
}

}  // namespace

void TApp::DetectSpecialFlags() {
  if (!FAppType_Special_MS) {
    for (const Text* text : {&FAppName, &FAppPublisher, &FPackageName1, &FPackageName2, &FPackageName3})
      FAppType_Special_MS = FAppType_Special_MS || FastStartsText(u"microsoft", *text);
  }
  if (!FAppType_Special_AV && GLOB_AntivirusWords != nullptr) {
    FAppType_Special_AV = GLOB_AntivirusWords->HasMatch(FAppName) ||
                          (!FMainAppDir.empty() && GLOB_AntivirusWords->HasMatch(FMainAppDir));
  }
  if (FAppType_Special_PC) return;
  // The built-in tree must be filled before the look-ups below read it.
  InitBuiltinStringTrees();
  // Names of up to four characters count as special without a table entry; an empty FAppNameNoVer
  // does so too.
  FAppType_Special_PC = TreeHolds(GLOB_BuiltinSpecialAppNames, FAppName) ||
                        TreeHolds(GLOB_BuiltinSpecialAppNames, FAppNameNoVer) ||
                        TreeHolds(GLOB_BuiltinSpecialAppNames, FAppNameNoVerEx) || Length(FAppName) <= kShortName ||
                        Length(FAppNameNoVer) <= kShortName;
  constexpr auto kGeneric = TNameFormVerdicts::TQuestion::genericFirstWord;
  if (!FAppType_Special_PC) FAppType_Special_PC = NameFormVerdict(1, kGeneric, HasGenericFirstWord);
  // An equal second form would get the same verdict, so it is not asked about.
  if (!FAppType_Special_PC && !FAppNameNoVerEx.empty() && !SameCodeUnits(FAppNameNoVerEx, FAppNameNoVer))
    FAppType_Special_PC = NameFormVerdict(2, kGeneric, HasGenericFirstWord);
}

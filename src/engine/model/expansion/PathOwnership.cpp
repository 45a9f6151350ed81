// The common gate of the expansion: whether a candidate item names this
// program. The detection validation has the first word; then the Store
// identity, then the names, with stricter rules among a user's own content.
#include "engine/model/expansion/PathOwnership.h"

#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/paths/DangerousPathKey.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kOwnMinUsableName = 4;
constexpr int32_t kOwnMaxCommonOnlyName = 5;
constexpr int32_t kOwnLongName = 9;
constexpr int32_t kOwnMinStrictParent = 5;
constexpr int32_t kOwnMinPackageName = 9;

bool OwnTreeHolds(const TFastStringTree* tree, TextView text) { return tree != nullptr && tree->Exists(text); }

bool OwnIsConflicting(TextView elem) {
  return GLOB_ConflictingElems != nullptr && GLOB_ConflictingElems->Exists(FastLowerCase(elem));
}

Text OwnWithoutBlanks(TextView text) {
  Text out;
  for (char16_t c : text)
    if (c != u' ') out += c;
  return out;
}

// The item and its two letter forms, as a name form is looked for in them.
struct TOwnItemForms {
  Text FItem;
  Text FT1;
  Text FT2;
};

// `form` passes when it begins a path element or follows a dot, so "tool" is found in
// "c:\toolbox\". Elsewhere in the text it needs the publisher beside it, and a publisher equal to
// `guard` does not count, because it would only be the name found a second time.
bool OwnNameFormPasses(const TOwnItemForms& forms, TextView form, TextView pub, const Text* guard) {
  if (form.empty()) return false;
  const Text f(form);
  if (FastContainsText(u"\\" + f, forms.FItem) || FastContainsText(u"." + f, forms.FItem)) return true;
  if (pub.empty() || (guard != nullptr && pub == *guard)) return false;
  // Name and publisher must meet in the same text; a hit in one form does not complete a hit in
  // another.
  for (const Text* text : {&forms.FItem, &forms.FT1, &forms.FT2})
    if (FastContainsText(f, *text) && FastContainsText(pub, *text)) return true;
  return false;
}

}  // namespace

bool IsUsableNameForPathMatch(TextView name) {
  const int32_t length = Length(name);
  if (length < kOwnMinUsableName) return false;
  // Four and five characters are enough only for a name IsCommonAppName accepts; six and more go
  // straight to the sets below.
  if (length <= kOwnMaxCommonOnlyName && !IsCommonAppName(name, false, false)) return false;
  const Text lower = FastTrimLowerCase(name);
  if (OwnIsConflicting(lower) || (GLOB_DangerousData != nullptr && GLOB_DangerousData->Exists(lower)) ||
      OwnTreeHolds(GLOB_BuiltinWindowsAppsAndGames, lower) ||
      OwnTreeHolds(GLOB_BuiltinDangerousPaths, GetDangerousPathKey(lower)))
    return false;
  // Ten characters or more skip the search-word test; nine still take it.
  return length > kOwnLongName || !IsInvalidSearchElem(name);
}

bool TApp::IsPathOfApp(TextView item) {
  if (GLOB_ScanMode != TScanMode::smNormal || !BCP_IsValidDetectionForApp(item, this)) return false;
  const Text package = ExtractAppxNameFromItem(item, true);
  if (!package.empty()) {
    if (HasAppxModelIDMatch(package)) return true;
    // A package name that does not match settles the matter for a program with a package of its
    // own; a program without one goes on to the names.
    if (!FPackageName1.empty() || !FPackageName2.empty()) return false;
  }
  if (CountValidNameElems(item) >= 2) return false;

  TOwnItemForms forms;
  forms.FItem = Text(item);
  // FT1 turns marks into blanks and drops ".exe", and FT2 closes the gaps, so a name written
  // "my-tool" in the path can be found as "my tool" or "mytool".
  forms.FT1 = ReplaceTextIgnoreCase(ReplaceNonLettersDigitsPlusDot(item, u' '), u".exe", u"");
  forms.FT2 = OwnWithoutBlanks(forms.FT1);
  const Text& pub = FAppPublisherEx;

  // An item right below a drive root is strict too, because its parent "c:\" has three characters
  // where five are needed.
  const bool strict = (GLOB_UserContentWords != nullptr && GLOB_UserContentWords->HasMatch(item)) ||
                      Length(ExtractParentPath(item)) < kOwnMinStrictParent;
  // Each program name here must first pass IsUsableNameForPathMatch, which the looser rules
  // further down do not ask.
  if (strict) {
    if (IsUsableNameForPathMatch(FAppName) && OwnNameFormPasses(forms, FAppName, pub, nullptr)) return true;
    if (FAppNameNoVer != FAppName && IsUsableNameForPathMatch(FAppNameNoVer) &&
        OwnNameFormPasses(forms, FAppNameNoVer, pub, &FAppNameNoVer))
      return true;
    if (FAppNameNoVerEx != FAppName && FAppNameNoVerEx != FAppNameNoVer && IsUsableNameForPathMatch(FAppNameNoVerEx) &&
        OwnNameFormPasses(forms, FAppNameNoVerEx, pub, &FAppNameNoVer))
      return true;
    // Installers often write the whole name without its blanks
    // ("...\Programs\SimpleTwitchEmoteSounds\"); nothing shorter counts here.
    for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) {
      const Text bare = OwnWithoutBlanks(*name);
      if (bare != *name && IsUsableNameForPathMatch(bare) && OwnNameFormPasses(forms, bare, pub, &bare)) return true;
    }
    // A package name may stand anywhere in the item, but only from nine characters on.
    for (const Text* package : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4})
      if (Length(*package) >= kOwnMinPackageName && FastContainsText(*package, item)) return true;
    // The fuzzy names below are never tried for strict items.
    return false;
  }

  // Outside the strict cases a class key needs no name match, so callers passing HKEY_CLASSES_ROOT
  // keys get only the tests above.
  if (FastStartsText(u"hkey_classes_root\\", item)) return true;
  const Text* fuzzy[] = {&FFuzzyAppName1, FFuzzyAppName2 != FFuzzyAppName1 ? &FFuzzyAppName2 : nullptr,
                         &FFuzzyAppPublisher1,
                         FFuzzyAppPublisher2 != FFuzzyAppPublisher1 ? &FFuzzyAppPublisher2 : nullptr};
  // A fuzzy name counts anywhere in the three texts, with no separator before it and no publisher
  // beside it; the null entries stand for a second name equal to the first.
  for (const Text* form : fuzzy) {
    if (form == nullptr || form->empty() || OwnIsConflicting(*form)) continue;
    if (FastContainsText(*form, forms.FItem) || FastContainsText(*form, forms.FT1) ||
        FastContainsText(*form, forms.FT2))
      return true;
  }
  if (OwnNameFormPasses(forms, FAppName, pub, nullptr)) return true;
  if (FAppNameNoVer != FAppName && OwnNameFormPasses(forms, FAppNameNoVer, pub, &FAppNameNoVer)) return true;
  if (!FAppNameNoVer.empty()) {
    // The bare form serves as its own guard: a publisher that equals it is no second witness.
    const Text bare = OwnWithoutBlanks(FAppNameNoVer);
    if (bare != FAppNameNoVer && OwnNameFormPasses(forms, bare, pub, &bare)) return true;
  }
  if (FAppNameNoVerEx != FAppName && FAppNameNoVerEx != FAppNameNoVer &&
      OwnNameFormPasses(forms, FAppNameNoVerEx, pub, &FAppNameNoVer))
    return true;
  if (!FAppNameNoVerEx.empty() && FAppNameNoVerEx != FAppNameNoVer) {
    const Text bare = OwnWithoutBlanks(FAppNameNoVerEx);
    if (bare != FAppNameNoVerEx && OwnNameFormPasses(forms, bare, pub, &bare)) return true;
  }
  return false;
}

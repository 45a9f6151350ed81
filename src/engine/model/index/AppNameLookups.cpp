// Finding a program by its name: exactly, through the variants of a name, or
// by a publisher's program of that name.
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/PublisherSimilarity.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/index/PublisherIndex.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestVariant = 3;
constexpr int32_t kShortestAddedName = 3;
constexpr int32_t kFirstBracketPos = 4;

// Both publishers set and naming different firms.
bool OtherPublisher(TextView appPublisher, TextView publisher) {
  return !publisher.empty() && !appPublisher.empty() && !IsSimilarPublisher(appPublisher, publisher);
}

TStringList SortedVariantList() {
  TStringList list;
  list.SetCaseSensitive(false);
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetSorted(true);
  return list;
}

void WithoutBlanksInto(TextView text, Text& result) {
  result.clear();
  result.reserve(text.size());
  for (const char16_t c : text)
    if (c != u' ') result += c;
}

// The variants that are no part of the name itself are made in rooms kept from
// call to call. One per thread.
struct TVariantRooms {
  Text noBlanks;
  Text spaced;
  Text spacedLetters;
  Text alphaNumPlus;
};
thread_local TRoomHome<TVariantRooms> t_variantRooms;

TextView TrimmedToAlphaNumPlus(TextView text, bool keepStart) {
  return TrimToClassView(text, keepStart, true, IsLetterOrDigit);
}

// The shorter and cleaner forms of a lower-case name, in alphabetical order.
// Read in place: the list copies a form only when it takes it.
TStringList NameVariants(TextView t, TextView publisher) {
  TStringList variants = SortedVariantList();
  TLentRoom<TVariantRooms> rooms(t_variantRooms);
  const TextView alphaNum = TrimmedToAlphaNumPlus(t, false);
  const TextView lettersKeepStart = TrimToClassView(t, true, true, IsLetter);
  WithoutBlanksInto(t, rooms->noBlanks);
  ReplaceNonLettersDigitsPlusDotInto(t, u' ', rooms->spaced);
  ReplaceNonLettersDigitsPlusDotInto(lettersKeepStart, u' ', rooms->spacedLetters);
  KeepAlphaNumAndPlusInto(t, rooms->alphaNumPlus);
  const TextView made[] = {alphaNum,
                           TrimmedToAlphaNumPlus(t, true),
                           lettersKeepStart,
                           rooms->noBlanks,
                           TrimmedToAlphaNumPlus(rooms->noBlanks, false),
                           TrimmedView(rooms->spaced),
                           TrimmedView(rooms->spacedLetters),
                           rooms->alphaNumPlus};
  for (const TextView v : made) variants.AddCopy(v);
  if (!publisher.empty() && !FastSameText(TrimmedToAlphaNumPlus(publisher, false), alphaNum)) {
    variants.Add(RemovePrefix(alphaNum, publisher));
    variants.Add(RemovePrefix(alphaNum, GetFirstWord(publisher)));
  }
  return variants;
}

// By one publisher's programs that have the name; nullptr when none, or two.
TApp* FindByPublisherAndName(TextView appName, TextView t, TextView publisher) {
  TApp* remembered = nullptr;
  for (TApp* app : AppsOfSimilarPublisher(PublisherKeysOf(publisher))) {
    if (!app->HasName(t) || !BCP_IsValidDetectionForApp(appName, app)) continue;
    if (remembered != nullptr) return nullptr;
    remembered = app;
  }
  return remembered;
}

bool IsNameAddedAs(TextView name, TextView publisher) {
  return FindApp_ByExactName(name, publisher, true) != nullptr ||
         (publisher.empty() && GLOB_AddedData_NameEx->Exists(name));
}

Text ShortNameForm(TextView text) { return TrimToLettersPlus(TrimToAlphaNumPlus(text, false), true); }

}  // namespace

// The index is asked first: most names asked for are nobody's, and the name
// rules read the name alone, so asking them second gives the same answer.
TApp* FindApp_ByExactName(TextView name, TextView publisher, bool skipValidation) {
  TApp* app = AppOfIndex(*GLOB_AddedData_Name, name);
  if (app == nullptr || !IsValidAppName(name) || (!skipValidation && !BCP_IsValidDetectionForApp(name, app)) ||
      OtherPublisher(app->Publisher(), publisher))
    return nullptr;
  return app;
}

TApp* FindApp_ByName(TextView appName, TextView publisher) {
  ProcessMessagesThrottled(u"FindApp_ByName");
  if (!IsValidAppName(appName)) return nullptr;
  const TFoldedKey key(appName);
  const TextView t = key.View();
  if (TApp* exact = FindApp_ByExactName(t, publisher, false)) return exact;
  if (!publisher.empty()) {
    if (TApp* byPublisher = FindByPublisherAndName(appName, t, publisher)) return byPublisher;
  }
  TApp* remembered = nullptr;
  for (const Text& variant : NameVariants(t, publisher)) {
    if (variant == t || Length(variant) < kShortestVariant || IsInvalidSearchElem(variant) ||
        GLOB_ConflictingElems->Exists(variant))
      continue;
    TApp* hit = FindApp_ByExactName(variant, publisher, false);
    if (hit == nullptr) continue;
    if (remembered != nullptr && remembered != hit) {
      GLOB_DiagMessages->Add(u"FindApp_ByName conflict! NameStr: " + Text(appName) + u", CurElem: " + variant +
                             u", CurApp: " + hit->Name() + u", PrevApp: " + remembered->Name());
      return nullptr;
    }
    remembered = hit;
  }
  return remembered;
}

bool IsAppNameAdded(TextView appName, TextView publisher) {
  const TFoldedKey key(appName);
  const TextView t = key.View();
  if (Length(t) < kShortestAddedName) return false;
  if (IsNameAddedAs(t, publisher)) return true;
  const Text r = ShortNameForm(t);
  if (!r.empty() && r != t && IsNameAddedAs(r, publisher)) return true;
  const int32_t bracket = FastPosText(u"(", r);
  if (bracket < kFirstBracketPos) return false;
  const Text beforeBracket = ShortNameForm(Copy(r, 1, bracket - 1));
  return !beforeBracket.empty() && FindApp_ByExactName(beforeBracket, publisher, true) != nullptr;
}

// Finding programs by their publisher, and texts shared by several programs.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestPublisher = 3;
constexpr int32_t kMaxPublisherWords = 1024;

}  // namespace

// The whole lower-cased name is looked up first. With `wordByWord`, non-letters then become blanks
// and the words are tried from left to right, the first hit winning. Text that begins like a path
// or a registry key answers null at once.
TApp* FindApp_ByPublisherName(TextView name, bool wordByWord) {
  if (Length(name) < kShortestPublisher || FastStartsText(u"\\", name) || FastStartsText(u"%", name) ||
      CharAt(name, 2) == u':' || FastStartsText(u"hkey_", name))
    return nullptr;
  TApp* app = AppOfIndex(*GLOB_AddedData_Pub, FastTrimLowerCase(name));
  if (app != nullptr || !wordByWord) return app;
  const Text words = FastTrimLowerCase(ReplaceNonLettersPlus(name, u' '));
  TStringList parts = SplitText(u' ', words, true, false, kMaxPublisherWords);
  if (parts.Empty() && !words.empty()) parts.Add(words);
  for (const Text& word : parts)
    if (TApp* byWord = AppOfIndex(*GLOB_AddedData_Pub, Trim(word))) return byWord;
  return nullptr;
}

TStringList FindApp_AllByPublisher(TextView publisher) {
  TStringList ids;
  // Without this, an empty text would equal the empty publisher of a program that has none set.
  if (publisher.empty()) return ids;
  for (const auto& [id, app] : *GLOB_AppList)
    if (FastSameText(app->Publisher(), publisher) || FastSameText(app->PublisherEx(), publisher)) ids.Add(id);
  return ids;
}

bool IsNameInMoreThanOneApp(TextView text) {
  if (Trim(text).empty()) return false;
  const Text lower = FastLowerCase(text);
  if (GLOB_MoreThanOneApp->Exists(lower)) return true;
  int32_t count = 0;
  for (const auto& [id, app] : *GLOB_AppList) {
    // Name and publisher are searched as one text, so a program that holds the text in both still
    // counts once.
    if (!FastContainsText(text, app->Name() + u" " + app->Publisher())) continue;
    if (++count == 2) {
      // Only a yes is kept: a no can change when another program is found, so it is counted
      // afresh.
      GLOB_MoreThanOneApp->Add(lower);
      return true;
    }
  }
  return false;
}

#include "engine/model/expansion/SiblingNamedItem.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

Text Folded(TextView text) { return FastLowerCase(KeepLettersAndDigits(text)); }

// The item without the longest temp folder it lies in.
TextView BelowTempFolder(TextView item) {
  size_t cut = 0;
  if (GLOB_TempDirs != nullptr)
    for (const Text& folder : *GLOB_TempDirs)
      if (folder.size() > cut && FastStartsText(folder, item)) cut = folder.size();
  return item.substr(cut);
}

}  // namespace

bool IsNamedAfterALongerNamedSibling(TextView item, const TApp& app) {
  const Text own = Folded(app.NameNoVersion());
  if (own.empty() || GLOB_AppList == nullptr) return false;
  const Text part = Folded(BelowTempFolder(item));
  if (part.find(own) == Text::npos) return false;
  for (const auto& [id, other] : *GLOB_AppList) {
    // Folding never lengthens a name: a name no longer than this one's is skipped unfolded.
    if (!other || other.get() == &app || other->NameNoVersion().size() <= own.size()) continue;
    const Text name = Folded(other->NameNoVersion());
    if (name.size() > own.size() && name.find(own) != Text::npos && part.find(name) != Text::npos) return true;
  }
  return false;
}

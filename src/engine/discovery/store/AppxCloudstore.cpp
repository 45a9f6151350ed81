// The user's cloud store cache keys: each names, after its last "$", the
// application or file it caches; the keys of one application go to one program.
#include <unordered_map>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kCloudstore = u"Software\\Microsoft\\Windows\\Currentversion\\Cloudstore\\Store\\Defaultaccount\\";
// "locallow" stands before "local", which is its own beginning; the other way round, "low" could
// be left in the term.
const Text kAppDataFolders[] = {u"locallow", u"local", u"roaming"};
const Text kAppEndings[] = {u"!app", u".app"};

// Programs resolved during one run of the pass, by lower-case term or key name.
// Local to the run; user-interface thread only.
class TCloudstoreResolutions {
 public:
  TApp* Find(TextView key) const {
    const auto found = FPrograms.find(FastLowerCase(key));
    return found == FPrograms.end() ? nullptr : found->second;
  }
  // Stores the program twice: the key name answers a later key of the same name at the start of
  // ResolveKey, and the term answers a key with another name that reduces to the same term.
  void Learn(TextView term, TextView keyName, TApp* app) {
    FPrograms[FastLowerCase(term)] = app;
    FPrograms[FastLowerCase(keyName)] = app;
  }

 private:
  // The pointers are borrowed, so the programs have to stay in the program list while a run lasts.
  std::unordered_map<Text, TApp*> FPrograms;
};

// The item joins the program without its admission test: the key is the program's cache.
void AddDirectly(TApp& app, TextView item, TextView callerID) { app.AddData(item, TPathType::ptRegKey, callerID, true); }

bool OfferCloudKey(TextView keyName, TextView term, TextView item, TDataType termType, TextView callerID) {
  return FindApp_AddDataToAppIfExists_Entry(keyName, term, item, TPathType::ptRegKey, termType, callerID, false, false);
}

// The text after the first `marker` when it stands past the first character.
void KeepAfter(Text& text, TextView marker) {
  // The position is one-based: in "ab~cd" the marker is at 3, so 2 + 1 characters are erased and
  // "cd" is left. A marker at position 1 leaves the text unchanged.
  const int32_t at = FastPosText(marker, text);
  if (at > 1) text.erase(0, size_t(at - 1) + marker.size());
}

// Steps 2 to 4 and 6: the term a key name stands for; empty when it gives none.
Text TermOfKeyName(TextView keyName, bool& isExe, Text& exeTerm) {
  // A name ending in "$y~acmewriter.exe" gives the term "acmewriter" and `exeTerm`
  // "acmewriter.exe", provided no generic word is removed. The two output arguments are set only
  // near the end, so the caller must initialise them.
  const size_t dollar = keyName.rfind(u'$');
  if (dollar == TextView::npos) return Text();
  Text term(keyName.substr(dollar + 1));
  KeepAfter(term, u"~");
  KeepAfter(term, u"}");
  // The minimum of five characters is tested after each group of cuts, since each can leave a
  // remainder too short to identify a program.
  if (term.size() < 5) return Text();
  if (FastPosText(u"appdata", term) > 1) {
    KeepAfter(term, u"appdata");
    term = RemovePrefixes(Trim(term), kAppDataFolders);
    if (term.size() < 5) return Text();
  }
  term = Text(AlphaNumPlusSpan(RemoveGenericWords(term, nullptr)));
  if (term.size() < 5 || FastStartsText(u"microsoft", term) || FastStartsText(u"windows", term) ||
      FastEndsText(u".msc", term))
    return Text();
  term = RemoveSuffixes(term, kAppEndings);
  // Noted before the extension is cut, because the caller offers the file name with ".exe" and the
  // term without it.
  isExe = FastEndsText(u".exe", term);
  if (isExe) exeTerm = term;
  // Cuts any ending of a dot and three characters: "acme.exe" has size 8 and its dot at index 4,
  // which leaves "acme".
  if (term.size() >= 4 && term[term.size() - 4] == u'.') term.resize(term.size() - 4);
  // A term that repeats itself is halved: "acmeacme" has size 8, both halves of 4 are equal, and
  // "acme" remains.
  const size_t half = term.size() / 2;
  if (term.size() % 2 == 0 && half > 0 && FastSameText(TextView(term).substr(0, half), TextView(term).substr(half)))
    term.resize(half);
  return term;
}

// The program's name without its version must begin the term, not the reverse, and the detection
// check must agree. The first fit in list order is returned, even if a later program has a longer
// matching name. Microsoft's programs are left out.
TApp* FirstProgramBeginningTheTerm(TextView term) {
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app || app->IsMicrosoftApp()) continue;
    const bool begins = (!app->NameNoVersion().empty() && FastStartsText(app->NameNoVersion(), term)) ||
                        (!app->NameNoVersionEx().empty() && FastStartsText(app->NameNoVersionEx(), term));
    if (begins && BCP_IsValidDetectionForApp(term, app.get())) return app.get();
  }
  return nullptr;
}

// Goes from exact to loose, and the first success ends it: key name seen before, executable,
// package id, application behind "!", whole term, term seen before, beginning of a program's name.
// Only the package id and name-beginning matches are learned, since OfferCloudKey tells whether a
// program took the item but not which one.
void ResolveKey(const Text& keyName, const Text& item, TCloudstoreResolutions& resolved) {
  if (TApp* app = resolved.Find(keyName)) return AddDirectly(*app, item, u"FindApps_Registry_Cloudstore-1");
  bool isExe = false;
  Text exeTerm;
  const Text term = TermOfKeyName(keyName, isExe, exeTerm);
  if (term.empty()) return;
  if (isExe && OfferCloudKey(keyName, exeTerm, item, TDataType::dtFileNoDir, u"FindApps_Registry_Cloudstore-2")) return;
  // Only terms of at least 19 characters that look like a package name are looked up as a package
  // id.
  if (term.size() > 18 && IsLikelyPackageName(term, false)) {
    if (TApp* app = FindApp_ByAppxID(term, u"")) {
      AddDirectly(*app, item, u"FindApps_Registry_Cloudstore-3");
      return resolved.Learn(term, keyName, app);
    }
  }
  // "acme.suite!writer" offers "writer". A plain "!app" ending is no longer here, as TermOfKeyName
  // removes it.
  if (const size_t bang = term.find(u'!'); bang != Text::npos) {
    const Text application = Trim(TextView(term).substr(bang + 1));
    if (!IsInvalidSearchElem(application) &&
        OfferCloudKey(keyName, application, item, TDataType::dtAppName, u"FindApps_Registry_Cloudstore-4"))
      return;
  }
  if (!IsInvalidSearchElem(term) && OfferCloudKey(keyName, term, item, TDataType::dtAny, u"FindApps_Registry_Cloudstore-5"))
    return;
  // The endings cut from a term can leave it shorter than the earlier minimum. Comparing name
  // beginnings is the loosest attempt, so it asks for six characters.
  if (term.size() < 6) return;
  // The lookup at the start used the key name; this one finds a program learned from a different
  // key with the same term.
  if (TApp* app = resolved.Find(term)) return AddDirectly(*app, item, u"FindApps_Registry_Cloudstore-6");
  if (TApp* app = FirstProgramBeginningTheTerm(term)) {
    AddDirectly(*app, item, u"FindApps_Registry_Cloudstore-7");
    resolved.Learn(term, keyName, app);
  }
}

}  // namespace

void FindApps_Registry_Cloudstore() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  // One store serves the whole run, so a key can profit from those read before it in other
  // branches; it is dropped when the pass ends.
  TCloudstoreResolutions resolved;
  for (const Text& k1 : KeySubKeyNames(RegRoot::CurrentUser, kCloudstore)) {
    const Text level1 = Text(kCloudstore) + k1 + u"\\";
    for (const Text& k2 : KeySubKeyNames(RegRoot::CurrentUser, level1)) {
      const Text level2 = level1 + k2 + u"\\";
      // The names that carry a term stand three levels below the store path; the two levels above
      // them only lead there.
      for (const Text& keyName : KeySubKeyNames(RegRoot::CurrentUser, level2))
        ResolveKey(keyName, u"HKEY_CURRENT_USER\\" + level2 + keyName + u"\\", resolved);
    }
  }
}

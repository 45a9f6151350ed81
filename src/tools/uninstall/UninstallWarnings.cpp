/*
 * Works out which programs an uninstall command takes and which warnings it deserves. Each program
 * is first copied into a plain record of facts; the similarity checks then compare the selected
 * records with the remaining ones by platform, by places on disk and by names, while two further
 * checks look at the selection alone. A finding is a text of joined names, which the question
 * functions put into translated sentences. An empty optional means that there is nothing to ask.
 * The functions keep no state between calls.
 */
#include "tools/uninstall/UninstallWarnings.h"

#include <utility>

#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "removal/review/ShowDataModel.h"
#include "ui/translation/TransTranslate.h"

namespace {

// A name added twice, also in another case, is kept once, and the names come out sorted whatever
// the order of adding. SimilarityByNames relies on this, since it adds the same name again for
// every hit.
TStringList SortedNames() {
  TStringList list;
  list.SetCaseSensitive(false);
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetSorted(true);
  return list;
}

Text Joined(const TStringList& names) { return JoinStrings(u", ", names.Strings(), names.Count()); }

// The platform's own kind of program, for a platform type.
std::optional<TAppType> PlatformMemberType(TAppType platform) {
  // Types not listed here, platforms or not, have no member type, and SimilarityByPlatform passes
  // over them.
  switch (platform) {
    case TAppType::appChocolateyPlatform: return TAppType::appChocolateyApp;
    case TAppType::appSteamPlatform: return TAppType::appSteamGame;
    case TAppType::appNugetPlatform: return TAppType::appNugetApp;
    case TAppType::appBigFishPlatform: return TAppType::appBigFishGame;
    case TAppType::appPortAppsComPlatform: return TAppType::appPortAppsComApp;
    default: return std::nullopt;
  }
}

// A program's places in their generic forms: main folder, main executable,
// uninstaller and the uninstaller's folder. A shared system uninstaller
// relates nothing.
struct TPlaces {
  // The index has a meaning: 0 main folder, 1 main executable, 2 uninstaller, 3 the uninstaller's
  // folder. Related compares equal indexes only, so PlacesOf must fill them in this order.
  Text Items[4];
  bool Empty() const { return Items[0].empty() && Items[1].empty() && Items[2].empty() && Items[3].empty(); }
};

TPlaces PlacesOf(const TCheckedApp& app) {
  TPlaces p;
  p.Items[0] = GetGenericPath(app.MainAppDir);
  p.Items[1] = GetGenericPath(app.MainExeFile);
  Text uninstaller = GetGenericPath(app.UninstalExe);
  // Cleared before the folder is cut off below. Otherwise the system folder would land in item 3
  // and relate programs that merely share the Windows installer.
  if (FastContainsText(u"msiexe", uninstaller) || FastContainsText(u"rundll", uninstaller)) uninstaller.clear();
  const size_t slash = uninstaller.rfind(u'\\');
  // Keeps the backslash: "c:\app\remove.exe" gives "c:\app\". This must be read before the
  // uninstaller is moved into item 2.
  p.Items[3] = slash == Text::npos ? Text() : uninstaller.substr(0, slash + 1);
  p.Items[2] = std::move(uninstaller);
  return p;
}

// One equal place is enough. An empty place matches nothing, so two programs that both lack a main
// folder are not related by that. One program's main folder is not compared with the other's
// uninstaller folder.
bool Related(const TPlaces& a, const TPlaces& b) {
  for (size_t i = 0; i < 4; ++i)
    if (!a.Items[i].empty() && FastSameText(a.Items[i], b.Items[i])) return true;
  return false;
}

// Keys pointing to a selected program's name; a later equal key replaces the earlier one.
class TKeyMap {
 public:
  // An equal key keeps its position and gets the new name. The position matters, because
  // SimilarityByNames stops at the first name key that hits.
  void Put(Text key, const Text& name) {
    for (auto& entry : FEntries) {
      if (FastSameText(entry.first, key)) {
        entry.second = name;
        return;
      }
    }
    FEntries.emplace_back(std::move(key), name);
  }
  const std::vector<std::pair<Text, Text>>& Entries() const { return FEntries; }

 private:
  std::vector<std::pair<Text, Text>> FEntries;
};

}  // namespace

// From the menu, a focused program with none or one selected gives ckFocused, and two or more
// selected give ckSelection. Without a focused program, a single selected one is to be focused
// first and then counts as focused, while three selected ones give ckNothing. Outside the menu the
// focus plays no part: one selected program is enough for ckSelection.
TUninstallChoice UninstallChoice(const TUninstallChoiceInput& input) {
  TUninstallChoice choice;
  bool hasFocused = input.HasFocused;
  if (input.FromMenu && !hasFocused && input.SelectedCount == 1) {
    choice.FocusFirstSelected = true;
    hasFocused = true;
  }
  if ((input.FromMenu && !hasFocused) || (!input.FromMenu && input.SelectedCount == 0)) return choice;
  choice.Kind = input.FromMenu && input.SelectedCount <= 1 ? TUninstallChoiceKind::ckFocused
                                                           : TUninstallChoiceKind::ckSelection;
  return choice;
}

TCheckedApp CheckedAppOf(TApp& app) {
  TCheckedApp c;
  c.Name = app.Name();
  c.NameNoVersion = app.NameNoVersion();
  c.NameNoVersionEx = app.NameNoVersionEx();
  c.Publisher = app.Publisher();
  c.PublisherEx = app.PublisherEx();
  c.AppxPackageName1 = app.AppxPackageName1();
  c.AppxPackageName2 = app.AppxPackageName2();
  c.MainAppDir = app.MainAppDir();
  c.MainExeFile = app.MainExeFile();
  c.UninstalExe = app.UninstalExe();
  c.AppType = app.AppType();
  c.IsAntivirus = app.IsAntivirusApp();
  // The function refers to the program itself and not to a copy, so `app` must outlive the record
  // and each copy of it. The other fields are values of their own.
  c.HasData = [&app](TextView text) { return app.HasData(text, 0); };
  return c;
}

TStringList GetUnselectedAppNamesOfType(std::span<const TCheckedApp> others, TAppType appType) {
  TStringList names;
  for (const TCheckedApp& other : others)
    if (!other.Name.empty() && other.AppType == appType) names.Add(other.Name);
  return names;
}

// The first selected platform that still has unselected members decides, and later ones are not
// reported. With a platform P selected and its programs A and B staying, the result is "P" and "A,
// B". The reverse, a selected member whose platform stays, is no finding here.
std::optional<TSimilarityNames> SimilarityByPlatform(std::span<const TCheckedApp> selection,
                                                     std::span<const TCheckedApp> others) {
  for (const TCheckedApp& app : selection) {
    if (app.Name.empty() || !IsPlatformAppType(app.AppType)) continue;
    const std::optional<TAppType> member = PlatformMemberType(app.AppType);
    if (!member) continue;
    const TStringList names = GetUnselectedAppNamesOfType(others, *member);
    if (names.Count() > 0) return TSimilarityNames{app.Name, Joined(names)};
  }
  return std::nullopt;
}

std::optional<TSimilarityNames> SimilarityByPaths(std::span<const TCheckedApp> selection,
                                                  std::span<const TCheckedApp> others) {
  // The places of the other programs are worked out once, before the loop over the selection, and
  // not again for each pair. Types of the platform family are left out on both sides.
  std::vector<std::pair<const TCheckedApp*, TPlaces>> otherPlaces;
  for (const TCheckedApp& other : others)
    if (!other.Name.empty() && !IsPlatformFamilyAppType(other.AppType)) otherPlaces.emplace_back(&other, PlacesOf(other));
  for (const TCheckedApp& app : selection) {
    if (app.Name.empty() || IsPlatformFamilyAppType(app.AppType)) continue;
    const TPlaces places = PlacesOf(app);
    // Without any place Related could not answer true, so the pass over the others is spared.
    if (places.Empty()) continue;
    TStringList related;
    for (const auto& [other, theirs] : otherPlaces)
      if (Related(places, theirs)) related.Add(other->Name);
    // Ends at the first selected program with relations, so Selected holds a single name here.
    // SimilarityByNames gathers names over the whole selection instead.
    if (related.Count() > 0) return TSimilarityNames{app.Name, Joined(related)};
  }
  return std::nullopt;
}

// Works in two passes: the selection is turned into keys, then each other program is tested
// against them. Name keys need only be contained in one of the program's texts, while package keys
// are asked of its data through HasData.
std::optional<TSimilarityNames> SimilarityByNames(std::span<const TCheckedApp> selection,
                                                  std::span<const TCheckedApp> others) {
  TKeyMap names, packages;
  for (const TCheckedApp& app : selection) {
    if (app.Name.empty()) continue;
    names.Put(app.Name, app.Name);
    // Empty forms are left out, so that no empty key gets into the containment test.
    for (const Text* name : {&app.NameNoVersion, &app.NameNoVersionEx})
      if (!name->empty()) names.Put(*name, app.Name);
    // Joined with the publisher, the first word catches product families: "Bar Editor" by "Foo"
    // gives the key "Foo Bar", which is contained in "Foo Bar Viewer", the text built for another
    // program of that publisher.
    const Text firstWord = GetFirstWord(app.Name);
    for (const Text* publisher : {&app.Publisher, &app.PublisherEx})
      if (!publisher->empty()) names.Put(*publisher + u" " + firstWord, app.Name);
    for (const Text* package : {&app.AppxPackageName1, &app.AppxPackageName2})
      if (!package->empty()) packages.Put(FastTrimLowerCase(*package), app.Name);
  }
  TStringList selected = SortedNames(), related = SortedNames();
  for (const TCheckedApp& other : others) {
    if (other.Name.empty()) continue;
    const Text places[] = {other.Publisher + u" " + other.Name, other.PublisherEx + u" " + other.Name,
                           other.NameNoVersion, other.NameNoVersionEx, other.AppxPackageName1, other.AppxPackageName2};
    for (const auto& [key, name] : names.Entries()) {
      bool found = false;
      for (const Text& place : places) found = found || FastContainsText(key, place);
      if (!found) continue;
      selected.Add(name);
      related.Add(other.Name);
      // One name key is enough to relate this program, so it is credited to a single selected
      // name. The package loop below has no such stop and credits every selected program that
      // hits.
      break;
    }
    // Calling an empty std::function throws, so a record without HasData leaves before the package
    // keys.
    if (!other.HasData) continue;
    for (const auto& [key, name] : packages.Entries()) {
      // A package key is not counted between programs of the same name. The name keys above make
      // no such exception.
      if (FastSameText(name, other.Name) || !other.HasData(key)) continue;
      selected.Add(name);
      related.Add(other.Name);
    }
  }
  // Both lists are filled together, so testing one of them covers the other.
  if (related.Count() == 0) return std::nullopt;
  return TSimilarityNames{Joined(selected), Joined(related)};
}

namespace {

// The named programs of the selection that `counts`, in selection order, joined.
template <typename TPredicate>
std::optional<Text> NamesWhere(std::span<const TCheckedApp> selection, TPredicate counts) {
  TStringList names;
  for (const TCheckedApp& app : selection)
    if (!app.Name.empty() && counts(app)) names.Add(app.Name);
  if (names.Count() == 0) return std::nullopt;
  return Joined(names);
}

}  // namespace

std::optional<Text> AntivirusNames(std::span<const TCheckedApp> selection) {
  return NamesWhere(selection, [](const TCheckedApp& app) {
    // The flag alone is enough. Otherwise publisher, name and folder are judged as one text, with
    // spaces keeping them apart.
    return app.IsAntivirus || TShowDataModel::SeemsLikeAV(app.Publisher + u" " + app.Name + u" " + app.MainAppDir);
  });
}

std::optional<Text> SystemNames(std::span<const TCheckedApp> selection) {
  return NamesWhere(selection, [](const TCheckedApp& app) {
    const bool systemType = app.AppType == TAppType::appBuiltinSimpleApp ||
                            app.AppType == TAppType::appSystemComponent || app.AppType == TAppType::appWindowsUpdate;
    // A leftover counts by its publisher. The name tests below apply to every type and differ in
    // place: "Foo Driver" counts because it ends in the word, "Driver Foo" does not.
    const bool microsoftLeftover = app.AppType == TAppType::appLeftover && FastStartsText(u"microsoft", app.Publisher);
    return systemType || microsoftLeftover || FastContainsText(u"microsoft edge", app.Name) ||
           FastEndsText(u"driver", app.Name) || FastStartsText(u"microsoft windows", app.Name);
  });
}

Text SimilarityQuestion(const TSimilarityNames& names) {
  // The order decides the placeholders: the first text fills {1}, the second {2}. Swapped, the
  // question would name the programs on the wrong sides.
  const Text args[] = {names.Selected, names.Others};
  return Trans_Translate(
      u"Warning: You are attempting to uninstall software which seem relating to other software that you have chosen "
      u"not to uninstall. <br><br>You have chosen to uninstall: \"{1}\".<br><br>But the software seems to be relating "
      u"to: \"{2}\" which you have chosen not to uninstall.<br><br>If you proceed, please spend extra time confirming "
      u"the listed data to avoid unwanted data from being removed.<br><br>Are you sure you wish to continue?",
      u"Uninstaller.similarity-warning2-x", args);
}

Text AntivirusQuestion(TextView names) {
  return Trans_TranslateOne(
      u"Warning: You are attempting uninstall software \"{1}\" which seems to be an antivirus or similar type of "
      u"software. Software like this are usually protected against automatic uninstallation. It is recommended that "
      u"you uninstall this software manually and then you can use Sweepnova to remove any leftovers that it might "
      u"leave.<br><br>Are you sure you wish to continue?",
      u"Uninstaller.av-warning-x", names);
}

Text SystemQuestion(TextView names) {
  return Trans_TranslateOne(
      u"Warning: You are attempting uninstall software \"{1}\" which looks like something that could be relating to "
      u"the Windows operating system.<br><br>Are you sure you know what you are doing and wish to continue?",
      u"Uninstaller.sys-warning-x", names);
}

Text UninstallProgressName(TextView software) {
  const Text name = Trim(software);
  // A character that differs from its lower-case form is a capital, and one capital is enough to
  // show the name as it was written. Digits and signs equal their own lower-case form, so "foo 2"
  // is still capitalised. The table is indexed by the whole range of char16_t.
  for (char16_t c : name)
    if (GLOB_LowerCaseTable[c] != c) return name;
  return CapitalizeWords(name);
}

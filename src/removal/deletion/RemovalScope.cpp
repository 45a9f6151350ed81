/*
 * Answers whether an item may go in a removal run by comparing normalised path and key strings,
 * walking from the item up through its parents. The Add methods fill the sets first; HolderOf then
 * remembers each answer, so a later addition would not change an answer already given. Permits
 * rests on HolderOf, while Shows is a separate question. The active scope is a plain global
 * pointer that TActiveRemovalScope swaps and restores.
 */
#include "removal/deletion/RemovalScope.h"

#include "engine/model/index/HeldContainers.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

const TRemovalScope* GActiveScope = nullptr;

// The 32-bit view's twin of a key is the same data for this question.
constexpr TextView kTwinRoots[][2] = {
    {u"hkey_local_machine\\software\\wow6432node\\", u"hkey_local_machine\\software\\"},
    {u"hkey_current_user\\software\\wow6432node\\", u"hkey_current_user\\software\\"},
    {u"hkey_classes_root\\wow6432node\\", u"hkey_classes_root\\"},
};

// The key one level up, or empty at the top.
bool StepUp(Text& key) {
  const size_t cut = key.rfind(u'\\');
  // A cut below 2 would leave only the leading backslashes of a network path: "\\server\share"
  // steps up to "\\server" and stops there.
  if (cut == Text::npos || cut < 2) return false;
  key.resize(cut);
  return true;
}

}  // namespace

Text TRemovalScope::Key(TextView item) {
  Text key = FastTrimLowerCase(item);
  for (const auto& [twin, view] : kTwinRoots)
    if (FastStartsText(twin, key)) {
      // "hkey_local_machine\software\wow6432node\foo" becomes "hkey_local_machine\software\foo",
      // so both views compare equal.
      key = Text(view) + key.substr(twin.size());
      break;
    }
  while (!key.empty() && key.back() == u'\\') key.pop_back();
  return key;
}

void TRemovalScope::AddShown(TextView item) {
  const Text key = Key(item);
  // "C:\" is trimmed to "c:", two characters; kept, it would show everything on the drive.
  if (key.size() < 3) return;
  const size_t star = key.find(u'*');
  if (star == Text::npos) {
    FShown.insert(key);
  } else if (star > 3) {
    // "c:\temp\app*" is kept as "c:\temp\app" and also shows "c:\temp\app2\x"; "c:\*" has its star
    // at 3 and is dropped.
    FShownPrefixes.push_back(key.substr(0, star));
  }
}

void TRemovalScope::AddStaying(const std::shared_ptr<TApp>& app) {
  if (!app || app->AppID().empty()) return;
  FStayingIDs.Add(app->AppID());
  FStaying[app->AppID()] = app;
  auto add = [&](TextView item) {
    const Text key = Key(item);
    // The first program to claim a key gives the holder's name; later claims leave it.
    if (key.size() >= 3) FKept.try_emplace(key, app->Name());
  };
  for (const TItemList* list : {&app->Dirs(), &app->Files(), &app->RegKeys(), &app->RegEntries()})
    for (const Text& item : *list) add(item);
  for (const Text* anchor : {&app->MainAppDir(), &app->MainExeFile(), &app->UninstallKey()})
    if (!anchor->empty()) add(*anchor);
}

void TRemovalScope::AddRemoved(const TApp& app) {
  for (const TItemList* list : {&app.Dirs(), &app.RegKeys()})
    for (const Text& item : *list) FRemoved.insert(Key(item));
}

bool TRemovalScope::Shows(TextView item) const {
  Text key = Key(item);
  for (const Text& prefix : FShownPrefixes)
    if (FastStartsText(prefix, key)) return true;
  do {
    if (FShown.count(key)) return true;
  } while (StepUp(key));
  return false;
}

// With "c:\maker\app" removed (depth 12), an index container "c:\maker" (8) is shallower and does
// not count as holding the item.
Text TRemovalScope::IndexHolderOf(TextView item, size_t removedDepth) const {
  TStringList holders;
  if (FStayingIDs.Empty() || !HoldersAmong(FStayingIDs, item, holders)) return Text();
  // A deeper folder of a program being removed is that program's.
  if (removedDepth != Text::npos && DeepestHeldContainer(item).size() < removedDepth) return Text();
  for (const Text& id : holders) {
    const auto found = FStaying.find(id);
    // The index remembers what the scan gave; the program's data say what it holds now.
    if (found != FStaying.end() && found->second->HasDataOrParentData(item, false)) return found->second->Name();
  }
  return Text();
}

Text TRemovalScope::HolderOf(TextView item) const {
  Text key = Key(item);
  const auto memo = FHolderMemo.find(key);
  if (memo != FHolderMemo.end()) return memo->second;
  size_t removedDepth = Text::npos;
  Text holder;
  Text level = key;
  // The nearest level decides, and a key both kept and removed counts as kept.
  do {
    if (const auto kept = FKept.find(level); kept != FKept.end()) {
      holder = kept->second;
      break;
    }
    if (FRemoved.count(level)) {
      removedDepth = level.size();
      break;
    }
  } while (StepUp(level));
  if (holder.empty()) {
    // The closing backslash keeps "c:\app2" from passing as inside "c:\app". The map is ordered,
    // so the first key not below this prefix settles it.
    const Text below = key + u"\\";
    const auto inside = FKept.lower_bound(below);
    if (inside != FKept.end() && inside->first.compare(0, below.size(), below) == 0) holder = inside->second;
  }
  if (holder.empty()) holder = IndexHolderOf(item, removedDepth);
  FHolderMemo.emplace(std::move(key), holder);
  return holder;
}

bool TRemovalScope::Permits(TextView item) const {
  const Text holder = HolderOf(item);
  if (holder.empty()) return true;
  if (FLog && FReported.insert(Key(item)).second) FLog(u"Kept, held by " + holder + u": " + Text(item));
  return false;
}

const TRemovalScope* ActiveRemovalScope() { return GActiveScope; }

TActiveRemovalScope::TActiveRemovalScope(const TRemovalScope& scope) : FPrevious(GActiveScope) {
  // Only the address is stored, so the scope must outlive this object.
  GActiveScope = &scope;
}

TActiveRemovalScope::~TActiveRemovalScope() { GActiveScope = FPrevious; }

#include <algorithm>
#include <iterator>
#include <span>

#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppRegistrationMemo.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/names/NameText.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/Text.h"

namespace {

constexpr int32_t kShortestNameElem = 3;

bool gCheckRegistration = false;
int64_t gRegistrationMismatches = 0;

// An empty key counts as held: none is written.
bool HoldsKey(const TFastStringStringDictionary& index, TextView key, TextView appID) {
  TextView held;
  return key.empty() || (index.TryGetView(key, held) && SameCodeUnits(held, appID));
}

// Keys are trimmed and lower-cased. Writing a key that already names this
// program changes nothing, the index's generation included: one look-up.
void AddNameKey(TFastStringStringDictionary& index, TextView key, TextView appID) {
  index.AddValue(key, appID);
}

// A reduced name ("Zorbit" of "Zorbit Pro") must not take the exact-name key
// of another program named so: the last registered would win it, and items
// named after "Zorbit" would go to "Zorbit Pro" as its data.
void AddReducedNameKey(TFastStringStringDictionary& index, TextView key, TextView appID) {
  if (key.empty()) return;
  TextView heldBy;
  if (index.TryGetView(key, heldBy)) {
    if (SameCodeUnits(heldBy, appID)) return;  // its own already: writing it again changes nothing
    const TApp* holder = AppOfID(heldBy);
    if (holder != nullptr && !SameCodeUnits(holder->AppID(), appID) &&
        IsFoldedImage(key, FastTrimmedView(holder->Name())))
      return;
  }
  index.AddValue(key, appID);
}

// A key the program's last registration wrote stays its own while neither
// name index has lost or changed a pair since (keys other programs add leave
// it standing): writing it again would change nothing.
void AddNameKeyOf(TAppRegistrationTerm& term, TextView key, bool keysStand, TextView appID, bool toName) {
  if (keysStand && term.keyWritten) {
    if (gCheckRegistration && (!HoldsKey(*GLOB_AddedData_NameEx, key, appID) ||
                               (toName && !HoldsKey(*GLOB_AddedData_Name, key, appID))))
      ++gRegistrationMismatches;
    return;
  }
  if (toName) AddNameKey(*GLOB_AddedData_Name, key, appID);
  AddNameKey(*GLOB_AddedData_NameEx, key, appID);
  term.keyWritten = true;
}

void NoteNameIndexes(TAppRegistrationMemo& memo) {
  memo.nameGeneration = GLOB_AddedData_Name->HeldPairsGeneration();
  memo.nameExGeneration = GLOB_AddedData_NameEx->HeldPairsGeneration();
}

// The built-in names never change once read: the term keeps the answer, asked once.
bool IsBuiltinWindowsAppName(TAppRegistrationTerm& term, TextView key) {
  if (GLOB_BuiltinWindowsAppsAndGames == nullptr) return false;
  if (term.builtinName == TAppRegistrationTerm::TBuiltin::unknown)
    term.builtinName = GLOB_BuiltinWindowsAppsAndGames->Exists(key) ? TAppRegistrationTerm::TBuiltin::yes
                                                                         : TAppRegistrationTerm::TBuiltin::no;
  return term.builtinName == TAppRegistrationTerm::TBuiltin::yes;
}

// A name element identifies the program only when it is long enough (or a
// known short name), claimed by no other program and no built-in Windows tool.
bool IsRegistrableNameElem(TAppRegistrationTerm& term, TextView elem) {
  const int32_t length = Length(elem);
  return length >= kShortestNameElem && (length > kShortestNameElem || IsCommonAppName(elem, false, false)) &&
         !GLOB_ConflictingElems->Exists(elem) && !IsBuiltinWindowsAppName(term, elem);
}


// The write each term is prepared in before its texts join a store, its rooms
// kept between terms. One per thread.
TAppSearchTermWrite& PreparedWrite() {
  thread_local TAppSearchTermWrite write;
  return write;
}

TAppRegistrationTerm::TPiece AppendPiece(Text& store, uint32_t at, TextView text) {
  const TAppRegistrationTerm::TPiece piece{static_cast<uint32_t>(store.size()) - at,
                                           static_cast<uint32_t>(text.size())};
  store.append(text);
  return piece;
}

// Appends `write`'s texts to `store`, each but one equal to a text before it, then `key` unless it is the bare text.
void AppendTerm(const TAppSearchTermWrite& write, TextView key, Text& store,
                std::vector<TAppRegistrationTerm>& terms) {
  TAppRegistrationTerm& term = terms.emplace_back();
  term.at = static_cast<uint32_t>(store.size());
  term.skipped = write.skipped;
  term.isPath = write.isPath;
  term.uninstallKey = write.uninstallKey;
  term.counted = write.engineTerm.counted;
  term.kept = write.engineTerm.kept;
  term.kind = write.engineTerm.kind;
  term.generic = AppendPiece(store, term.at, write.generic);
  term.bare = AppendPiece(store, term.at, write.bare);
  // Most engine keys are the bare text or the generic path as it stands: such a key is not held twice.
  const TextView engineKey = write.engineTerm.key;
  term.engineKey = SameCodeUnits(engineKey, write.bare)      ? term.bare
                   : SameCodeUnits(engineKey, write.generic) ? term.generic
                                                             : AppendPiece(store, term.at, engineKey);
  term.key = SameCodeUnits(write.bare, key) ? term.bare : AppendPiece(store, term.at, key);
  term.units = static_cast<uint32_t>(store.size()) - term.at;
}

// A term keyed by the trimmed lower-case form of `text`, prepared from that key
// or from the text itself. Most keys are their text as it stands, and the
// bare text of a term prepared from them: such a key is neither made nor held twice.
void AppendKeyedTerm(TextView text, bool preparedFromKey, Text& store, std::vector<TAppRegistrationTerm>& terms) {
  Text made;
  const bool ownKey = IsOwnTermForm(text);
  if (!ownKey) made = TermForm(text);
  const TextView key = ownKey ? text : TextView(made);
  TAppSearchTermWrite& write = PreparedWrite();
  PrepareAppSearchTermInto(preparedFromKey ? key : text, write);
  AppendTerm(write, key, store, terms);
}

void AppendTermOf(TextView text, bool withKey, Text& store, std::vector<TAppRegistrationTerm>& terms) {
  if (withKey) return AppendKeyedTerm(text, false, store, terms);
  TAppSearchTermWrite& write = PreparedWrite();
  PrepareAppSearchTermInto(text, write);
  AppendTerm(write, TextView(), store, terms);
}

void AppendNameTerm(TextView name, Text& store, std::vector<TAppRegistrationTerm>& terms) {
  AppendTermOf(name, true, store, terms);
}

void AppendAnchorTerm(TextView anchor, Text& store, std::vector<TAppRegistrationTerm>& terms) {
  AppendTermOf(anchor, false, store, terms);
}

void AppendElemTerm(TextView elem, Text& store, std::vector<TAppRegistrationTerm>& terms) {
  AppendKeyedTerm(elem, true, store, terms);
}

using TAppendTerm = void (*)(TextView, Text&, std::vector<TAppRegistrationTerm>&);

// Room a group's terms are built in, kept between registrations so that
// building allocates no vectors. One per thread.
struct TDerivationRoom {
  Text store;
  std::vector<TAppRegistrationTerm> terms;
  std::vector<size_t> takenTo;
};

TDerivationRoom& DerivationRoom() {
  thread_local TDerivationRoom room;
  return room;
}

// `to` takes `from`'s elements in a buffer of its own that holds them without
// slack: one built in place would keep the slack of its growth, and one handed
// the room's buffer that of the largest group built before.
template <typename TList>
void CopyAtSize(const TList& from, TList& to) {
  if (to.capacity() < from.size()) {
    TList sized;
    sized.reserve(from.size());
    to.swap(sized);
  }
  to.assign(from.begin(), from.end());
}

// The room emptied for `build` to write a group's store and terms in.
template <typename TBuild>
void BuildInRoom(TAppRegistrationGroup& group, TBuild build) {
  TDerivationRoom& room = DerivationRoom();
  room.store.clear();
  room.terms.clear();
  build(room);
  CopyAtSize(room.store, group.store);
  CopyAtSize(room.terms, group.terms);
}

// Inputs: publisher, publisher ex, the two fuzzy publishers, the two fuzzy names.
void DerivePublisherTerms(std::span<const TextView> in, TAppRegistrationGroup& group) {
  BuildInRoom(group, [&](TDerivationRoom& room) {
    const TextView pub1 = in[2];
    for (size_t i = 0; i < 4; ++i)
      if (i != 3 || !SameCodeUnits(in[3], pub1)) AppendTermOf(in[i], false, room.store, room.terms);
    const TextView name1 = in[4];
    const TextView name2 = in[5];
    for (size_t i : {4u, 5u}) {
      const TextView fuzzy = in[i];
      if (fuzzy.empty() || SameCodeUnits(fuzzy, pub1) || (i == 5 && SameCodeUnits(name2, name1))) continue;
      AppendTermOf(fuzzy, true, room.store, room.terms);
    }
  });
}

// A term of a text-by-text group depends on its text alone: the terms of texts
// the group held before are taken over (their units copied), only new texts are
// prepared. A group holds a few dozen texts at most: each is looked for among
// the held ones in place.
template <typename TInput>
void RederiveTextByText(TAppRegistrationGroup& group, std::span<const TInput> inputs, TAppendTerm appendTerm) {
  const size_t heldCount = std::min(group.inputs.size(), group.terms.size());
  auto heldAt = [&](TextView text) {
    for (size_t i = 0; i < heldCount; ++i)
      if (SameCodeUnits(group.inputs[i], text)) return i;
    return heldCount;
  };
  constexpr size_t kNotTaken = static_cast<size_t>(-1);
  BuildInRoom(group, [&](TDerivationRoom& room) {
    room.takenTo.assign(group.terms.size(), kNotTaken);
    std::vector<TAppRegistrationTerm>& terms = room.terms;
    terms.reserve(inputs.size());
    for (const TInput& text : inputs) {
      const size_t found = heldAt(TextView(text));
      if (found == heldCount) {
        appendTerm(text, room.store, terms);
      } else if (const size_t to = room.takenTo[found]; to != kNotTaken) {
        terms.push_back(terms[to]);  // a repeated text (empty anchors) shares the term it took before
      } else {
        room.takenTo[found] = terms.size();
        TAppRegistrationTerm& taken = terms.emplace_back(group.terms[found]);
        taken.at = static_cast<uint32_t>(room.store.size());
        room.store.append(TextView(group.store).substr(group.terms[found].at, taken.units));
      }
    }
  });
  // Written over only now: the held texts are looked for until every input is placed.
  group.inputs.Assign(inputs);
}

template <typename TInput>
void DeriveTextByText(std::span<const TInput> inputs, TAppendTerm appendTerm, TAppRegistrationGroup& group) {
  BuildInRoom(group, [&](TDerivationRoom& room) {
    room.terms.reserve(inputs.size());
    for (const TInput& text : inputs) appendTerm(text, room.store, room.terms);
  });
}

bool SameTerms(const TAppRegistrationGroup& a, const TAppRegistrationGroup& b) {
  if (a.terms.size() != b.terms.size()) return false;
  for (size_t i = 0; i < a.terms.size(); ++i)
    if (a.Write(a.terms[i]) != b.Write(b.terms[i]) || a.Key(a.terms[i]) != b.Key(b.terms[i])) return false;
  return true;
}

template <typename TDerive>
void CheckGroup(const TAppRegistrationGroup& group, TDerive derive) {
  TAppRegistrationGroup fresh;
  derive(fresh);
  if (!SameTerms(fresh, group)) ++gRegistrationMismatches;
}

// The group's terms, derived again, text by text, when its texts changed.
template <typename TInput>
std::vector<TAppRegistrationTerm>& GroupTerms(TAppRegistrationGroup& group, std::span<const TInput> inputs,
                                              TAppendTerm appendTerm, bool fresh) {
  if (fresh) {
    DeriveTextByText(inputs, appendTerm, group);
    group.inputs.Assign(inputs);
  } else if (!group.inputs.Holds(inputs)) {
    RederiveTextByText(group, inputs, appendTerm);
  }
  if (gCheckRegistration)
    CheckGroup(group, [&](TAppRegistrationGroup& into) { DeriveTextByText(inputs, appendTerm, into); });
  return group.terms;
}

// The publisher group's terms hang on each other's texts: derived whole when one changed.
std::vector<TAppRegistrationTerm>& PublisherGroupTerms(TAppRegistrationGroup& group, std::span<const TextView> inputs,
                                                       bool fresh) {
  if (fresh || !group.inputs.Holds(inputs)) {
    DerivePublisherTerms(inputs, group);
    group.inputs.Assign(inputs);
  } else if (gCheckRegistration) {
    CheckGroup(group, [&](TAppRegistrationGroup& into) { DerivePublisherTerms(inputs, into); });
  }
  return group.terms;
}

// With the memos gone, the rooms they were derived in would only hold heap.
void ReleaseDerivationRooms() {
  DerivationRoom() = TDerivationRoom();
  PreparedWrite() = TAppSearchTermWrite();
}

}  // namespace

void SetAppRegistrationCheck(bool on) {
  gCheckRegistration = on;
  gRegistrationMismatches = 0;
}

int64_t AppRegistrationMismatches() { return gRegistrationMismatches; }

namespace {

// The memos serve the scan's many registrations of each program; after it, a
// program registered again (prepared for display) derives its terms afresh.
void RegisterRegistrationMemos() {
  static const bool registered = [] {
    engine::RegisterContainer({u"AppRegistrationMemos", engine::ContainerLifetime::EmptiedByClearAll,
                               std::monostate{},
                               [] {
                                 for (auto& [id, app] : *GLOB_AppList)
                                   if (app) app->ForgetRegistrationMemo();
                                 ReleaseDerivationRooms();
                               },
                               [] {
                                 for (const auto& [id, app] : *GLOB_AppList)
                                   if (app && app->HasRegistrationMemo()) return false;
                                 return true;
                               }});
    return true;
  }();
  (void)registered;
}

}  // namespace

TAppRegistrationMemo& TApp::RegistrationMemo() {
  if (!FRegistrationMemo) {
    RegisterRegistrationMemos();
    FRegistrationMemo = std::make_unique<TAppRegistrationMemo>();
  }
  return *FRegistrationMemo;
}

void TApp::ForgetRegistrationMemo() { FRegistrationMemo.reset(); }

// Every key the program has is entered again on each registration (the last
// program registered under a key holds it); only the derivation of the keys
// from the program's texts is kept between registrations.
void RegisterApp(TApp& app) {
  const Text& id = app.AppID();
  (*GLOB_AppList)[id] = app.shared_from_this();
  TAppRegistrationMemo& memo = app.RegistrationMemo();
  const bool fresh = memo.engine != GLOB_AppDataSearchEngine.get();
  memo.engine = GLOB_AppDataSearchEngine.get();
  if (!SameCodeUnits(memo.enteredFor, id)) {
    for (TAppRegistrationGroup* group : {&memo.names, &memo.anchors, &memo.publishers, &memo.elems})
      for (TAppRegistrationTerm& term : group->terms) term.entered = term.keyWritten = false;
    memo.enteredFor = id;
  }
  const bool keysStand = memo.nameGeneration == GLOB_AddedData_Name->HeldPairsGeneration() &&
                         memo.nameExGeneration == GLOB_AddedData_NameEx->HeldPairsGeneration();

  // Views of the program's own texts: a registration copies only texts that changed.
  const TextView nameTexts[] = {app.Name(), app.NameNoVersion(), app.NameNoVersionEx()};
  auto& names = GroupTerms(memo.names, std::span<const TextView>(nameTexts), AppendNameTerm, fresh);
  AddNameKeyOf(names[0], memo.names.Key(names[0]), keysStand, id, true);
  for (size_t i = 1; i < names.size(); ++i) {
    AddReducedNameKey(*GLOB_AddedData_Name, memo.names.Key(names[i]), id);
    AddReducedNameKey(*GLOB_AddedData_NameEx, memo.names.Key(names[i]), id);
  }
  for (TAppRegistrationTerm& term : names) EnterAppSearchTerm(id, memo.names.Write(term), term.entered);
  const TextView anchorTexts[] = {app.MainAppDir(),       app.MainExeFile(),      app.MainShortcut(),
                                  app.AppxPackageName1(), app.AppxPackageName2(), app.AppxClassKey()};
  auto& anchors = GroupTerms(memo.anchors, std::span<const TextView>(anchorTexts), AppendAnchorTerm, fresh);
  for (TAppRegistrationTerm& term : anchors) EnterAppSearchTerm(id, memo.anchors.Write(term), term.entered);
  // A Microsoft program's publisher and name parts would claim every Windows item.
  if (app.IsMicrosoftApp()) return NoteNameIndexes(memo);

  const TextView publisherTexts[] = {app.Publisher(),    app.PublisherEx(),   app.FuzzyAppPub1(),
                                     app.FuzzyAppPub2(), app.FuzzyAppName1(), app.FuzzyAppName2()};
  auto& publishers = PublisherGroupTerms(memo.publishers, publisherTexts, fresh);
  for (TAppRegistrationTerm& term : publishers) {
    EnterAppSearchTerm(id, memo.publishers.Write(term), term.entered);
    AddNameKeyOf(term, memo.publishers.Key(term), keysStand, id, false);
  }
  const TStringList& elems = app.FuzzyNameSearchElems(false);
  auto& elemTerms = GroupTerms(memo.elems, std::span<const Text>(elems.Strings()), AppendElemTerm, fresh);
  for (TAppRegistrationTerm& term : elemTerms) {
    const TextView key = memo.elems.Key(term);
    if (!IsRegistrableNameElem(term, key)) continue;
    EnterAppSearchTerm(id, memo.elems.Write(term), term.entered);
    AddNameKeyOf(term, key, keysStand, id, false);
  }
  NoteNameIndexes(memo);
}

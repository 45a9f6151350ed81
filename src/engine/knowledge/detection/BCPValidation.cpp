#include "engine/knowledge/detection/BCPValidation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "data/CommonAppPublishers.h"
#include "engine/knowledge/detection/BCPItemSplit.h"
#include "engine/knowledge/detection/BCPNamesTextMarks.h"
#include "engine/knowledge/detection/BCPReferenceNames.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/detection/BCPFormTraits.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/packages/MicrosoftPackageName.h"
#include "engine/knowledge/packages/PackageNameComparison.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SameRecentText.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int32_t kLongModelId = 25;

// Written in the log text's own room: most items asked about are refused.
void Refuse(TextView rule, TextView b, TextView s) {
  GLOB_BCP_LogText.assign(rule).append(u": ").append(b).append(u", FinalAppNameArrStr: ").append(s);
}

const Text kMicrosoftNameStarts[] = {u"Microsoft", u"MSEdge", u"MSPaint", u"nuget", u"winget", u"Clipchamp."};

// What the name context reads of one given name.
struct TNameFlags {
  bool likeMicrosoft = false;
  bool portable = false;
  bool commonPublisher = false;  // trimmed and in lower case, of 3 units or more
};

TNameFlags FlagsOf(TextView name) {
  // Most of a program's anchors and package names are empty at first.
  if (name.empty()) return {};
  // FastTrimLowerCase, made name after name in a room kept. One per thread.
  thread_local Text t;
  t.assign(FastTrimmedView(name));
  FastLowerCaseInPlace(t);
  return {FastStartsWithAnyText(kMicrosoftNameStarts, name), FastStartsOrEndsWithOther(u"portable", name),
          Length(t) >= 3 && CommonAppPublishers_Exists(t)};
}

// The context's flags and second publisher, from the publisher and the names.
void DeriveNameContext(TBCPNameContext& context, TextList names, const std::vector<TNameFlags>& flags) {
  const TextView publisherEx = context.PublisherEx;
  // The program's own publisher and names make it a Microsoft program, never the
  // item: a Microsoft package would otherwise pass for any program.
  context.MS = FastStartsText(u"Microsoft", publisherEx);
  context.Portable = FastStartsText(u"Portable", publisherEx);
  for (const TNameFlags& f : flags) {
    context.MS = context.MS || f.likeMicrosoft;
    context.Portable = context.Portable || f.portable;
  }
  if (context.MS) return;
  for (size_t k = 0; k < names.size(); ++k) {
    if (!flags[k].commonPublisher) continue;
    Text t = FastTrimLowerCase(names[k]);
    if (t != publisherEx) {
      context.SecondPublisher = std::move(t);
      return;
    }
  }
}

bool SameNameContext(const TBCPNameContext& a, const TBCPNameContext& b) {
  return a.MS == b.MS && a.Portable == b.Portable && a.PublisherEx == b.PublisherEx &&
         a.SecondPublisher == b.SecondPublisher;
}

// Store package items: a package goes to the program of its own vendor class
// and, when the program names packages, to the program that names this one.
[[gnu::noinline]] int32_t JudgePackage(const TBCPSplit& split, bool ms, TextList names) {
  const bool msPackage = IsMicrosoftPackageName(split.B);
  if (ms && !msPackage && !FastStartsText(u"ms", split.A) && !FastStartsText(u"microsoft", split.A) &&
      !FastContainsText(u"\\microsoft", split.A)) {
    GLOB_BCP_LogText = u"Non-MS ModelID for MS App";
    return 0;
  }
  if (!ms && msPackage) {
    GLOB_BCP_LogText = u"MS ModelID for Non-MS App";
    return 0;
  }
  bool anyPackage = false;
  for (const Text& name : names) {
    if (!IsLikelyPackageName(name, false)) continue;
    anyPackage = true;
    if (IsSamePackageName(name, split.B)) return 1;
  }
  if (anyPackage) {
    GLOB_BCP_LogText = u"ModelID not matching with App";
    return 0;
  }
  return -1;
}

// What the validation derives from a program alone: the same for every item
// asked about it. Reference names and their joined text are those of an item
// without bitness marks.
struct TProgramForms {
  uint64_t tables = 0;      // the tables' generation they were built from
  std::vector<Text> names;  // as given
  std::vector<TNameFlags> flags;  // of each name
  TBCPNameContext context;  // without Item and A
  TBCPReferenceNames r;
  Text s;
  TBCPNamesTextMarks marks;  // of s, found when the rules first ask
  Text verdictKeyTail;  // the mark of the names in lower case
};

// A program as its forms are looked up: by its names and publisher. The hash
// is worked out once, though a missed look-up asks for it again to insert.
struct TProgramKeyView {
  TProgramKeyView(TextList names, TextView publisherEx);
  TextList names;
  TextView publisherEx;
  size_t hash;
};

// As kept: the publisher and each name after a unit separator, and the hash.
struct TProgramKey {
  Text joined;
  size_t hash;
};

// The length and the first, middle and last units of each piece: names of
// programs differ there, and the look-up builds no text to hash.
size_t ProgramKeyHash(TextList names, TextView publisherEx) {
  uint64_t h = 0xcbf29ce484222325u;
  auto mix = [&h](uint64_t x) { h = (h ^ x) * 0x100000001b3u; };
  auto piece = [&mix](TextView p) {
    mix(p.size());
    if (!p.empty()) mix(uint64_t{p.front()} | uint64_t{p[p.size() / 2]} << 16 | uint64_t{p.back()} << 32);
  };
  piece(publisherEx);
  for (const Text& name : names) piece(name);
  return static_cast<size_t>(h ^ (h >> 29));
}

TProgramKeyView::TProgramKeyView(TextList names, TextView publisherEx)
    : names(names), publisherEx(publisherEx), hash(ProgramKeyHash(names, publisherEx)) {}

bool SameUnits(const char16_t* a, TextView b) { return std::memcmp(a, b.data(), b.size() * sizeof(char16_t)) == 0; }

// Whether `joined` is the key of `key`, compared as memory piece by piece.
bool IsKeyOf(TextView joined, const TProgramKeyView& key) {
  if (key.publisherEx.size() > joined.size() || !SameUnits(joined.data(), key.publisherEx)) return false;
  size_t at = key.publisherEx.size();
  for (const Text& name : key.names) {
    if (name.size() + 1 > joined.size() - at || joined[at] != u'\x1F' || !SameUnits(joined.data() + at + 1, name))
      return false;
    at += name.size() + 1;
  }
  return at == joined.size();
}

struct TProgramKeyHash {
  using is_transparent = void;
  size_t operator()(const TProgramKey& key) const { return key.hash; }
  size_t operator()(const TProgramKeyView& key) const { return key.hash; }
};
struct TSameProgramKey {
  using is_transparent = void;
  bool operator()(const TProgramKey& a, const TProgramKey& b) const {
    return a.hash == b.hash && a.joined.size() == b.joined.size() && SameUnits(a.joined.data(), b.joined);
  }
  bool operator()(const TProgramKeyView& a, const TProgramKey& b) const {
    return a.hash == b.hash && IsKeyOf(b.joined, a);
  }
  bool operator()(const TProgramKey& a, const TProgramKeyView& b) const { return (*this)(b, a); }
};

// Kept by the program's names and publisher, so a changed name finds other
// forms; emptied when it holds many programs and when a scan starts and ends
// (the register's entry "BCPProgramForms"): the display's later validations
// derive the few they need again. Shared with each validation that reads
// them, which messages pumped meanwhile may outlast. User-interface thread only.
using TProgramFormsMap =
    std::unordered_map<TProgramKey, std::shared_ptr<TProgramForms>, TProgramKeyHash, TSameProgramKey>;
TProgramFormsMap gProgramForms;
// The entry of forms a program left behind, held by nothing else: the next
// forms made are written over its key and texts, which keep their room.
// Emptied with the map at the scan's start and end.
TProgramFormsMap::node_type gSpareForms;
uint64_t gProgramFormsTables = 0;  // the tables' generation the forms were built from
uint64_t gProgramFormsClears = 0;
constexpr size_t kMaxProgramForms = 8192;

Text JoinedReferenceNames(const std::vector<Text>& r) {
  size_t length = 0;
  for (const Text& name : r) length += name.size() + 1;
  Text s;
  s.reserve(length);
  for (const Text& name : r) s.append(name).push_back(u' ');
  return FastTrimLowerCase(s);
}

// Verdicts are kept by the item and by the program's names ignoring case: each
// names text has a short mark of its own, so the ring copies and hashes a few
// units instead of the names. Emptied when a scan starts and ends (the
// register's entry "BCPVerdictNamesMarks"); the ring, kept for the run, may
// still hold verdicts under marks given before, so no mark is ever given twice. A mark's digits
// after its one ":" part it from the item. User-interface thread only.
std::unordered_map<Text, Text> gVerdictNamesMarks;
int64_t gVerdictNamesMarksGiven = 0;

Text VerdictNamesMark(TextList names, size_t length) {
  Text folded;
  folded.reserve(length);
  for (const Text& name : names) folded.append(name).push_back(u':');
  FastLowerCaseInPlace(folded);
  auto [entry, added] = gVerdictNamesMarks.try_emplace(std::move(folded));
  if (added) entry->second = u":" + IntToStr(++gVerdictNamesMarksGiven);
  return entry->second;
}

// `previous`, when given, holds other forms of the same program: what a name
// unchanged at its place derived there is taken from them.
std::shared_ptr<TProgramForms> ProgramForms(TextList names, TextView publisherEx,
                                            const TProgramForms* previous = nullptr) {
  if (gProgramFormsTables != BCP_TablesGeneration()) {
    gProgramForms.clear();
    ++gProgramFormsClears;
    gProgramFormsTables = BCP_TablesGeneration();
  }
  const TProgramKeyView view{names, publisherEx};
  if (auto found = gProgramForms.find(view); found != gProgramForms.end()) return found->second;
  if (gProgramForms.size() >= kMaxProgramForms) {
    gProgramForms.clear();
    ++gProgramFormsClears;
  }
  TProgramFormsMap::node_type spare = std::move(gSpareForms);
  if (!spare.empty() && spare.mapped().use_count() != 1) spare = {};
  size_t keyLength = publisherEx.size();
  for (const Text& name : names) keyLength += name.size() + 1;
  Text key = spare.empty() ? Text() : std::move(spare.key().joined);
  key.clear();
  key.reserve(keyLength);
  key += publisherEx;
  for (const Text& name : names) {
    key += u'\x1F';
    key += name;
  }

  std::shared_ptr<TProgramForms> made = spare.empty() ? std::make_shared<TProgramForms>() : std::move(spare.mapped());
  TProgramForms& forms = *made;
  forms.tables = gProgramFormsTables;
  forms.names.assign(names.begin(), names.end());
  TBCPNameContext& context = forms.context;
  context.Item.clear();
  context.A.clear();
  context.PublisherEx.assign(publisherEx);
  context.SecondPublisher.clear();
  forms.flags.resize(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    const bool same = previous != nullptr && k < previous->names.size() && SameCodeUnits(previous->names[k], names[k]);
    forms.flags[k] = same ? previous->flags[k] : FlagsOf(names[k]);
  }
  DeriveNameContext(context, names, forms.flags);
  if (previous != nullptr && previous->tables == forms.tables && SameNameContext(previous->context, context))
    forms.r.Assign(names, context, &previous->r, previous->names);
  else
    forms.r.Assign(names, context);
  forms.r.JoinedLowerInto(forms.s);
  forms.marks = {};
  forms.verdictKeyTail = VerdictNamesMark(names, keyLength);
  TProgramKey madeKey{std::move(key), view.hash};
  if (spare.empty()) return gProgramForms.emplace(std::move(madeKey), std::move(made)).first->second;
  spare.key() = std::move(madeKey);
  spare.mapped() = std::move(made);
  return gProgramForms.insert(std::move(spare)).position->second;
}

// The forms of the programs validated lately, by their views' identity: a view
// whose strings are unchanged is not asked for them again. A slot holds one
// view; another taking it only costs the next look-up. User-interface thread
// only.
struct TViewForms {
  uint64_t view = 0;
  std::shared_ptr<TProgramForms> forms;
};
constexpr size_t kViewFormsSlots = 8192;
std::vector<TViewForms> gViewForms;

// A program whose names changed leaves its former forms behind: unless another
// program or a running validation holds them too, the map lets them go, so it
// keeps about one set of forms a program rather than one for each of its names.
void DropSupersededForms(std::shared_ptr<TProgramForms> former) {
  if (former.use_count() != 2) return;  // here and in the map
  const auto found = gProgramForms.find(TProgramKeyView{former->names, former->context.PublisherEx});
  if (found != gProgramForms.end() && found->second == former) gSpareForms = gProgramForms.extract(found);
}

// The copies a program that keeps no array of its strings hands out for the
// look-up. One per thread.
struct TLookupRooms {
  TAppReferenceStrings strings;
  Text publisherEx;
};
thread_local TRoomHome<TLookupRooms> t_lookupRooms;

std::shared_ptr<TProgramForms> ViewForms(const TBCPAppView& app) {
  if (gViewForms.empty()) gViewForms.resize(kViewFormsSlots);
  TViewForms& slot = gViewForms[app.ViewIdentity() % kViewFormsSlots];
  if (slot.view == app.ViewIdentity() && slot.forms->tables == BCP_TablesGeneration() &&
      app.ReferenceStringsUnchanged(slot.forms->names, slot.forms->context.PublisherEx))
    return slot.forms;
  // A program that keeps its strings as one array lends them; others hand out a copy.
  const TAppReferenceStrings* inPlace = app.ReferenceStringsInPlace();
  const TProgramForms* previous = slot.view == app.ViewIdentity() ? slot.forms.get() : nullptr;
  std::shared_ptr<TProgramForms> forms;
  if (inPlace != nullptr) {
    forms = ProgramForms(*inPlace, app.AppPublisherEx(), previous);
  } else {
    TLentRoom<TLookupRooms> rooms(t_lookupRooms);
    app.CopyReferenceStrings(rooms->strings, rooms->publisherEx);
    forms = ProgramForms(rooms->strings, rooms->publisherEx, previous);
  }
  if (slot.view == app.ViewIdentity() && slot.forms != forms) DropSupersededForms(std::move(slot.forms));
  slot = {app.ViewIdentity(), forms};
  return forms;
}

}  // namespace

void BCP_ReleaseProgramForms(const TBCPAppView& app) {
  if (gViewForms.empty()) return;
  TViewForms& slot = gViewForms[app.ViewIdentity() % kViewFormsSlots];
  if (slot.view != app.ViewIdentity()) return;
  std::shared_ptr<TProgramForms> forms = std::move(slot.forms);
  slot = {};
  DropSupersededForms(std::move(forms));
}

namespace {

// Forms dropped meanwhile are not read back into the ring (ValidateItem).
void ForgetProgramForms() {
  gProgramForms.clear();
  gSpareForms = {};
  ++gProgramFormsClears;
  std::vector<TViewForms>().swap(gViewForms);
}

// The generations of what an item's split reads besides the item: the names
// the item rules learn during a scan, the tables and the installed reducer.
struct TSplitInputs {
  uint64_t names = 0;
  uint64_t tables = 0;
  uint64_t reducer = 0;
  bool operator==(const TSplitInputs&) const = default;
};

TSplitInputs CurrentSplitInputs() {
  return {GLOB_ItemAppNameCache ? GLOB_ItemAppNameCache->Generation() : 0, BCP_TablesGeneration(),
          engine::ItemReducerGeneration()};
}

// An item's split with what its head asked the item rules and their answer:
// the split is the head's and the tail's of that answer.
struct TSplitRecord {
  TBCPSplit split;
  TBCPNameQuestion question;
  TBCPNameAnswer answer;
  // The head's input, its normal form copied: another spelling of the item
  // alike in it is handed this split.
  Text normal;
  bool endsWithBackslash = false;
  bool SplitsAlike(const TBCPHeadInput& input) const {
    return endsWithBackslash == input.endsWithBackslash && normal.size() == input.normal.size() &&
           SameRecentText(normal.data(), input.normal.data(), normal.size());
  }
};

// What the validation derives from an item alone, kept for the last few items:
// a scan asks about one item for each program it may belong to, in a row.
// Entries are written whole. One a validation reads in place is pinned: a
// validation asked for while messages are pumped neither reuses nor rewrites it.
struct TItemForms {
  Text item;
  int pins = 0;
  TSplitInputs inputs;      // as they were when the forms below were derived
  bool modelIdKnown = false;
  Text modelId;             // the Store model id it names
  // The head holds while the tables and the reducer stay the same: the names
  // the rules learn meanwhile change at most their answer, asked again.
  bool headKnown = false;
  bool splitKnown = false;  // the split holds while the inputs stay the same
  std::unique_ptr<TSplitRecord> record;  // held by pointer: handed between entries whole
  bool headIsA = false;  // the split's A is lower case already
  bool aHasBracket = false;  // bitness marks in A open one: without, the names have no forms for the item
  Text lowerA;           // else A in lower case
  TextView VerdictKeyHead() const { return headIsA ? TextView(record->split.A) : TextView(lowerA); }
};

// User-interface thread only, like the sets the split reads.
std::array<TItemForms, 8> gItemForms;
// Each entry's item length + 1, 0 while unused: a look-up compares the texts
// of entries of its item's length only, reading none of the others.
std::array<uint32_t, 8> gItemFormsLengths{};
std::unique_ptr<TSplitRecord> gSpareRecord;  // the room of the record an entry last dropped
TBCPNameAnswer gSpareAnswer;  // the room of the answer a split asked again last dropped
size_t gNextItemForms = 0;
// Entries made so far: while it stays the same, what a look-up found (or
// missed) still holds.
uint64_t gItemFormsMade = 0;

// An entry reused keeps its texts' room; what it knew goes. nullptr when every
// entry is pinned.
TItemForms* MakeItemForms(TextView item, const TSplitInputs& now) {
  for (size_t tries = 0; tries < gItemForms.size(); ++tries) {
    const size_t at = gNextItemForms;
    gNextItemForms = (gNextItemForms + 1) % gItemForms.size();
    TItemForms& forms = gItemForms[at];
    if (forms.pins > 0) continue;
    ++gItemFormsMade;
    forms.item.assign(item);
    gItemFormsLengths[at] = static_cast<uint32_t>(item.size()) + 1;
    forms.inputs = now;
    forms.modelIdKnown = false;
    forms.headKnown = false;
    forms.splitKnown = false;
    return &forms;
  }
  return nullptr;
}

// Drops what an entry knew from inputs that changed since.
void BringUpToDate(TItemForms& forms, const TSplitInputs& now) {
  if (forms.inputs.tables != now.tables || forms.inputs.reducer != now.reducer) {
    forms.modelIdKnown = false;
    forms.headKnown = false;
  }
  if (forms.inputs != now) forms.splitKnown = false;
  forms.inputs = now;
}

// The entry of `item`, its forms dropped where their inputs changed; nullptr
// when there is none and `add` is false.
TItemForms* FindItemForms(TextView item, bool add) {
  const uint32_t wanted = static_cast<uint32_t>(item.size()) + 1;
  for (size_t k = 0; k < gItemForms.size(); ++k) {
    if (gItemFormsLengths[k] != wanted || !SameRecentText(gItemForms[k].item.data(), item.data(), item.size()))
      continue;
    BringUpToDate(gItemForms[k], CurrentSplitInputs());
    return &gItemForms[k];
  }
  return add ? MakeItemForms(item, CurrentSplitInputs()) : nullptr;
}

// An entry whose head still holds for another item alike in its head's input;
// nullptr when there is none. A generic form and the item it was made from
// mostly are.
TItemForms* FindFormsSplittingAlike(const TBCPHeadInput& input) {
  const TSplitInputs now = CurrentSplitInputs();
  for (size_t k = 0; k < gItemForms.size(); ++k) {
    TItemForms& forms = gItemForms[k];
    if (gItemFormsLengths[k] == 0 || !forms.headKnown || !forms.record->SplitsAlike(input)) continue;
    BringUpToDate(forms, now);
    return forms.headKnown ? &forms : nullptr;
  }
  return nullptr;
}

// The entry to keep what was derived for `item` in, when the inputs are
// still `before`: `found` (the look-up before deriving) stands unless the
// derivation made entries of its own.
TItemForms* ItemFormsToKeep(TextView item, TItemForms* found, uint64_t made, const TSplitInputs& before) {
  if (CurrentSplitInputs() != before) return nullptr;
  if (made != gItemFormsMade) return FindItemForms(item, true);
  return found != nullptr ? found : MakeItemForms(item, before);
}

// The same for a split, whose head holds while only the names moved.
TItemForms* SplitFormsToKeep(TextView item, TItemForms* found, uint64_t made, const TSplitInputs& before) {
  const TSplitInputs now = CurrentSplitInputs();
  if (now.tables != before.tables || now.reducer != before.reducer) return nullptr;
  if (made != gItemFormsMade || now == before) return ItemFormsToKeep(item, found, made, now);
  if (found == nullptr) return MakeItemForms(item, now);
  found->inputs = now;
  return found;
}

Text ItemModelId(TextView item) {
  TItemForms* found = FindItemForms(item, false);
  if (found != nullptr && found->modelIdKnown) return found->modelId;
  const uint64_t made = gItemFormsMade;
  const TSplitInputs before = CurrentSplitInputs();
  Text id = ExtractAppxNameFromItem(item, false);
  if (TItemForms* forms = ItemFormsToKeep(item, found, made, before)) {
    forms->modelId = id;
    forms->modelIdKnown = true;
  }
  return id;
}


// An item's split, read in place for one validation: in its entry, pinned
// meanwhile, or where the entry could not keep it.
class TItemSplitInPlace {
 public:
  TItemSplitInPlace(const TItemSplitInPlace&) = delete;
  TItemSplitInPlace& operator=(const TItemSplitInPlace&) = delete;
  explicit TItemSplitInPlace(TextView item);
  ~TItemSplitInPlace() {
    if (FPinned != nullptr) --FPinned->pins;
    // The room of a record no entry kept serves the next split.
    if (FOwn && FOwn->record) gSpareRecord = std::move(FOwn->record);
  }
  const TBCPSplit& Split() const { return FForms->record->split; }
  TextView VerdictKeyHead() const { return FForms->VerdictKeyHead(); }
  bool AHasBracket() const { return FForms->aHasBracket; }

 private:
  TItemForms* Derive(TextView item, const TBCPHeadInput& input, TItemForms* found);
  TItemForms* AskAgain(TItemForms& found);

  TItemForms* FPinned = nullptr;
  const TItemForms* FForms = nullptr;
  std::optional<TItemForms> FOwn;  // when no entry keeps the split
};

TItemSplitInPlace::TItemSplitInPlace(TextView item) {
  TItemForms* found = FindItemForms(item, false);
  if (found == nullptr || !found->headKnown) {
    const TBCPHeadInput input = BCP_HeadInputOf(item);
    TItemForms* alike = FindFormsSplittingAlike(input);
    found = alike == nullptr ? Derive(item, input, found) : alike->splitKnown ? alike : AskAgain(*alike);
  } else if (!found->splitKnown) {
    found = AskAgain(*found);
  }
  FForms = found;
  if (!FOwn) {
    FPinned = found;
    ++found->pins;
  }
}

// The whole split. One that taught the item rules a name keeps only its head
// known: asked again, the rules may answer from that name.
TItemForms* TItemSplitInPlace::Derive(TextView item, const TBCPHeadInput& input, TItemForms* found) {
  const uint64_t made = gItemFormsMade;
  const TSplitInputs before = CurrentSplitInputs();
  // Built in the room of a record an entry dropped; a split made meanwhile
  // (the split may pump messages) finds none and takes its own.
  std::unique_ptr<TSplitRecord> record = gSpareRecord ? std::move(gSpareRecord) : std::make_unique<TSplitRecord>();
  record->normal.assign(input.normal);
  record->endsWithBackslash = input.endsWithBackslash;
  BCP_SplitItemHead({record->normal, input.endsWithBackslash}, record->split, record->question);
  if (record->question.open) {
    BCP_AskItemName(record->question, record->answer);
    BCP_SplitItemTail(record->answer, record->question.steam, record->split);
  }
  TItemForms* keep = SplitFormsToKeep(item, found, made, before);
  if (keep != nullptr && keep->pins == 0) {
    keep->headKnown = true;
    keep->splitKnown = keep->inputs == before;
    gSpareRecord = std::move(keep->record);
    keep->record = std::move(record);
  } else {
    keep = &FOwn.emplace();
    keep->record = std::move(record);
  }
  const TBCPFormTraits survey = BCP_FormTraits(keep->record->split.A);
  keep->headIsA = survey.lower;
  keep->aHasBracket = survey.bracket;
  if (!keep->headIsA) {
    keep->lowerA.assign(keep->record->split.A);  // in the room the entry kept
    FastLowerCaseInPlace(keep->lowerA);
  }
  return keep;
}

// The names the rules learned moved since the split: only the rules are asked
// again. The same answer under the same tables makes the same split; another
// changes only B and the flags.
TItemForms* TItemSplitInPlace::AskAgain(TItemForms& found) {
  TSplitRecord& record = *found.record;
  if (!record.question.open) {
    found.splitKnown = true;
    return &found;
  }
  const TSplitInputs before = CurrentSplitInputs();
  TBCPNameAnswer answer = std::move(gSpareAnswer);
  ++found.pins;  // its question is read while messages may be pumped
  BCP_AskItemName(record.question, answer);
  --found.pins;
  const TSplitInputs now = CurrentSplitInputs();
  if (now.tables == before.tables && answer == record.answer) {
    gSpareAnswer = std::move(answer);
    found.splitKnown = now == before;
    return &found;
  }
  // Read by a validation meanwhile, the entry keeps its record.
  TItemForms* keep = &found;
  if (found.pins > 0) {
    keep = &FOwn.emplace();
    keep->record = std::make_unique<TSplitRecord>();
    keep->record->split.A = record.split.A;
    keep->headIsA = found.headIsA;
    keep->aHasBracket = found.aHasBracket;
    keep->lowerA = found.lowerA;
  }
  std::swap(keep->record->answer, answer);
  BCP_SplitItemTail(keep->record->answer, record.question.steam, keep->record->split);
  gSpareAnswer = std::move(answer);
  if (keep == &found) found.splitKnown = now == before;
  return keep;
}

bool ValidateItem(TextView item, bool isPath, const std::shared_ptr<TProgramForms>& given);

[[gnu::cold, gnu::noinline]] bool RefuseModelId(const Text& id, TextList names) {
  GLOB_BCP_LogText = u"HasAppxModelIDMatch Fail: " + id + u" vs " + names[kFirstPackageNameIndex] + u", " +
                     names[kFirstPackageNameIndex + 1] + u", " + names[kFirstPackageNameIndex + 2];
  return false;
}

// BCP_IsValidDetectionForApp past its first tests, given the program's forms.
bool IsValidForApp(TextView item, const TBCPAppView* app, const std::shared_ptr<TProgramForms>& forms) {
  const bool isPath = IsFileOrRegistryPath(item);
  const std::vector<Text>& names = forms->names;
  const bool namesTwoPackages = !names[kFirstPackageNameIndex].empty() && !names[kFirstPackageNameIndex + 1].empty();
  // Most programs neither match a model id nor name two packages: for them an
  // item's id decides nothing, and finding it only fills answer caches.
  if (isPath && (namesTwoPackages || app->MayMatchAppxModelID())) {
    const Text id = ItemModelId(item);
    if (!id.empty()) {
      if (app->HasAppxModelIDMatch(id)) return true;
      if (Length(id) > kLongModelId && namesTwoPackages) return RefuseModelId(id, names);
    }
  }
  return Length(item) >= 3 && ValidateItem(item, isPath, forms);
}

}  // namespace

void BCP_RegisterValidationMemos() {
  using engine::ContainerLifetime;
  engine::RegisterContainer({u"BCPProgramForms", ContainerLifetime::EmptiedByClearAll, std::monostate{},
                             ForgetProgramForms, [] { return gProgramForms.empty(); }});
  engine::RegisterContainer({u"BCPVerdictNamesMarks", ContainerLifetime::EmptiedByClearAll, std::monostate{},
                             [] { gVerdictNamesMarks.clear(); }, [] { return gVerdictNamesMarks.empty(); }});
}

bool BCP_IsValidDetectionForApp(TextView item, const TBCPAppView* app) {
  ProcessMessagesThrottled(u"BCP_IsValidDetectionForApp");
  if (app == nullptr || !app->HasNameAndID()) return false;
  BCP_EnsureData();
  const std::shared_ptr<TProgramForms> forms = ViewForms(*app);
  return IsValidForApp(item, app, forms);
}

bool BCP_ItemHasNoAppName(TextView item) {
  BCP_EnsureData();
  return TItemSplitInPlace(item).Split().NoName;
}

bool BCP_IsValidDetection(TextView item, TextList names, TextView publisherEx) {
  if (Length(item) < 3) return false;
  BCP_EnsureData();
  const std::shared_ptr<TProgramForms> forms = ProgramForms(names, publisherEx);
  return ValidateItem(item, IsFileOrRegistryPath(item), forms);
}

namespace {

// An item that is no path may be one of the names.
[[gnu::noinline]] bool IsOneOfTheNames(TextView item, const TProgramForms& forms) {
  const TextView kept = FastTrimmedView(item);
  return std::any_of(forms.names.begin(), forms.names.end(),
                     [kept](TextView name) { return FastSameText(FastTrimmedView(name), kept); });
}

[[gnu::cold, gnu::noinline]] std::shared_ptr<TProgramForms> FreshForms(const TProgramForms& stale) {
  return ProgramForms(stale.names, stale.context.PublisherEx);
}

// The rules with the names and the bitness forms the item holds; false when
// none joins.
[[gnu::noinline]] bool CheckWithBitnessForms(TextView item, const TBCPSplit& split, const TProgramForms& forms,
                                             bool& verdict) {
  const std::optional<std::vector<Text>> r = forms.r.ForItem(item, split.A);
  if (!r) return false;
  const std::vector<TextView> names(r->begin(), r->end());
  verdict = BCP_CheckDetectionRules(split.B, split.A, forms.context.MS, split.PKG, names, JoinedReferenceNames(*r));
  return true;
}

// BCP_IsValidDetection past its first tests, told whether the item is a path.
bool ValidateItem(TextView item, bool isPath, const std::shared_ptr<TProgramForms>& given) {
  if (!isPath && IsOneOfTheNames(item, *given)) return true;
  const TItemSplitInPlace inPlace(item);
  const TBCPSplit& split = inPlace.Split();
  const TextView verdictKeyHead = inPlace.VerdictKeyHead();
  if (split.NoName) return true;
  if (Length(split.B) < 3 || Length(split.A) < 3) return false;

  // Tables loaded while messages were pumped make other forms.
  const std::shared_ptr<TProgramForms> fresh =
      given->tables == BCP_TablesGeneration() ? nullptr : FreshForms(*given);
  TProgramForms& forms = fresh != nullptr ? *fresh : *given;
  const bool ms = forms.context.MS;
  if (split.PKG) {
    const int32_t verdict = JudgePackage(split, ms, forms.names);
    if (verdict >= 0) return verdict == 1;
  }
  bool verdict = false;
  TFastRingBuffer::TProbe probe;  // the key's hash, for the verdict stored after the rules
  if (GLOB_BCP_VerdictCache->Exists(verdictKeyHead, forms.verdictKeyTail, verdict, probe)) return verdict;
  const uint64_t clears = gProgramFormsClears;

  if (!inPlace.AHasBracket() || !CheckWithBitnessForms(item, split, forms, verdict)) {
    const TBCPNamesMarksScope marks(forms.s, forms.r.Names(), forms.marks);
    verdict = BCP_CheckDetectionRules(split.B, split.A, ms, split.PKG, forms.r.Names(), forms.s);
  }
  // Both halves are lower case already. Forms dropped meanwhile are not read.
  if (clears == gProgramFormsClears)
    GLOB_BCP_VerdictCache->AddFolded(verdictKeyHead, forms.verdictKeyTail, verdict, probe);
  return verdict;
}

}  // namespace

namespace {

// B without blanks, and without backslashes as well, their room kept from
// run to run of the rules. One per thread.
struct TBFormRooms {
  Text b2;
  Text b3;
};
thread_local TRoomHome<TBFormRooms> t_bFormRooms;

}  // namespace

bool BCP_CheckDetectionRules(TextView b, TextView a, bool ms, bool pkg, TBCPNames r, TextView s) {
  if (Length(b) < 3) return false;
  GLOB_BCP_LogText.clear();
  TBCPItemSurveyScope survey(b, a);
  auto refuse = [&](TextView rule) {
    Refuse(rule, b, s);
    return false;
  };

  if (BCP_IsAlreadyInvalidDetection(b, a, pkg, r, s)) return refuse(u"BCP_IsAlreadyInvalidDetection");
  bool decided = false;
  bool valid = BCP_IsValidDetection_by_SpecialT(b, a, r, s, decided);
  if (decided) {
    if (!valid) return refuse(u"BCP_IsValidDetection_by_SpecialT");
    if (BCP_IsValidDetection_by_ART(b, r)) return true;
    return refuse(u"BCP_IsValidDetection_by_SpecialT-BCP_IsValidDetection_by_ART");
  }
  valid = BCP_IsValidDetection_by_SpecialK(b, s, decided);
  if (decided) return valid || refuse(u"BCP_IsValidDetection_by_SpecialK");
  valid = BCP_IsValidDetection_by_SpecialP(b, s, decided);
  if (decided) return valid || refuse(u"BCP_IsValidDetection_by_SpecialP");
  if (!BCP_IsValidDetection_by_AppSuffix(b, r, s)) return refuse(u"BCP_IsValidDetection_by_AppSuffix");
  if (!BCP_IsValidDetection_by_SpecialW(b, a, r, s, ms, decided)) return refuse(u"BCP_IsValidDetection_by_SpecialW");
  if (!BCP_IsValidDetection_by_ART(b, r)) return refuse(u"BCP_IsValidDetection_by_SpecialW-BCP_IsValidDetection_by_ART");
  if (decided) return true;
  if (BCP_IsAlreadyValidDetection(b, a, pkg, r, s)) {
    if (BCP_IsValidDetection_by_ART(b, r)) return true;
    return refuse(u"BCP_IsAlreadyValidDetection-BCP_IsValidDetection_by_ART");
  }
  if (!BCP_IsValidDetection_by_CommonApps(b, s)) return refuse(u"BCP_IsValidDetection_by_CommonApps");
  bool skipRTRA = false;
  if (!BCP_IsValidDetection_by_SCD(b, a, ms, pkg, r, s, skipRTRA)) return refuse(u"BCP_IsValidDetection_by_SCD");
  // Blanks and backslashes have no case: removing them is what an ignore-case
  // replace would do. Without blanks B2 is B itself, already surveyed.
  // B2 holds B's backslashes: one walk over B tells both.
  constexpr TUnitSet<2> kBlankOrSlash({u' ', u'\\'});
  const uint32_t seen = UnitScan::Seen(kBlankOrSlash, b);
  TLentRoom<TBFormRooms> rooms(t_bFormRooms);
  Text& b2Room = rooms->b2;
  Text& b3 = rooms->b3;
  b3.clear();
  TextView b2 = b;
  if ((seen & 1) != 0) {
    b2Room.assign(b);
    std::erase(b2Room, u' ');
    b2 = b2Room;
    survey.Add(b2);
  }
  if ((seen & 2) != 0) {
    b3.assign(b2);
    std::erase(b3, u'\\');
  }
  survey.Add(b3);
  if (!BCP_IsValidDetection_by_ART(b, r) && !BCP_IsValidDetection_by_ART(b2, r)) {
    return refuse(u"BCP_IsValidDetection_by_ART");
  }
  if (!skipRTRA && !BCP_IsValidDetection_by_RTRA(b2, r)) return refuse(u"BCP_IsValidDetection_by_RTRA-1");
  if (!b3.empty() && !skipRTRA && !BCP_IsValidDetection_by_RTRA(b3, r)) {
    return refuse(u"BCP_IsValidDetection_by_RTRA-2");
  }
  if (!BCP_IsValidDetection_by_RTRM(b2, r)) return refuse(u"BCP_IsValidDetection_by_RTRM-1");
  if (!b3.empty() && !BCP_IsValidDetection_by_RTRM(b3, r)) return refuse(u"BCP_IsValidDetection_by_RTRM-2");
  if (!BCP_IsValidDetection_by_RTCB(b2, r)) return refuse(u"BCP_IsValidDetection_by_RTCB-1");
  if (!b3.empty() && !BCP_IsValidDetection_by_RTCB(b3, r)) return refuse(u"BCP_IsValidDetection_by_RTCB-2");
  return true;
}

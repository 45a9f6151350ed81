#include "engine/knowledge/detection/BCPReferenceNames.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <variant>

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/names/NameSuffixWords.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int32_t kLongNameForTrim = 8;
constexpr int32_t kLongNameForWords = 20;
constexpr int32_t kShortestCommonWord = 5;
constexpr int32_t kLongInternetName = 13;

using TEntry = TBCPReferenceNames::TEntry;

// `name` in lower case written over `folded`, and the hash an entry of that
// folded form is known by: one walk for both.
size_t FoldedWithHash(TextView name, Text& folded) {
  folded.resize(name.size());
  return folded_text_detail::HashQueryKeepingImage(name, folded.data());
}

bool SameFoldedEntry(const TEntry& a, const TEntry& b) { return a.hash == b.hash && SameCodeUnits(a.folded, b.folded); }

// Compared where they first differ: sorting needs no weights worked out beforehand.
bool ListOrderBefore(const TEntry* a, const TEntry* b) { return CompareListText(a->name, b->name, false) < 0; }

// `entries` in list order; no two are equal ignoring case.
std::vector<const TEntry*> InListOrder(std::vector<const TEntry*> entries) {
  std::sort(entries.begin(), entries.end(), ListOrderBefore);
  return entries;
}

// The same into `sorted`, where `before` is in list order and holds most of
// `entries`: those it holds keep its order, the others are put in their places.
void InListOrderAfter(const std::vector<const TEntry*>& entries, const std::vector<const TEntry*>& before,
                      std::vector<const TEntry*>& sorted) {
  sorted.clear();
  sorted.reserve(entries.size());
  // Entries are few: a mark each on the stack.
  constexpr size_t kMarksOnStack = 256;
  std::array<bool, kMarksOnStack> marks{};
  std::unique_ptr<bool[]> heapMarks;
  bool* placed = marks.data();
  if (entries.size() > kMarksOnStack) placed = (heapMarks = std::make_unique<bool[]>(entries.size())).get();
  for (const TEntry* e : before) {
    const auto at = std::find(entries.begin(), entries.end(), e);
    if (at == entries.end()) continue;
    placed[at - entries.begin()] = true;
    sorted.push_back(e);
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    if (placed[k]) continue;
    sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), entries[k], ListOrderBefore), entries[k]);
  }
}

std::vector<Text> NamesOf(const std::vector<const TEntry*>& entries) {
  std::vector<Text> names;
  names.reserve(entries.size());
  for (const TEntry* e : entries) names.emplace_back(e->name);
  return names;
}

// The names joined by blanks, trimmed, in lower case: the folded forms joined,
// less the blanks the names themselves begin and end the joined text with.
void JoinedFolded(const std::vector<const TEntry*>& entries, Text& joined) {
  joined.clear();
  size_t length = 0;
  for (const TEntry* e : entries) length += e->folded.size() + 1;
  size_t head = 0;  // blank units the joined names begin with
  for (const TEntry* e : entries) {
    const TextView kept = FastTrimmedView(e->name);
    if (!kept.empty()) {
      head += static_cast<size_t>(kept.data() - e->name.data());
      break;
    }
    head += e->name.size() + 1;
  }
  size_t tail = 0;  // and end with
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    const TextView kept = FastTrimmedView((*e)->name);
    if (!kept.empty()) {
      tail += 1 + static_cast<size_t>((*e)->name.data() + (*e)->name.size() - (kept.data() + kept.size()));
      break;
    }
    tail += (*e)->name.size() + 1;
  }
  if (head + tail >= length) return;
  // Sized once and written in place: the names are many and short.
  joined.resize(length);
  char16_t* out = joined.data();
  const char16_t blank = FoldLower(u' ');
  for (const TEntry* e : entries) {
    std::memcpy(out, e->folded.data(), e->folded.size() * sizeof(char16_t));
    out += e->folded.size();
    *out++ = blank;
  }
  joined.resize(length - tail);
  joined.erase(0, head);
}

// The entries kept so far, by their hashes: a repeat is told by a probe or
// two, not by a walk over every entry kept. One thread uses it.
class TFoldedEntrySet {
 public:
  explicit TFoldedEntrySet(size_t most) {
    const size_t size = std::bit_ceil(2 * most + 1);
    if (size > FLocal.size()) FHeap.resize(size);
    FSlots = size > FLocal.size() ? std::span<const TEntry*>(FHeap) : std::span<const TEntry*>(FLocal).first(size);
    std::fill(FSlots.begin(), FSlots.end(), nullptr);
  }
  TFoldedEntrySet(const TFoldedEntrySet&) = delete;
  TFoldedEntrySet& operator=(const TFoldedEntrySet&) = delete;
  // False where an entry equal to `entry` ignoring case is in already.
  bool Insert(const TEntry& entry) {
    const size_t mask = FSlots.size() - 1;
    for (size_t k = entry.hash & mask;; k = (k + 1) & mask) {
      if (FSlots[k] == nullptr) {
        FSlots[k] = &entry;
        return true;
      }
      if (SameFoldedEntry(*FSlots[k], entry)) return false;
    }
  }

 private:
  std::array<const TEntry*, 128> FLocal;
  std::vector<const TEntry*> FHeap;
  std::span<const TEntry*> FSlots;
};

bool HoldsFolded(const std::vector<const TEntry*>& entries, const TEntry& entry) {
  return std::any_of(entries.begin(), entries.end(), [&](const TEntry* e) { return SameFoldedEntry(*e, entry); });
}

// What one name adds after itself, in order, written over the texts of a list
// lent to it, which keep their room; an empty text adds nothing. One thread
// fills it.
class TVariantList {
 public:
  explicit TVariantList(std::vector<Text>& items) : FItems(items) {}
  void Add(Text name) {
    if (!name.empty()) Next() = std::move(name);
  }
  void Add(TextView name) {
    if (!name.empty()) Next().assign(name);
  }
  void Add(const char16_t* name) { Add(TextView(name)); }
  // ReplaceTextIgnoreCase(text, oldText, newText) made in the next text's room.
  void AddReplaced(TextView text, TextView oldText, TextView newText) {
    ReplaceTextIgnoreCaseInto(text, oldText, newText, Spare());
    KeepSpare();
  }
  // `head`, `blank` and `tail` one after another, in the next text's room.
  void AddJoined(TextView head, TextView blank, TextView tail) {
    Spare().assign(head).append(blank).append(tail);
    KeepSpare();
  }
  // Added only when it differs from `original` and is long enough to name something.
  void AddReduced(TextView name, const Text& original) {
    if (Length(name) <= 3) return;
    if (!std::equal(name.begin(), name.end(), original.begin(), original.end())) Add(name);
  }
  std::span<const Text> Items() const { return std::span<const Text>(FItems).first(FCount); }

 private:
  Text& Next() {
    Text& next = Spare();
    ++FCount;
    return next;
  }
  // The room after the texts added; kept by KeepSpare unless left empty.
  Text& Spare() {
    if (FCount == FItems.size()) FItems.emplace_back();
    return FItems[FCount];
  }
  void KeepSpare() {
    if (!FItems[FCount].empty()) ++FCount;
  }

  std::vector<Text>& FItems;
  size_t FCount = 0;
};

Text Replaced(TextView text, TextView oldText, TextView newText) { return ReplaceTextIgnoreCase(text, oldText, newText); }

// Names ending in "x" and a number stand for the "x" name: remember the "x1" form.
std::set<Text> SeenNames(TextList names) {
  std::set<Text> seen;
  for (const Text& name : names) {
    Text t = FastTrimLowerCase(name);
    if (Length(t) < 3) continue;
    seen.insert(t);
    const int32_t len = Length(t);
    if (CharAt(t, len - 1) == u'x' && IsNumberChar(CharAt(t, len))) {
      t.back() = u'1';
      seen.insert(t);
    }
  }
  return seen;
}

void AddSynonyms(TVariantList& r, const Text& n) {
  Text synonym;
  if (GLOB_BCP_AppSynonyms->TryGetValue(n, synonym)) r.Add(synonym);
  synonym.clear();
  // Made name after name: the key keeps its room. One per thread.
  thread_local Text key;
  KeepLettersAndDigitsInto(n, key);
  if (GLOB_BCP_AppSynonyms->TryGetValue(key, synonym)) r.Add(synonym);
}

void AddMicrosoftForms(TVariantList& r, const Text& n) {
  if (!FastStartsText(u"Microsoft", n) && !FastStartsText(u"ms", n)) r.AddJoined(u"Microsoft", u" ", n);
  if (FastStartsText(u"Microsoft ", n)) r.Add(Trim(CopyFrom(n, 11)));
  if (FastStartsText(u"msedge", n) || FastStartsText(u"MicrosoftEdge", n)) {
    r.Add(u"Microsoft Edge");
    if (FastStartsText(u"msedgeweb", n) || FastStartsText(u"MicrosoftEdgeWeb", n)) r.Add(u"Microsoft Edge WebView");
  }
  if (FastStartsText(u"Edge WebView", n)) r.Add(u"Microsoft Edge WebView");
}

// The units of a name that call for variants of it, found in one walk over
// the name rather than a search for each. Made for one block and read by the
// thread making it.
constexpr TUnitSet<6> kSpellingUnits({u'&', u'+', u' ', u'.', u'-', u'('});
struct TSpellingUnits {
  explicit TSpellingUnits(TextView n) : seen(UnitScan::Seen(kSpellingUnits, n)) {}
  bool Has(char16_t unit) const { return (seen & (uint32_t{1} << Index(unit))) != 0; }

 private:
  static constexpr size_t Index(char16_t unit) {
    size_t k = 0;
    while (kSpellingUnits.units[k] != unit) ++k;
    return k;
  }
  uint32_t seen;
};

void AddSpellings(TVariantList& r, const Text& n, const TSpellingUnits& units) {
  if (units.Has(u'&')) {
    r.AddReplaced(n, u"&", u"");
    r.Add(Trim(Replaced(n, u"&", u" ")));
  }
  if (Length(n) > kLongInternetName && FastStartsText(u"internet ", n)) {
    const Text rest = Trim(CopyFrom(n, 10));
    r.Add(rest);
    r.AddReplaced(rest, u" ", u"");
  }
  if (units.Has(u'+')) {
    r.AddReplaced(n, u"+", u"plus");
    r.Add(Replaced(Replaced(n, u"+", u" plus"), u"  ", u" "));
    if (FastContainsText(u"c++", n)) r.AddReplaced(n, u"c++", u"cpp");
  }
  if (FastContainsText(u"plus", n)) {
    r.AddReplaced(n, u"plus", u"+");
    r.AddReplaced(n, u"plus plus", u"++");
  }
  if (units.Has(u' ')) r.AddReplaced(n, u" ", u"");
  if (units.Has(u'.')) {
    r.AddReplaced(n, u".", u" ");
    r.AddReplaced(n, u".", u"");
  }
  if (units.Has(u'-')) {
    r.AddReplaced(n, u"-", u" ");
    r.AddReplaced(n, u"-", u"");
  }
  r.AddReduced(AlphaNumPlusSpan(n), n);
  r.AddReduced(TrimmedCharsFromEnds(n, u" ,.", false, false), n);
}

struct TBitnessMarks {
  bool paren, bits32, bits64;
};

// Every mark opens a bracket.
TBitnessMarks BitnessMarks(TextView a) {
  if (a.find(u'(') == TextView::npos) return {false, false, false};
  return {FastContainsText(u" (", Replaced(a, u"program files (", u"")), FastContainsText(u" (32", a),
          FastContainsText(u" (64", a)};
}

// What GetSplitPart(u' ', n, 0) and (n, 1) give, seen in place.
std::array<TextView, 2> FirstTwoWords(TextView n) {
  const char16_t blank = GLOB_LowerCaseTable[u' '];
  std::array<TextView, 2> words;
  size_t found = 0;
  size_t start = 0;
  bool parted = false;
  for (size_t i = 0; i <= n.size() && found < words.size(); ++i) {
    if (i < n.size() && GLOB_LowerCaseTable[n[i]] != blank) continue;
    parted = parted || i < n.size();
    if (i > start) words[found++] = n.substr(start, i - start);
    start = i + 1;
  }
  // A text without a blank has no parts at all.
  return parted ? words : std::array<TextView, 2>{};
}

const TextView kParenForms[] = {u" (x86)", u" (x64)"};
const TextView k32Forms[] = {u" (32-bit)", u" (32 bit)", u" (32b)"};
const TextView k64Forms[] = {u" (64-bit)", u" (64 bit)", u" (64b)"};

void AddVariants(TVariantList& r, const Text& n, const TBCPNameContext& context, const TSpellingUnits& units) {
  const Text& publisherEx = context.PublisherEx;
  const Text& secondPublisher = context.SecondPublisher;
  const bool ms = context.MS;
  const int32_t len = Length(n);
  if (FastStartsText(u"Steam ", n)) {
    r.Add(KeepLetters(n));
    r.AddReplaced(n, u" ", u"");
  }
  if (FastEndsText(u".net", n)) {
    const Text joined = Copy(n, 1, len - 4) + CopyFrom(n, len - 2);
    r.Add(joined);
    r.Add(Copy(joined, 1, Length(joined) - 3) + u"Dot" + CopyFrom(joined, Length(joined) - 2));
  }
  if (FastStartsText(u"the ", n)) r.Add(TrimmedView(ViewFrom(n, 5)));
  if (FastEndsText(u" Professional", n)) r.Add(Copy(n, 1, len - 13) + u" Pro");
  if (FastEndsText(u" x64", n)) {
    r.Add(Copy(n, 1, len - 4) + u" 64");
    r.Add(Copy(n, 1, len - 4) + u"64");
  }
  if (context.Portable && !FastContainsText(u"portable", n)) r.Add(n + (units.Has(u' ') ? u" portable" : u"portable"));
  const TextView noLegalForm = TrimmedView(WithoutSuffixes(n, kLegalFormWords));
  if (!noLegalForm.empty() && !SameCodeUnits(noLegalForm, n)) r.Add(noLegalForm);
  if (len > kLongNameForTrim) {
    TextView t = TrimToClassView(AlphaNumPlusSpan(n), true, true, IsLetter);
    const size_t paren = t.find(u'(');
    if (paren != TextView::npos) t = TrimmedView(t.substr(0, paren));
    r.Add(t);
    r.Add(TrimmedView(WithoutSuffixes(t, kEditionWords)));
  }
  if (len > kLongNameForWords) {
    for (const TextView word : FirstTwoWords(n)) {
      if (Length(word) >= kShortestCommonWord && GLOB_BCP_CommonAppsSearch->HasMatch(word)) r.Add(word);
    }
  }
  AddSynonyms(r, n);
  if (!ms) {
    if (!publisherEx.empty() && !FastStartsText(publisherEx, n)) r.AddJoined(publisherEx, u" ", n);
    if (!secondPublisher.empty() && !FastStartsText(secondPublisher, n)) r.AddJoined(secondPublisher, u" ", n);
  }
  if (ms) AddMicrosoftForms(r, n);
  AddSpellings(r, n, units);
}

// A given name's block under a context, kept for the tables it was made
// with: a program's names change one anchor at a time, and each change gathers
// all its names again. Emptied when a scan starts and ends (the register's
// entry "BCPNameBlocks") and when it holds many; programs hold the blocks they
// read. User-interface thread only.
// As kept: the name and the publishers one after another in one text.
struct TBlockKey {
  Text units;
  size_t nameLength = 0;
  size_t publisherLength = 0;
  bool ms = false;
  bool portable = false;
  size_t hash = 0;  // as the view it was made of had it
};

// A key as looked up: the name and the context's texts in place, so that a
// program's names, gathered again at each change of its anchors, are not copied.
struct TBlockKeyView {
  TBlockKeyView(TextView name, TextView publisherEx, TextView secondPublisher, bool ms, bool portable)
      : name(name), publisherEx(publisherEx), secondPublisher(secondPublisher), ms(ms), portable(portable) {
    const std::hash<TextView> hashOf;
    hash = hashOf(name);
    for (const TextView part : {publisherEx, secondPublisher}) hash = hash * 0x9E3779B97F4A7C15u ^ hashOf(part);
    hash ^= size_t{ms} << 1 | size_t{portable};
  }
  TextView name;
  TextView publisherEx;
  TextView secondPublisher;
  bool ms = false;
  bool portable = false;
  // Worked out once: a missed look-up hashes the key it inserts again.
  size_t hash = 0;
};

TBlockKey KeyOf(const TBlockKeyView& view) {
  TBlockKey key{Text(), view.name.size(), view.publisherEx.size(), view.ms, view.portable, view.hash};
  key.units.reserve(view.name.size() + view.publisherEx.size() + view.secondPublisher.size());
  key.units.append(view.name).append(view.publisherEx).append(view.secondPublisher);
  return key;
}

struct TBlockKeyHash {
  using is_transparent = void;
  size_t operator()(const TBlockKeyView& key) const { return key.hash; }
  size_t operator()(const TBlockKey& key) const { return key.hash; }
};

// The kept key's texts, seen in place.
bool SameBlockKey(const TBlockKeyView& a, const TBlockKey& b) {
  const TextView units = b.units;
  return a.hash == b.hash && a.ms == b.ms && a.portable == b.portable && a.name.size() == b.nameLength &&
         a.publisherEx.size() == b.publisherLength &&
         a.name.size() + a.publisherEx.size() + a.secondPublisher.size() == units.size() &&
         SameCodeUnits(a.name, units.substr(0, b.nameLength)) &&
         SameCodeUnits(a.publisherEx, units.substr(b.nameLength, b.publisherLength)) &&
         SameCodeUnits(a.secondPublisher, units.substr(b.nameLength + b.publisherLength));
}

struct TSameBlockKey {
  using is_transparent = void;
  bool operator()(const TBlockKey& a, const TBlockKey& b) const {
    return a.hash == b.hash && a.ms == b.ms && a.portable == b.portable && a.nameLength == b.nameLength &&
           a.publisherLength == b.publisherLength && SameCodeUnits(a.units, b.units);
  }
  bool operator()(const TBlockKeyView& a, const TBlockKey& b) const { return SameBlockKey(a, b); }
  bool operator()(const TBlockKey& a, const TBlockKeyView& b) const { return SameBlockKey(b, a); }
};

using TNameBlock = TBCPReferenceNames::TNameBlock;

struct TNameBlocksMemo {
  uint64_t tables = 0;
  std::unordered_map<TBlockKey, std::shared_ptr<const TNameBlock>, TBlockKeyHash, TSameBlockKey> byKey;
};
constexpr size_t kMaxNameBlocks = 16384;

TNameBlocksMemo& NameBlocksMemo() {
  static TNameBlocksMemo& memo = engine::MakeRegistered<TNameBlocksMemo>(
      u"BCPNameBlocks", engine::ContainerLifetime::EmptiedByClearAll, [](TNameBlocksMemo& m) { m.byKey.clear(); },
      [](const TNameBlocksMemo& m) { return m.byKey.empty(); });
  return memo;
}

}  // namespace

// The name as the item remover leaves it, then its variants, none equal to an
// earlier one ignoring case; nothing when the name is too short to count.
struct TBCPReferenceNames::TNameBlock {
  // Every entry's name and folded form, one after another: a block is one heap
  // block for its texts, not two for each entry, which keeps releasing the
  // memo of blocks at the scan's end cheap.
  Text units;
  std::vector<TEntry> entries;  // into units
  TextView n;  // into units: the first entry's name
  bool bitnessPoint = false;  // n's bitness forms go after the block
};

namespace {

// Where an entry's texts start in a block's units; its folded form follows its name.
struct TPlacedEntry {
  size_t at;
  size_t length;
  size_t hash;
};

// What a block is gathered in before it is copied out at its size, the room
// kept from block to block. One per thread.
struct TBlockRooms {
  Text n;
  Text removed;  // what the item remover left of the name, when it removed something
  std::vector<Text> variants;
  std::vector<TPlacedEntry> placed;
  Text folded;
  Text units;
};
thread_local TRoomHome<TBlockRooms> t_blockRooms;

std::shared_ptr<const TNameBlock> MakeNameBlock(const Text& name, const TBCPNameContext& context) {
  auto block = std::make_shared<TNameBlock>();
  TLentRoom<TBlockRooms> rooms(t_blockRooms);
  Text& n = rooms->n;
  n.assign(GLOB_BCP_ItemRemover->ProcessView(name, rooms->removed));
  if (Length(n) < 3) return block;
  TVariantList variants(rooms->variants);
  const TSpellingUnits spelling(n);
  AddVariants(variants, n, context, spelling);
  Text& units = rooms->units;
  units.clear();
  std::vector<TPlacedEntry>& placed = rooms->placed;
  placed.clear();
  // Most variants repeat an earlier name: each is folded into one buffer and
  // copied only when new.
  Text& folded = rooms->folded;
  auto add = [&units, &placed, &folded](const Text& t) {
    const size_t hash = FoldedWithHash(t, folded);
    for (const TPlacedEntry& k : placed)
      if (k.hash == hash && SameCodeUnits(TextView(units).substr(k.at + k.length, k.length), folded)) return;
    placed.push_back({units.size(), t.size(), hash});
    units += t;
    units += folded;
  };
  add(n);
  for (const Text& variant : variants.Items()) add(variant);
  // The entries look into the block's units from here on: they never move again.
  block->units.assign(units);
  block->entries.reserve(placed.size());
  const TextView all(block->units);
  for (const TPlacedEntry& k : placed)
    block->entries.push_back({all.substr(k.at, k.length), all.substr(k.at + k.length, k.length), k.hash});
  block->n = block->entries.front().name;
  block->bitnessPoint = !spelling.Has(u'(');
  return block;
}

// A block reads only the name, the context's publishers and flags, and the tables.
const std::shared_ptr<const TNameBlock>& NameBlockOf(const Text& name, const TBCPNameContext& context) {
  TNameBlocksMemo& memo = NameBlocksMemo();
  if (memo.tables != BCP_TablesGeneration() || memo.byKey.size() >= kMaxNameBlocks) {
    memo.byKey.clear();
    memo.tables = BCP_TablesGeneration();
  }
  const TBlockKeyView view{name, context.PublisherEx, context.SecondPublisher, context.MS, context.Portable};
  if (auto found = memo.byKey.find(view); found != memo.byKey.end()) return found->second;
  return memo.byKey.emplace(KeyOf(view), MakeNameBlock(name, context)).first->second;
}

}  // namespace

bool BCP_ReferenceNamesDependOnItem(TextView a) {
  const TBitnessMarks marks = BitnessMarks(a);
  return marks.paren || marks.bits32 || marks.bits64;
}

// Each name's block is merged in order: an entry equal to one kept before it
// ignoring case is dropped.
TBCPReferenceNames::TBCPReferenceNames(TextList names, const TBCPNameContext& context,
                                       const TBCPReferenceNames* previous, TextList previousNames) {
  Assign(names, context, previous, previousNames);
}

void TBCPReferenceNames::Assign(TextList names, const TBCPNameContext& context, const TBCPReferenceNames* previous,
                                TextList previousNames) {
  BCP_EnsureData();
  // Few names end in "x": the seen forms are gathered when the first one does.
  std::optional<std::set<Text>> seen;
  FBlocks.assign(names.size(), nullptr);
  FEntries.clear();
  FBitness.clear();
  size_t entries = 0;
  for (size_t k = 0; k < names.size(); ++k) {
    const Text& name = names[k];
    if (Length(name) < 3) continue;
    if (FastEndsText(u"X", name)) {
      if (!seen) seen = SeenNames(names);
      if (seen->count(FastLowerCase(name) + u"1") > 0) continue;
    }
    const bool same = previous != nullptr && k < previousNames.size() && k < previous->FBlocks.size() &&
                      previous->FBlocks[k] != nullptr && SameCodeUnits(previousNames[k], name);
    FBlocks[k] = same ? previous->FBlocks[k] : NameBlockOf(name, context);
    entries += FBlocks[k]->entries.size();
  }
  FEntries.reserve(entries);
  TFoldedEntrySet kept(entries);
  for (const std::shared_ptr<const TNameBlock>& block : FBlocks) {
    if (block == nullptr || block->entries.empty()) continue;
    for (const TEntry& e : block->entries)
      if (kept.Insert(e)) FEntries.push_back(&e);
    if (block->bitnessPoint) FBitness.push_back({FEntries.size(), block->n});
  }
  if (previous != nullptr) {
    InListOrderAfter(FEntries, previous->FSortedEntries, FSortedEntries);
  } else {
    FSortedEntries.assign(FEntries.begin(), FEntries.end());
    std::sort(FSortedEntries.begin(), FSortedEntries.end(), ListOrderBefore);
  }
  FSorted.clear();
  FSorted.reserve(FSortedEntries.size());
  for (const TEntry* e : FSortedEntries) FSorted.push_back(e->name);
}

Text TBCPReferenceNames::JoinedLower() const {
  Text joined;
  JoinedFolded(FSortedEntries, joined);
  return joined;
}

void TBCPReferenceNames::JoinedLowerInto(Text& out) const { JoinedFolded(FSortedEntries, out); }

// The bitness forms join the names where the names' variants had them, so an
// equal name keeps the spelling that came first.
std::optional<std::vector<Text>> TBCPReferenceNames::ForItem(TextView item, TextView a) const {
  if (FBitness.empty()) return std::nullopt;
  const auto [paren, bits32, bits64] = BitnessMarks(a);
  if (!paren && !bits32 && !bits64) return std::nullopt;
  struct TForm {
    size_t at;
    Text name;
    Text folded;
    size_t hash;
    TEntry entry;  // into name and folded, once every form is in place
  };
  std::vector<TForm> forms;
  auto addIfInItem = [&](const TBitnessPoint& point, std::span<const TextView> tails) {
    for (const TextView tail : tails) {
      Text form(point.name);
      form += tail;
      if (!FastContainsText(form, item)) continue;
      Text folded;
      const size_t hash = FoldedWithHash(form, folded);
      forms.push_back({point.at, std::move(form), std::move(folded), hash, {}});
    }
  };
  for (const TBitnessPoint& point : FBitness) {
    if (paren) addIfInItem(point, kParenForms);
    if (bits32) addIfInItem(point, k32Forms);
    if (bits64) addIfInItem(point, k64Forms);
  }
  if (forms.empty()) return std::nullopt;
  for (TForm& form : forms) form.entry = {form.name, form.folded, form.hash};
  std::vector<const TEntry*> kept;
  kept.reserve(FEntries.size() + forms.size());
  size_t next = 0;
  auto keep = [&](const TEntry& e) {
    if (!HoldsFolded(kept, e)) kept.push_back(&e);
  };
  for (size_t k = 0; k <= FEntries.size(); ++k) {
    for (; next < forms.size() && forms[next].at == k; ++next) keep(forms[next].entry);
    if (k < FEntries.size()) keep(*FEntries[k]);
  }
  return NamesOf(InListOrder(std::move(kept)));
}

std::vector<Text> BCP_ReferenceNames(TextList names, const TBCPNameContext& context) {
  const TBCPReferenceNames r(names, context);
  std::optional<std::vector<Text>> withForms = r.ForItem(context.Item, context.A);
  return withForms ? std::move(*withForms) : std::vector<Text>(r.Names().begin(), r.Names().end());
}

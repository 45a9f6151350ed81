#include "engine/knowledge/items/ItemAppName.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr TextView kPackageKind = u"2";

// Equal code units; string_view's compare walks them one by one.
bool SameUnits(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

bool Remembered(TextView candidate, Text& name, Text& package) {
  const TextView text = TrimmedView(candidate);
  TextView kind;
  if (text.empty() || !GLOB_ItemAppNameCache || !GLOB_ItemAppNameCache->TryGetView(text, kind)) return false;
  name = text;
  if (SameUnits(kind, kPackageKind)) package = text;
  return true;
}

// Walks back over the item's last elements and value name, from the unit
// before its last.
bool RememberedTail(TextView p, Text& name, Text& package) {
  constexpr TUnitSet<2> kColonOrSlash({u':', u'\\'});
  int slashes = 0;
  bool found = false;
  UnitScan::LastWhere(kColonOrSlash, p, p.size() < 2 ? 0 : p.size() - 1, [&](size_t at) {
    found = Remembered(p.substr(at + 1), name, package);
    return found || (p[at] == u'\\' && ++slashes == 2);
  });
  return found;
}

// An uninstaller's or setup's file name, or a bare extension, names no program.
bool UnusableFileName(TextView key) {
  const size_t dot = key.rfind(u'.');
  if (dot == TextView::npos || dot + 1 == key.size() || key.find(u'\\', dot) != TextView::npos) return false;
  const TextView base = LetterSpan(TrimmedView(key.substr(0, dot)));
  return base.empty() || (GLOB_UninstallerFileWordsTree && GLOB_UninstallerFileWordsTree->Exists(base));
}

// The name without blanks and backslashes at its ends.
TextView NameCore(TextView name) {
  const size_t first = name.find_first_not_of(u" \\");
  if (first == TextView::npos) return TextView();
  return name.substr(first, name.find_last_not_of(u" \\") - first + 1);
}

// What an item's text alone yields, kept for texts asked about again: a scan
// meets a program's files one after the other and they reduce alike. The name
// cache is read afresh on every ask, and a name the analysis found is added to
// it again. The installed reducer's generation marks the start-up sets built
// (again). Without initialisers: the memo's megabytes of slots are left
// untouched until a slot is first taken, when it is value-initialised to all
// zeros. User-interface thread only.
struct TItemNameForms {
  enum class TKind : uint8_t { None, Package, Short, Path };
  // Where the item, then the path when it is not the item, the name and the
  // package lie in the memo's store, and the units kept there for them (0
  // before the first fill); the ends count from `at`.
  uint32_t at, room;
  uint32_t itemEnd, pathEnd, nameEnd, end;
  uint64_t reducer;
  TKind kind;
  bool pIsItem;        // the path is the item itself (the usual case) and is not kept twice
  bool analysed;       // noName, the name and the package hold
  bool noName;
  uint64_t learnedAt;  // the name cache's HeldPairsGeneration just after the name went in; 0 before
  uint64_t tailUnknownAt;  // the name cache's Generation when no name was found ending the path; 0 before
  TextView Item() const { return Texts().substr(0, itemEnd); }
  // The path the names are looked for in; the package when kind is Package.
  TextView Path() const { return pIsItem ? Item() : Texts().substr(itemEnd, pathEnd - itemEnd); }
  TextView Name() const { return Texts().substr(pathEnd, nameEnd - pathEnd); }
  TextView Package() const { return Texts().substr(nameEnd, end - nameEnd); }
  // Valid until the memo's next fill.
  TextView Texts() const;
};

// The texts a memo entry keeps.
struct TItemNameTexts {
  TextView item, path, name, package;  // path empty when it is the item
  size_t Size() const { return item.size() + path.size() + name.size() + package.size(); }
};

// A scan meets a program's files far apart: half its items reduce to a text
// met before, most of those after a few thousand others, many after tens of
// thousands. Texts that share a set do not push each other out while the set
// has room: the one used least recently makes way. About 2 MB of slots and
// their texts, filled on first use and freed when the scan ends (what the texts
// yield does not change, so a later ask only derives it again).
constexpr size_t kItemNameWays = 4;
constexpr size_t kItemNameSets = 8192;

// User-interface thread only, like the forms it holds.
struct TItemNameMemo {
  struct TSet {
    std::array<uint32_t, kItemNameWays> tags{};  // the hash's upper half, read before the text
    std::array<uint64_t, kItemNameWays> used{};  // the clock at the last use; 0 while free
  };
  std::array<TSet, kItemNameSets> sets;
  std::array<TItemNameForms, kItemNameSets * kItemNameWays> forms;  // read only where `used` is not 0
  uint64_t clock = 0;
  // The texts of every entry, one after another, so that an entry filled for
  // the first time takes no block of its own. An entry refilled with longer
  // texts moves to the end, leaving its room behind; the store is packed
  // again once most of what it holds is left behind.
  TChunkedTextStore store;
  size_t leftBehind = 0;
};
std::unique_ptr<TItemNameMemo> gItemNameMemo;

TextView TItemNameForms::Texts() const { return gItemNameMemo->store.View(at, end); }

// Too little to be worth packing the store for.
constexpr size_t kStoreSlack = 1 << 14;

void PackItemNameStore(TItemNameMemo& memo) {
  TChunkedTextStore packed;
  for (size_t k = 0; k < memo.forms.size(); ++k) {
    TItemNameForms& forms = memo.forms[k];
    if (memo.sets[k / kItemNameWays].used[k % kItemNameWays] == 0 || forms.room == 0) continue;
    const char16_t* from = memo.store.At(forms.at);
    std::copy(from, from + forms.room, packed.Reserve(forms.room, forms.at));
  }
  std::swap(memo.store, packed);
  memo.leftBehind = 0;
}

// Writes the texts into the entry's room, or at the store's end when they do
// not fit it.
void KeepItemNameTexts(TItemNameMemo& memo, TItemNameForms& forms, const TItemNameTexts& texts) {
  const size_t size = texts.Size();
  char16_t* to;
  if (size > forms.room) {
    memo.leftBehind += forms.room;
    forms.room = 0;
    if (memo.leftBehind > kStoreSlack && memo.leftBehind > memo.store.Used() / 2) PackItemNameStore(memo);
    to = memo.store.Reserve(size, forms.at);
    forms.room = static_cast<uint32_t>(size);
  } else {
    to = memo.store.At(forms.at);
  }
  uint32_t end = 0;
  const auto put = [&](TextView text) {
    std::copy(text.begin(), text.end(), to + end);
    end += static_cast<uint32_t>(text.size());
    return end;
  };
  forms.itemEnd = put(texts.item);
  forms.pathEnd = put(texts.path);
  forms.nameEnd = put(texts.name);
  forms.end = put(texts.package);
}

// The item's code units eight bytes a step; only the memo reads it.
uint64_t ItemNameHash(TextView item) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(item.data());
  size_t n = item.size() * sizeof(char16_t);
  uint64_t h = n * 0x9E3779B97F4A7C15u;
  for (; n >= 8; n -= 8, bytes += 8) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    h = (std::rotl(h, 5) ^ word) * 0x9E3779B97F4A7C15u;
  }
  if (n > 0) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, n);
    h = (std::rotl(h, 5) ^ word) * 0x9E3779B97F4A7C15u;
  }
  return h ^ (h >> 29);
}

struct TItemNameSlot {
  size_t set;
  uint32_t tag;
};

TItemNameSlot ItemNameSlot(TextView item) {
  const uint64_t h = ItemNameHash(item);
  return {static_cast<size_t>(h) % kItemNameSets, static_cast<uint32_t>(h >> 32)};
}

// The way of the slot's set that holds `item`, whatever the reducer it was
// derived under; kItemNameWays when none does.
size_t HeldWay(const TItemNameMemo& memo, TItemNameSlot slot, TextView item) {
  const TItemNameMemo::TSet& set = memo.sets[slot.set];
  size_t way = 0;
  for (; way < kItemNameWays; ++way) {
    if (set.used[way] != 0 && set.tags[way] == slot.tag &&
        SameUnits(memo.forms[slot.set * kItemNameWays + way].Item(), item))
      break;
  }
  return way;
}

TItemNameForms* HeldItemNameForms(TextView item, TItemNameSlot slot) {
  if (!gItemNameMemo) return nullptr;
  TItemNameMemo& memo = *gItemNameMemo;
  const size_t way = HeldWay(memo, slot, item);
  if (way == kItemNameWays) return nullptr;
  TItemNameForms& forms = memo.forms[slot.set * kItemNameWays + way];
  if (forms.kind == TItemNameForms::TKind::None || forms.reducer != engine::ItemReducerGeneration()) return nullptr;
  memo.sets[slot.set].used[way] = ++memo.clock;
  return &forms;
}

// Reached only after the analysis, which may pump messages and so ask again:
// an entry made meanwhile for the same item is the one rewritten.
TItemNameForms& ItemNameFormsToFill(const TItemNameTexts& texts, TItemNameSlot slot) {
  const TextView item = texts.item;
  // Default-initialised: the sets start from their initialisers, the slots
  // stay untouched until taken.
  if (!gItemNameMemo) gItemNameMemo = std::make_unique_for_overwrite<TItemNameMemo>();
  TItemNameMemo& memo = *gItemNameMemo;
  TItemNameMemo::TSet& set = memo.sets[slot.set];
  size_t way = HeldWay(memo, slot, item);
  if (way == kItemNameWays) {
    way = 0;
    for (size_t w = 1; w < kItemNameWays; ++w)
      if (set.used[w] < set.used[way]) way = w;
  }
  TItemNameForms& forms = memo.forms[slot.set * kItemNameWays + way];
  if (set.used[way] == 0) forms = TItemNameForms{};
  set.tags[way] = slot.tag;
  set.used[way] = ++memo.clock;
  KeepItemNameTexts(memo, forms, texts);
  forms.reducer = engine::ItemReducerGeneration();
  forms.analysed = false;
  forms.learnedAt = 0;
  forms.tailUnknownAt = 0;
  return forms;
}

// The path an item's names are looked for in, or the package it names.
// `noPackage` tells whether the Store package test of a key's derivation is
// known to find nothing in `p`: it was made on it, or `p` is no path.
TItemNameForms::TKind PathOfItem(TextView trimmed, Text& p, bool& noPackage) {
  const bool trimmedIsPath = IsFileOrRegistryPath(trimmed);
  Text found;
  if (!trimmedIsPath) found = ExtractPathFromText(trimmed, true);
  p.assign(NormalizeItemPathView(found.empty() ? trimmed : TextView(found)));
  // Most items are already in the canonical form: the answer on them holds.
  const bool isPath = found.empty() && SameUnits(p, trimmed) ? trimmedIsPath : IsFileOrRegistryPath(p);
  if (isPath) {
    if (Text pk = ExtractAppxNameFromItem(p, true); !pk.empty()) {
      p = std::move(pk);
      return TItemNameForms::TKind::Package;
    }
  }
  noPackage = true;
  if (PosByUnit(u"hkey_current_user\\", p) > 0) {
    p = ReplaceTextIgnoreCase(p, u"hkey_current_user\\", u"hkey_local_machine\\");
    noPackage = false;
  }
  return Length(p) < 3 ? TItemNameForms::TKind::Short : TItemNameForms::TKind::Path;
}

// The texts an item's names are derived in, their room kept from item to item.
// One per thread.
struct TNameRooms {
  Text path;
  Text appPart;
};
thread_local TRoomHome<TNameRooms> t_nameRooms;

// The name the path speaks of when no remembered name ends it. True when none.
// `noPackage` as PathOfItem tells it for `path`. The path's reduction is
// copied to `appPart`: the key's own reductions may drop the view of it.
bool AnalysePath(TextView path, bool noPackage, Text& appPart, Text& name, Text& package) {
  appPart.assign(ReduceItemToAppPartViewKeepingWindow(path));
  const TextView p = appPart;
  // Most paths are their own reduction, already tested for a package.
  const bool tested = noPackage && SameUnits(p, path);
  if (tested ? GetAppKeyFromPathOfNoPackage(p, name, package) : GetAppKeyFromPath(p, name, package)) name.clear();
  if (UnusableFileName(name)) name.clear();
  KeepPart(name, NameCore(name));
  KeepPart(package, AlphaNumSpan(package));
  if (name.empty()) {
    package.clear();
    return true;
  }
  // The window was kept alive as the item was asked about.
  if (package.empty() && IsLikelyPackageNameCore(name, false)) package = name;
  return false;
}

void Learn(TextView name, TextView package) {
  if (!name.empty() && GLOB_ItemAppNameCache) GLOB_ItemAppNameCache->AddValue(name, package.empty() ? u"1" : kPackageKind);
}

// Learn for an analysed entry: a cache that has only gained keys since the
// entry's name went in still holds it, and adding it again would change nothing.
void LearnAnalysed(TItemNameForms& forms) {
  if (!GLOB_ItemAppNameCache || forms.learnedAt == GLOB_ItemAppNameCache->HeldPairsGeneration()) return;
  Learn(forms.Name(), forms.Package());
  forms.learnedAt = GLOB_ItemAppNameCache->HeldPairsGeneration();
}

// RememberedTail for a held path: a cache unchanged since no name was found
// ending it finds none again.
bool RememberedTailOfHeld(TItemNameForms& forms, Text& name, Text& package) {
  if (!GLOB_ItemAppNameCache) return false;
  const uint64_t now = GLOB_ItemAppNameCache->Generation();
  if (forms.tailUnknownAt == now) return false;
  if (RememberedTail(forms.Path(), name, package)) return true;
  forms.tailUnknownAt = now;
  return false;
}

}  // namespace

bool ExtractAppNameAndPackageFromItem(TextView item, Text& name, Text& package) {
  ProcessMessagesThrottled(u"ExtractAppNameAndPackageFromItem");
  name.clear();
  package.clear();
  const TextView trimmed = TrimmedView(item);
  if (Length(trimmed) < 3) return true;

  const TItemNameSlot slot = ItemNameSlot(item);
  if (TItemNameForms* held = HeldItemNameForms(item, slot)) {
    if (held->kind == TItemNameForms::TKind::Package) {
      name = package = held->Path();
      return false;
    }
    if (held->kind == TItemNameForms::TKind::Short || RememberedTailOfHeld(*held, name, package)) return false;
    if (held->analysed) {
      name.assign(held->Name());
      package.assign(held->Package());
      LearnAnalysed(*held);
      return held->noName;
    }
  }

  const uint64_t reducer = engine::ItemReducerGeneration();
  TLentRoom<TNameRooms> rooms(t_nameRooms);
  Text& p = rooms->path;
  bool noPackage = false;
  const TItemNameForms::TKind kind = PathOfItem(trimmed, p, noPackage);
  const bool path = kind == TItemNameForms::TKind::Path;
  const bool analysed = path && !RememberedTail(p, name, package);
  const bool noName = analysed && AnalysePath(p, noPackage, rooms->appPart, name, package);
  if (kind == TItemNameForms::TKind::Package) name = package = p;
  TItemNameForms* filled = nullptr;
  if (engine::ItemReducerGeneration() == reducer) {
    const bool pIsItem = SameUnits(p, item);
    // An entry not analysed keeps no name.
    const TItemNameTexts texts{item, pIsItem ? TextView() : TextView(p), analysed ? TextView(name) : TextView(),
                               analysed ? TextView(package) : TextView()};
    TItemNameForms& forms = ItemNameFormsToFill(texts, slot);
    forms.kind = kind;
    forms.pIsItem = pIsItem;
    forms.analysed = analysed;
    if (analysed) {
      forms.noName = noName;
      filled = &forms;
    }
  }
  if (filled != nullptr)
    LearnAnalysed(*filled);
  else if (analysed)
    Learn(name, package);
  return noName;
}

bool ExtractAppNameFromItem(TextView item, Text& name) {
  Text package;
  return ExtractAppNameAndPackageFromItem(item, name, package);
}

void RegisterItemAppNameMemo() {
  engine::RegisterContainer({u"ItemAppNameMemo", engine::ContainerLifetime::EmptiedByClearAll, std::monostate{},
                             [] { gItemNameMemo.reset(); }, [] { return gItemNameMemo == nullptr; }});
}

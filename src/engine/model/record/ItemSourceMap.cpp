#include "engine/model/record/ItemSourceMap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/SameBeginning.h"

namespace {

// A text is rebuilt from at most so many: reading one stays short.
constexpr uint16_t kMostDepth = 16;

// A program records a few dozen items and steps: its records start with room
// for so many, under a kibibyte each, rather than growing from one.
constexpr size_t kFirstRecords = 32;

// Taking a block of a kibibyte or more makes the heap sweep the small blocks
// freed since its last sweep. Once doubling would take such a block anyway, the
// units grow threefold: fewer large blocks. ShrinkToFit gives the room back.
constexpr size_t kLargeBlockUnits = 1024 / sizeof(char16_t);
// The first room is half such a block: a few steps' or items' units.
constexpr size_t kFirstUnits = kLargeBlockUnits / 2;
// A ring's first block has this many units for each text it keeps: most paths
// and steps are shorter.
constexpr size_t kFirstRecentRoom = 96;
// Blocks are whole steps of this many units.
constexpr size_t kRecentRoomStep = 16;
size_t RoundUpToRecentStep(size_t units) { return (units + kRecentRoomStep - 1) / kRecentRoomStep * kRecentRoomStep; }
void AppendUnits(std::u16string& units, TextView text) {
  const size_t needed = units.size() + text.size();
  if (needed > units.capacity())
    units.reserve(units.capacity() < kFirstUnits          ? std::max(needed, kFirstUnits)
                  : units.capacity() * 2 >= kLargeBlockUnits ? std::max(needed, units.capacity() * 3)
                                                             : std::max(needed, units.capacity() * 2));
  units.append(text);
}

}  // namespace

template <typename TRecord>
TItemSourceMap::TBase TItemSourceMap::PickBase(const TRecentTexts& recent, const std::vector<TRecord>& records,
                                               TextView text, size_t enough) {
  TBase base;
  for (size_t i = 0; i < recent.Count(); ++i) {
    const TextView held = recent.TextAt(i);
    const uint32_t number = recent.Number(i);
    // Most steps repeat one just recorded whole: equal texts are told apart at memory speed.
    if (held.size() == text.size() && std::memcmp(held.data(), text.data(), text.size() * sizeof(char16_t)) == 0)
      return {number, text.size(), true, true};
    // A text at the depth limit takes no more texts on it: nothing to measure.
    if (records[number].depth >= kMostDepth) continue;
    // A text that shares more than the base shares the unit after the base's
    // shared ones too: most texts are told apart by that one unit.
    if (held.size() <= base.shared || text.size() <= base.shared || held[base.shared] != text[base.shared]) continue;
    const size_t same = SameBeginningLength(held, text);
    if (same > base.shared) base = {number, same, true, false};
    if (base.shared >= enough) break;
  }
  return base;
}

void TItemSourceMap::TRecentTexts::Grow(size_t room) {
  // Heads and units are written before they are read: the block is left unset.
  std::unique_ptr<std::byte[]> block(new std::byte[FMost * sizeof(THead) + room * sizeof(char16_t)]);
  auto* const heads = reinterpret_cast<THead*>(block.get());
  auto* const units = reinterpret_cast<char16_t*>(block.get() + FMost * sizeof(THead));
  uint32_t end = 0;
  for (size_t i = FCount; i-- > 0;) {
    const THead& old = Heads()[Slot(i)];
    std::copy_n(Units() + old.offset, old.length, units + end);
    heads[FCount - 1 - i] = {old.number, end, old.length};
    end += old.length;
  }
  FBlock = std::move(block);
  FNext = static_cast<uint16_t>(FCount & (FMost - 1u));
  FEnd = end;
  FRoom = static_cast<uint32_t>(room);
}

// A text never takes the room of one kept: the ring grows first. Kept texts
// lie in the order they were kept from the oldest on, around the block, so
// only the oldest can stand where the next text goes.
void TItemSourceMap::TRecentTexts::Remember(uint32_t number, TextView text) {
  const auto length = static_cast<uint32_t>(text.size());
  if (FCount == FMost) --FCount;
  // From the start again when the text would run past the end.
  uint32_t start = FEnd + length <= FRoom ? FEnd : 0;
  const bool fits = FBlock != nullptr && length <= FRoom &&
                    (FCount == 0 || (start == FEnd ? Oldest().offset < FEnd || Oldest().offset >= FEnd + length
                                                   : Oldest().offset < FEnd && Oldest().offset >= length));
  if (!fits) [[unlikely]] {
    // It grows by a half at least, so a few times at most: every program's
    // rings stand at once, and room far past what their texts take would touch
    // pages that are never written.
    size_t live = length;
    for (size_t i = 0; i < FCount; ++i) live += Heads()[Slot(i)].length;
    const size_t least = FBlock == nullptr ? size_t{FMost} * kFirstRecentRoom : FRoom + size_t{FRoom} / 2;
    Grow(RoundUpToRecentStep(std::max(live + live / 2, least)));
    start = FEnd;
  }
  std::copy(text.begin(), text.end(), Units() + start);
  Heads()[FNext] = {number, start, length};
  FNext = static_cast<uint16_t>((FNext + 1u) & (FMost - 1u));
  FEnd = start + length;
  ++FCount;
}

void TItemSourceMap::TRecentTexts::Release() {
  FBlock.reset();
  FCount = 0;
  FNext = 0;
  FEnd = 0;
  FRoom = 0;
}

uint32_t TItemSourceMap::SourceNumber(TextView source, TextView item, uint32_t number) {
  const TBase base = PickBase(FRecent, FSources, source, source.size() + 1);
  if (base.same) return base.number;
  const auto own = static_cast<uint32_t>(FSources.size());
  const uint16_t back = base.found ? static_cast<uint16_t>(own - base.number) : 0;
  const uint16_t depth = base.found ? static_cast<uint16_t>(FSources[base.number].depth + 1) : 1;
  size_t shared = base.shared;
  size_t end = source.size();
  uint32_t tail = kNoItem;
  // Ending in the item's text, the step holds only what comes before it, unless
  // the text it is held on covers more than that saves.
  if (item.size() <= source.size() && IsFoldedImage(source.substr(source.size() - item.size()), item)) {
    const size_t before = source.size() - item.size();
    if (before - std::min(shared, before) < source.size() - shared) {
      shared = std::min(shared, before);
      end = before;
      tail = number;
    }
  }
  if (FSources.empty()) FSources.reserve(kFirstRecords);
  FSources.push_back({static_cast<uint32_t>(shared), static_cast<uint32_t>(FUnits.size()),
                      static_cast<uint32_t>(end - shared), back, depth, tail});
  AppendUnits(FUnits, source.substr(shared, end - shared));
  FRecent.Remember(own, source);
  return own;
}

Text TItemSourceMap::SourceText(uint32_t number) const {
  const TSource& s = FSources[number];
  Text text = s.back == 0 ? Text() : SourceText(number - s.back);
  text.resize(s.shared);
  text.append(FUnits, s.offset, s.length);
  if (s.item != kNoItem) text += ItemText(s.item);
  return text;
}

Text TItemSourceMap::ItemText(uint32_t number) const {
  Text text;
  ReadItem(number, text);
  return text;
}

void TItemSourceMap::ReadItem(uint32_t number, Text& text) const {
  // Each item of the chain holds the units from its `shared` on: the walk
  // writes only those not written yet, from the end.
  size_t end = FItems[number].size;
  text.resize(end);
  while (end != 0) {
    const TItem& item = FItems[number];
    if (item.shared < end) {
      std::copy_n(FItemUnits.data() + item.offset, end - item.shared, text.data() + item.shared);
      end = item.shared;
    }
    number = static_cast<uint32_t>(number - item.back);
  }
}

bool TItemSourceMap::ItemIs(uint32_t number, TextView query) const {
  if (FItems[number].size != query.size()) return false;
  // Each item of the chain holds the units from its `shared` on; the walk
  // reads only those not already compared, from the end.
  size_t end = query.size();
  for (;;) {
    const TItem& item = FItems[number];
    if (item.shared < end) {
      const TextView own(FItemUnits.data() + item.offset, end - item.shared);
      if (!IsFoldedImage(own, query.substr(item.shared, end - item.shared))) return false;
      end = item.shared;
    }
    if (end == 0) return true;
    number = static_cast<uint32_t>(number - item.back);
  }
}

uint32_t TItemSourceMap::HashOf(TextView query) { return static_cast<uint32_t>(FoldedTextHash()(FoldedQuery{query})); }

int64_t TItemSourceMap::LocateAny(TextView query, uint32_t hash) const {
  if (!MayHold(query)) return -1;
  const size_t mask = FSlots.size() - 1;
  for (size_t at = hash & mask; FSlots[at].item != 0; at = (at + 1) & mask)
    if (FSlots[at].hash == hash && ItemIs(FSlots[at].item - 1, query)) return FSlots[at].item - 1;
  return -1;
}

void TItemSourceMap::Rehash(size_t size) {
  std::vector<TSlot> slots(size, TSlot{0, 0});
  const size_t mask = size - 1;
  for (const TSlot& old : FSlots) {
    if (old.item == 0) continue;
    size_t at = old.hash & mask;
    while (slots[at].item != 0) at = (at + 1) & mask;
    slots[at] = old;
  }
  FSlots.swap(slots);
}

uint32_t TItemSourceMap::NewItem(TextView folded, uint32_t hash, uint32_t source) {
  // Its whole folder shared is as good as the look back gets, all but always.
  const size_t folder = folded.substr(0, folded.size() - 1).rfind(u'\\');
  const TBase base = PickBase(FRecentItems, FItems, folded, folder == TextView::npos ? folded.size() + 1 : folder + 1);
  const auto number = static_cast<uint32_t>(FItems.size());
  // The look back reaches kRecentItemCount items, well within the count's range.
  const auto back = static_cast<int16_t>(base.found ? number - base.number : 0);
  const uint16_t depth = base.found ? static_cast<uint16_t>(FItems[base.number].depth + 1) : 1;
  if (FItems.empty()) FItems.reserve(kFirstRecords);
  FItems.push_back({static_cast<uint32_t>(folded.size()), static_cast<uint32_t>(base.shared),
                    static_cast<uint32_t>(FItemUnits.size()), back, depth, source});
  AppendUnits(FItemUnits, folded.substr(base.shared));
  FRecentItems.Remember(number, folded);
  if (FItems.size() * 2 > FSlots.size()) Rehash(std::max<size_t>(2 * kFirstRecords, FSlots.size() * 2));
  const size_t mask = FSlots.size() - 1;
  size_t at = hash & mask;
  while (FSlots[at].item != 0) at = (at + 1) & mask;
  FSlots[at] = {hash, number + 1};
  FLengths.set(LengthMark(folded.size()));
  return number;
}

int64_t TItemSourceMap::AddValue(TextView item, TextView source) {
  if (item.empty()) return -1;
  uint32_t hash = 0;
  const TextView folded = FoldedWhileHashed(item, hash);
  const int64_t at = LocateAny(item, hash);
  // A new item takes the next number.
  const auto number = static_cast<uint32_t>(at >= 0 ? at : static_cast<int64_t>(FItems.size()));
  const uint32_t step = SourceNumber(source, item, number);
  if (at < 0) return NewItem(folded, hash, step);
  uint32_t& held = FItems[number].source;
  if (held == kNoStep) --FStepless;
  held = step;
  return at;
}

uint32_t TItemSourceMap::Hold(TextView item) {
  uint32_t hash = 0;
  const TextView folded = FoldedWhileHashed(item, hash);
  if (const int64_t at = LocateAny(item, hash); at >= 0) return static_cast<uint32_t>(at);
  ++FStepless;
  return NewItem(folded, hash, kNoStep);
}

TextView TItemSourceMap::FoldedWhileHashed(TextView item, uint32_t& hash) {
  // Scratch room kept between calls: a program records thousands of items.
  static thread_local Text folded;
  folded.resize(item.size());
  hash = folded_text_detail::HashQueryKeepingImage(item, folded.data());
  return folded;
}

bool TItemSourceMap::TryGetValue(TextView item, Text& source) const {
  const int64_t at = Locate(item);
  if (at < 0) return false;
  source = SourceText(FItems[static_cast<size_t>(at)].source);
  return true;
}

void TItemSourceMap::Clear() {
  FItems.clear();
  FStepless = 0;
  FItemUnits.clear();
  FSlots.clear();
  FLengths.reset();
  FRecentItems.Release();
  FSources.clear();
  FUnits.clear();
  FRecent.Release();
}

// The table packs to at most three quarters full: the map is read far more than it grows from now on.
void TItemSourceMap::ShrinkToFit() {
  FrontCodeItems();
  size_t size = 8;
  while (size * 3 < FItems.size() * 4) size *= 2;
  if (!FSlots.empty() && size < FSlots.size()) Rehash(size);
  FItems.shrink_to_fit();
  FItemUnits.shrink_to_fit();
  FRecentItems.Release();
  FSources.shrink_to_fit();
  FUnits.shrink_to_fit();
  FRecent.Release();
}

// While recording, an item is held on one of the few just before it; sorted,
// each item follows the one it shares the most with. Chains stay within
// kMostDepth texts, and an item is held on one at most INT16_MAX numbers away.
void TItemSourceMap::FrontCodeItems() {
  const size_t count = FItems.size();
  if (count < 2) return;
  // Every item whole, one after another: each is put together from its chain.
  // The sort reads each text's place and length side by side, not from two tables.
  std::vector<TextView> texts(count);
  size_t wholeUnits = 0;
  for (const TItem& item : FItems) wholeUnits += item.size;
  const std::unique_ptr<char16_t[]> wholeBuffer(new char16_t[wholeUnits]);  // every unit written below
  char16_t* out = wholeBuffer.get();
  for (uint32_t number = 0; number < count; out += FItems[number].size, ++number) {
    const TItem& own = FItems[number];
    texts[number] = TextView(out, own.size);
    if (own.back > 0) {  // on an item put together already
      std::copy_n(texts[number - static_cast<uint32_t>(own.back)].data(), own.shared, out);
      std::copy_n(FItemUnits.data() + own.offset, own.size - own.shared, out + own.shared);
      continue;
    }
    size_t end = own.size;
    for (uint32_t link = number; end != 0; link = static_cast<uint32_t>(link - FItems[link].back)) {
      const TItem& item = FItems[link];
      if (item.shared >= end) continue;
      std::copy_n(FItemUnits.data() + item.offset, end - item.shared, out + item.shared);
      end = item.shared;
    }
  }
  // Each item's number, then what it shares with the one before it in sorted order.
  struct TPlace {
    uint32_t number;
    uint32_t shared;
  };
  std::vector<TPlace> order(count);
  for (uint32_t number = 0; number < count; ++number) order[number] = TPlace{number, 0};
  std::sort(order.begin(), order.end(), [&texts](const TPlace& a, const TPlace& b) {
    const TextView x = texts[a.number];
    const TextView y = texts[b.number];
    const size_t same = SameBeginningLength(x, y);
    return same == x.size() ? same < y.size() : same < y.size() && x[same] < y[same];
  });
  size_t units = 0;
  uint16_t depth = 0;  // of the chain that ends at the item before in sorted order
  for (size_t k = 0; k < count; ++k) {
    TPlace& place = order[k];
    if (k != 0 && depth < kMostDepth) {
      const int64_t back = static_cast<int64_t>(place.number) - order[k - 1].number;
      if (back >= INT16_MIN && back <= INT16_MAX)
        place.shared = static_cast<uint32_t>(SameBeginningLength(texts[order[k - 1].number], texts[place.number]));
    }
    depth = place.shared == 0 ? 1 : static_cast<uint16_t>(depth + 1);
    units += FItems[place.number].size - place.shared;
  }
  if (units >= FItemUnits.size()) return;
  Text packed;
  packed.reserve(units);
  depth = 0;
  for (size_t k = 0; k < count; ++k) {
    const TPlace& place = order[k];
    TItem& item = FItems[place.number];
    depth = place.shared == 0 ? 1 : static_cast<uint16_t>(depth + 1);
    item.shared = place.shared;
    item.back = static_cast<int16_t>(place.shared == 0 ? 0 : static_cast<int64_t>(place.number) - order[k - 1].number);
    item.depth = depth;
    item.offset = static_cast<uint32_t>(packed.size());
    packed.append(texts[place.number].substr(place.shared));
  }
  FItemUnits.swap(packed);
}

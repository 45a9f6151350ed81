#include "engine/model/record/ItemSourceMap.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/SameBeginning.h"

namespace {

// A text is rebuilt from at most so many: reading one stays short.
constexpr uint16_t kMostDepth = 16;

}  // namespace

template <typename TRecord>
TItemSourceMap::TBase TItemSourceMap::PickBase(const std::vector<TRecent>& recent, size_t next,
                                               const std::vector<TRecord>& records, TextView text,
                                               size_t enough) {
  TBase base;
  const size_t count = recent.size();
  for (size_t i = 0; i < count; ++i) {
    const TRecent& r = recent[(next + count - 1 - i) % count];
    const size_t same = SameBeginningLength(r.text, text);
    if (same == text.size() && same == r.text.size()) return {r.number, same, true, true};
    if (records[r.number].depth >= kMostDepth) continue;
    if (same > base.shared) base = {r.number, same, true, false};
    if (base.shared >= enough) break;
  }
  return base;
}

void TItemSourceMap::Remember(std::vector<TRecent>& recent, size_t& next, size_t most, uint32_t number,
                              TextView text) {
  if (recent.size() < most) {
    recent.push_back({number, Text(text)});
    next = recent.size() % most;
  } else {
    // In the room the oldest held: once the ring is full, remembering allocates nothing.
    recent[next].number = number;
    recent[next].text.assign(text);
    next = (next + 1) % most;
  }
}

uint32_t TItemSourceMap::SourceNumber(TextView source) {
  const TBase base = PickBase(FRecent, FRecentNext, FSources, source, source.size() + 1);
  if (base.same) return base.number;
  const auto number = static_cast<uint32_t>(FSources.size());
  const uint16_t back = base.found ? static_cast<uint16_t>(number - base.number) : 0;
  const uint16_t depth = base.found ? static_cast<uint16_t>(FSources[base.number].depth + 1) : 1;
  FSources.push_back({static_cast<uint32_t>(base.shared), static_cast<uint32_t>(FUnits.size()),
                      static_cast<uint32_t>(source.size() - base.shared), back, depth});
  FUnits.append(source.substr(base.shared));
  Remember(FRecent, FRecentNext, kRecentCount, number, source);
  return number;
}

Text TItemSourceMap::SourceText(uint32_t number) const {
  const TSource& s = FSources[number];
  Text text = s.back == 0 ? Text() : SourceText(number - s.back);
  text.resize(s.shared);
  text.append(FUnits, s.offset, s.length);
  return text;
}

Text TItemSourceMap::ItemText(uint32_t number) const {
  const TItem& item = FItems[number];
  Text text = item.back == 0 ? Text() : ItemText(number - item.back);
  text.resize(item.shared);
  text.append(FItemUnits, item.offset, item.size - item.shared);
  return text;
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
    number -= item.back;
  }
}

uint32_t TItemSourceMap::HashOf(TextView query) { return static_cast<uint32_t>(FoldedTextHash()(FoldedQuery{query})); }

int64_t TItemSourceMap::Locate(TextView query, uint32_t hash) const {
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
  const TBase base =
      PickBase(FRecentItems, FRecentItemNext, FItems, folded, folder == TextView::npos ? folded.size() + 1 : folder + 1);
  const auto number = static_cast<uint32_t>(FItems.size());
  const uint16_t back = base.found ? static_cast<uint16_t>(number - base.number) : 0;
  const uint16_t depth = base.found ? static_cast<uint16_t>(FItems[base.number].depth + 1) : 1;
  FItems.push_back({static_cast<uint32_t>(folded.size()), static_cast<uint32_t>(base.shared),
                    static_cast<uint32_t>(FItemUnits.size()), back, depth, source});
  FItemUnits.append(folded.substr(base.shared));
  Remember(FRecentItems, FRecentItemNext, kRecentItemCount, number, folded);
  if (FItems.size() * 2 > FSlots.size()) Rehash(std::max<size_t>(8, FSlots.size() * 2));
  const size_t mask = FSlots.size() - 1;
  size_t at = hash & mask;
  while (FSlots[at].item != 0) at = (at + 1) & mask;
  FSlots[at] = {hash, number + 1};
  FLengths.set(LengthMark(folded.size()));
  return number;
}

void TItemSourceMap::AddValue(TextView item, TextView source) {
  if (item.empty()) return;
  const uint32_t number = SourceNumber(source);
  const uint32_t hash = HashOf(item);
  if (const int64_t at = Locate(item, hash); at >= 0) {
    FItems[static_cast<size_t>(at)].source = number;
    return;
  }
  // Scratch room kept between calls: a program records thousands of items.
  static thread_local Text folded;
  folded.resize(item.size());
  std::transform(item.begin(), item.end(), folded.begin(), [](char16_t c) { return GLOB_LowerCaseTable[c]; });
  NewItem(folded, hash, number);
}

bool TItemSourceMap::TryGetValue(TextView item, Text& source) const {
  const int64_t at = Locate(item);
  if (at < 0) return false;
  source = SourceText(FItems[static_cast<size_t>(at)].source);
  return true;
}

void TItemSourceMap::Clear() {
  FItems.clear();
  FItemUnits.clear();
  FSlots.clear();
  FLengths.reset();
  FRecentItems.clear();
  FRecentItemNext = 0;
  FSources.clear();
  FUnits.clear();
  FRecent.clear();
  FRecentNext = 0;
}

// The table packs to at most three quarters full: the map is read far more than it grows from now on.
void TItemSourceMap::ShrinkToFit() {
  size_t size = 8;
  while (size * 3 < FItems.size() * 4) size *= 2;
  if (!FSlots.empty() && size < FSlots.size()) Rehash(size);
  FItems.shrink_to_fit();
  FItemUnits.shrink_to_fit();
  std::vector<TRecent>().swap(FRecentItems);
  FRecentItemNext = 0;
  FSources.shrink_to_fit();
  FUnits.shrink_to_fit();
  std::vector<TRecent>().swap(FRecent);
  FRecentNext = 0;
}

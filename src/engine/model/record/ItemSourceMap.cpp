#include "engine/model/record/ItemSourceMap.h"

#include <algorithm>
#include <cstring>

namespace {

// A text is rebuilt from at most so many: reading one stays short.
constexpr uint16_t kMostDepth = 16;

// How many units the two texts begin with alike, four units a step: the texts
// run long and share most of their beginning.
size_t SameBeginningLength(TextView a, TextView b) {
  const size_t most = std::min(a.size(), b.size());
  size_t same = 0;
  for (; same + 4 <= most; same += 4) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + same, sizeof x);
    std::memcpy(&y, b.data() + same, sizeof y);
    if (x != y) break;
  }
  while (same < most && a[same] == b[same]) ++same;
  return same;
}

}  // namespace

uint32_t TItemSourceMap::SourceNumber(TextView source) {
  const TRecent* base = nullptr;
  size_t shared = 0;
  const size_t count = FRecent.size();
  for (size_t i = 0; i < count; ++i) {
    const TRecent& recent = FRecent[(FRecentNext + count - 1 - i) % count];
    const size_t same = SameBeginningLength(recent.text, source);
    if (same == source.size() && same == recent.text.size()) return recent.number;
    if (FSources[recent.number].depth >= kMostDepth) continue;
    if (same > shared) {
      shared = same;
      base = &recent;
    }
  }
  const auto number = static_cast<uint32_t>(FSources.size());
  const uint16_t back = base == nullptr ? 0 : static_cast<uint16_t>(number - base->number);
  const uint16_t depth = base == nullptr ? 1 : static_cast<uint16_t>(FSources[base->number].depth + 1);
  FSources.push_back({static_cast<uint32_t>(shared), static_cast<uint32_t>(FUnits.size()),
                      static_cast<uint32_t>(source.size() - shared), back, depth});
  FUnits.append(source.substr(shared));
  if (count < kRecentCount) {
    FRecent.push_back({number, Text(source)});
    FRecentNext = FRecent.size() % kRecentCount;
  } else {
    FRecent[FRecentNext] = {number, Text(source)};
    FRecentNext = (FRecentNext + 1) % kRecentCount;
  }
  return number;
}

Text TItemSourceMap::SourceText(uint32_t number) const {
  const TSource& s = FSources[number];
  Text text = s.back == 0 ? Text() : SourceText(number - s.back);
  text.resize(s.shared);
  text.append(FUnits, s.offset, s.length);
  return text;
}

void TItemSourceMap::AddValue(TextView item, TextView source) {
  if (item.empty()) return;
  const uint32_t number = SourceNumber(source);
  const char16_t code[2] = {static_cast<char16_t>(number & 0xFFFF), static_cast<char16_t>(number >> 16)};
  FItems.AddValue(item, TextView(code, 2));
}

bool TItemSourceMap::TryGetValue(TextView item, Text& source) const {
  Text code;
  if (!FItems.TryGetValue(item, code)) return false;
  source = SourceText(code[0] | (static_cast<uint32_t>(code[1]) << 16));
  return true;
}

void TItemSourceMap::Clear() {
  FItems.Clear();
  FSources.clear();
  FUnits.clear();
  FRecent.clear();
  FRecentNext = 0;
}

void TItemSourceMap::ShrinkToFit() {
  FItems.ShrinkToFit();
  FSources.shrink_to_fit();
  FUnits.shrink_to_fit();
  std::vector<TRecent>().swap(FRecent);
  FRecentNext = 0;
}

#include "engine/model/record/ItemSourceMap.h"

#include <algorithm>

namespace {

// Every so many texts one is held whole, so that reading a text goes back
// over a few texts at most.
constexpr size_t kWholeEvery = 16;

}  // namespace

uint32_t TItemSourceMap::SourceNumber(TextView source) {
  if (FLastKnown && FLast == source) return static_cast<uint32_t>(FSources.size() - 1);
  size_t shared = 0;
  if (FLastKnown && FSources.size() % kWholeEvery != 0) {
    const size_t most = std::min(FLast.size(), source.size());
    while (shared < most && FLast[shared] == source[shared]) ++shared;
  }
  FSources.push_back({static_cast<uint32_t>(shared), static_cast<uint32_t>(FUnits.size()),
                      static_cast<uint32_t>(source.size() - shared)});
  FUnits.append(source.substr(shared));
  FLast.assign(source);
  FLastKnown = true;
  return static_cast<uint32_t>(FSources.size() - 1);
}

Text TItemSourceMap::SourceText(uint32_t number) const {
  const TSource& s = FSources[number];
  Text text = s.shared == 0 ? Text() : SourceText(number - 1);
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
  FLast.clear();
  FLastKnown = false;
}

void TItemSourceMap::ShrinkToFit() {
  FItems.ShrinkToFit();
  FSources.shrink_to_fit();
  FUnits.shrink_to_fit();
  Text().swap(FLast);
  FLastKnown = false;
}

#include "engine/model/record/ItemSourceMap.h"

#include <algorithm>

namespace {

// Steps mostly record in runs: the latest few texts are searched for a repeat;
// an older one is held again, which costs room but never a wrong answer.
constexpr size_t kRecentSources = 8;

}  // namespace

uint32_t TItemSourceMap::SourceNumber(TextView source) {
  const size_t searched = std::min(FSources.size(), kRecentSources);
  for (size_t i = FSources.size(); i > FSources.size() - searched; --i)
    if (FSources[i - 1] == source) return static_cast<uint32_t>(i - 1);
  FSources.emplace_back(source);
  return static_cast<uint32_t>(FSources.size() - 1);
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
  source = FSources[code[0] | (static_cast<size_t>(code[1]) << 16)];
  return true;
}

void TItemSourceMap::Clear() {
  FItems.Clear();
  FSources.clear();
}

void TItemSourceMap::ShrinkToFit() {
  FItems.ShrinkToFit();
  FSources.shrink_to_fit();
}

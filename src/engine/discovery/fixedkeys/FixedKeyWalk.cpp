/*
 * Spells a fixed key for either registry view and measures the time spent on it. A caller asks for
 * view 0 and then view 1, and passes over an empty answer.
 */
#include "engine/discovery/fixedkeys/FixedKeyWalk.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"

namespace {

constexpr TextView kSoftwareElement = u"software\\";

uint64_t Now() { return platform::Current().clock().TickCount64(); }

}  // namespace

std::optional<Text> SoftwareTwinPath(TextView path) {
  const int32_t at = FastPosText(kSoftwareElement, path);
  if (at == 0) return std::nullopt;
  // The position counts from 1, and 0 means no match. For "software\x\" it is 1, so the end is 0 +
  // 9 and the twin is "software\wow6432node\x\".
  const size_t end = static_cast<size_t>(at - 1) + kSoftwareElement.size();
  return Text(path.substr(0, end)) + u"wow6432node\\" + Text(path.substr(end));
}

std::optional<Text> FixedKeyInView(TextView key, int32_t view) {
  Text path(key);
  if (path.empty() || path.back() != u'\\') path += u'\\';
  if (view == 0) return path;
  return SoftwareTwinPath(path);
}

TKeyBudget::TKeyBudget() : FStart(Now()) {}

bool TKeyBudget::Spent() const { return Now() - FStart > kFixedKeyBudgetMs; }

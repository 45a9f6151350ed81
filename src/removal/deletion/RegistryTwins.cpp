/*
 * Derives twin keys by text replacement alone, without looking at the registry, so a returned key
 * need not exist.
 */
#include "removal/deletion/RegistryTwins.h"

#include "foundation/search/FastStringSearchUtils.h"

namespace {

// `text` with its first `marker` (ignoring case) replaced; nothing when it has none.
std::optional<Text> ReplaceFirst(TextView text, TextView marker, TextView replacement) {
  // The position counts from 1 and is 0 or less when the marker is missing, hence the step back by
  // one.
  const int32_t at = FastPosText(marker, text);
  if (at <= 0) return std::nullopt;
  const size_t start = static_cast<size_t>(at - 1);
  return Text(text.substr(0, start)) + Text(replacement) + Text(text.substr(start + marker.size()));
}

}  // namespace

std::vector<Text> RegistryTwinKeys(TextView key) {
  std::vector<Text> twins;
  // The longer marker must be tried first: a WOW6432Node key contains "\software\" too and would
  // otherwise get the node a second time.
  if (auto twin = ReplaceFirst(key, u"\\software\\wow6432node\\", u"\\software\\"))
    twins.push_back(std::move(*twin));
  else if (auto plain = ReplaceFirst(key, u"\\software\\", u"\\software\\wow6432node\\"))
    twins.push_back(std::move(*plain));
  if (FastStartsText(u"hkey_classes_root\\", key)) {
    if (auto twin = ReplaceFirst(key, u"\\wow6432node\\", u"\\"))
      twins.push_back(std::move(*twin));
    else
      twins.push_back(u"hkey_classes_root\\wow6432node\\" + Text(key.substr(18)));
  }
  return twins;
}

/*
 * Keeps each subkey listing as one string in a text cache: the status number, a colon, then the
 * names. A repeated question is answered by unpacking that string. Because the status is packed
 * too, a failed listing is remembered like a good one.
 */
#include "engine/knowledge/facts/SubKeyListing.h"

#include <algorithm>

#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// A key's name holds no backslash, so the names are kept joined by one, after the status.
constexpr char16_t kNameSeparator = u'\\';
constexpr char16_t kStatusEnd = u':';

// The root's number keeps equal paths under different roots apart.
Text CacheKey(platform::RegRoot root, TextView key) {
  return IntToStr(static_cast<int64_t>(root)) + kStatusEnd + FastLowerCase(key);
}

Text Packed(platform::Status status, const std::vector<std::u16string>& names) {
  // With status number 0, the names A and B pack to "0:A\B", and an empty list to "0:".
  Text packed = IntToStr(static_cast<int64_t>(status)) + kStatusEnd;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) packed += kNameSeparator;
    packed += names[i];
  }
  return packed;
}

platform::Status Unpacked(TextView packed, std::vector<std::u16string>& names) {
  // The first colon ends the status, so a colon inside a key name does no harm.
  const size_t end = packed.find(kStatusEnd);
  const auto status = static_cast<platform::Status>(StrToIntDef(packed.substr(0, end), 0));
  names.clear();
  for (size_t at = end + 1; at < packed.size();) {
    // The last name has no separator after it; the minimum turns "not found" into the end of the
    // text.
    const size_t next = std::min(packed.find(kNameSeparator, at), packed.size());
    names.emplace_back(packed.substr(at, next - at));
    at = next + 1;
  }
  return status;
}

}  // namespace

platform::Status EnumSubKeysOncePerScan(platform::RegRoot root, TextView key, std::vector<std::u16string>& names) {
  const Text cacheKey = CacheKey(root, key);
  Text packed;
  if (GLOB_SubKeyListCache->TryGetValue(cacheKey, packed)) return Unpacked(packed, names);
  names.clear();
  const platform::Status status = TRegistryReader().EnumSubKeys(root, key, names);
  GLOB_SubKeyListCache->AddValue(cacheKey, Packed(status, names));
  return status;
}

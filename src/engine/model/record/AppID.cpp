#include "engine/model/record/AppID.h"

#include <random>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "platform/Machine.h"

namespace {

constexpr size_t kAppIDLength = 32;
constexpr uint32_t kRandomLimit = 99998;

// The user-interface thread draws all identities; the generator is not locked.
uint32_t RandomPart() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<uint32_t>(0, kRandomLimit)(generator);
}

bool IsTaken(const Text& id) { return GLOB_AppList != nullptr && GLOB_AppList->count(id) > 0; }

}  // namespace

Text HexAtLeast4(uint32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text hex;
  do {
    hex.insert(hex.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  while (hex.size() < 4) hex.insert(hex.begin(), u'0');
  return hex;
}

Text MakeAppID(TextView a, TextView b, TextView c) {
  // Each round puts the length so far in front until the id is long enough:
  // the lengths are counted first, so that the id is written once.
  size_t lengths[kAppIDLength];
  size_t rounds = 0;
  size_t size = a.size() + b.size() + c.size();
  while (size < kAppIDLength) {
    lengths[rounds++] = size;
    size += IntToStr(static_cast<int64_t>(size)).size();
  }
  Text id;
  id.reserve(size);
  while (rounds > 0) id += IntToStr(static_cast<int64_t>(lengths[--rounds]));
  id.append(a).append(b).append(c);
  id.resize(kAppIDLength);
  return id;
}

Text NewAppID() {
  Text id;
  do {
    const uint32_t a = RandomPart();
    const auto ticks = static_cast<uint32_t>(platform::Current().clock().TickCount64());
    id = MakeAppID(HexAtLeast4(a), HexAtLeast4(ticks), HexAtLeast4(RandomPart()));
  } while (IsTaken(id));
  return id;
}

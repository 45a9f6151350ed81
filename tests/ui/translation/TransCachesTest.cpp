// The translation caches are entered in the engine's register: a scan leaves
// them alone, the language loader empties them.
#include <gtest/gtest.h>

#include "engine/knowledge/RegisterLifetimes.h"
#include "ui/translation/TransCaches.h"

namespace {

TEST(TransCaches, AScanLeavesThemAloneAsRegistered) {
  Init_TranslationCaches();
  for (const char16_t* name : {u"GLOB_TransStringsCache", u"GLOB_TransHashesCache"}) {
    const engine::ContainerInfo* info = engine::FindContainer(name);
    ASSERT_NE(info, nullptr) << testing::PrintToString(Text(name));
    EXPECT_EQ(info->FLifetime, engine::ContainerLifetime::EmptiedByOwnBuilder);
  }
  register_lifetimes::ExpectEveryEntryFollowsItsLifetime([] {});
}

}  // namespace

#include "foundation/containers/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace recycled_blocks;

// Sizes no container asks for, so that the shelf's other blocks do not interfere.
constexpr size_t OddSize = MinKeptBytes + 24;
constexpr size_t OtherOddSize = MinKeptBytes + 40;

TEST(RecycledBlocks, ABlockGivenBackIsTakenAgainForItsSizeOnly) {
  void* block = Take(OddSize);
  const size_t kept = KeptBytes();
  Give(block, OddSize);
  EXPECT_EQ(KeptBytes(), kept + OddSize);
  void* other = Take(OtherOddSize);
  EXPECT_NE(other, block);
  EXPECT_EQ(Take(OddSize), block);
  EXPECT_EQ(KeptBytes(), kept);
  Give(other, OtherOddSize);
  Give(block, OddSize);
}

TEST(RecycledBlocks, SmallAndHugeBlocksAreNotKept) {
  const size_t kept = KeptBytes();
  for (size_t bytes : {size_t{1}, MinKeptBytes - 1, MaxKeptBytes + 1}) {
    Give(Take(bytes), bytes);
    EXPECT_EQ(KeptBytes(), kept) << bytes;
  }
}

TEST(RecycledBlocks, ReleaseKeptFreesEveryKeptBlock) {
  Give(Take(OddSize), OddSize);
  Give(Take(OtherOddSize), OtherOddSize);
  EXPECT_GE(KeptBytes(), OddSize + OtherOddSize);
  ReleaseKept();
  EXPECT_EQ(KeptBytes(), 0u);
  void* block = Take(OddSize);
  Give(block, OddSize);
  EXPECT_EQ(KeptBytes(), OddSize);
  EXPECT_EQ(Take(OddSize), block);
  Give(block, OddSize);
}

// Past the limit the blocks given back last stay: older sizes make room for
// them, and a block that finds no room is freed.
TEST(RecycledBlocks, KeepsAtMostTheLimitPreferringTheLatestSize) {
  constexpr size_t Big = MaxKeptBytes / 4 + 8;
  std::vector<void*> big;
  for (int i = 0; i < 5; ++i) big.push_back(Take(Big));
  for (void* block : big) Give(block, Big);
  EXPECT_LE(KeptBytes(), MaxKeptBytes);
  EXPECT_GE(KeptBytes(), 3 * Big);

  constexpr size_t Newer = MaxKeptBytes / 2 + 8;
  void* newer = Take(Newer);
  Give(newer, Newer);
  EXPECT_LE(KeptBytes(), MaxKeptBytes);
  EXPECT_EQ(Take(Newer), newer);
  Give(newer, Newer);
  // Room for the newer block was made by freeing blocks of the old size; the
  // one left is one of those given back.
  void* old = Take(Big);
  EXPECT_NE(std::find(big.begin(), big.end(), old), big.end());
  Give(old, Big);
}

}  // namespace

/*
 * Hands out large memory blocks from a shelf of returned ones, and turns to the heap when none of
 * that exact size is kept. Give offers a block to the shelf and frees it when the shelf declines.
 * One lock guards the stacks and the byte total, which must change together.
 */
#include "foundation/containers/RecycledBlocks.h"

#include <mutex>
#include <vector>

namespace recycled_blocks {
namespace {

// The kept blocks, one stack per size; safe across threads.
class TBlockShelf {
 public:
  void* Take(size_t bytes) {
    std::lock_guard<std::mutex> lock(FLock);
    for (TStack& stack : FStacks)
      if (stack.bytes == bytes && !stack.blocks.empty()) {
        void* block = stack.blocks.back();
        stack.blocks.pop_back();
        FKept -= bytes;
        return block;
      }
    return nullptr;
  }

  // False when the block is not kept.
  bool Give(void* block, size_t bytes) noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    // Tested first, so that a block too large to keep does not push out the others for nothing.
    if (bytes > MaxKeptBytes) return false;
    // The latest sizes are the likeliest to be asked again.
    for (TStack& stack : FStacks) {
      while (FKept + bytes > MaxKeptBytes && stack.bytes != bytes && !stack.blocks.empty()) {
        ::operator delete(stack.blocks.back());
        stack.blocks.pop_back();
        FKept -= stack.bytes;
      }
    }
    if (FKept + bytes > MaxKeptBytes) return false;
    // Growing a stack may throw, which must not leave a noexcept function. The total is raised
    // only afterwards, so it stays right when the block is declined.
    try {
      StackFor(bytes).push_back(block);
    } catch (const std::bad_alloc&) {
      return false;
    }
    FKept += bytes;
    return true;
  }

  void ReleaseAll() noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    for (TStack& stack : FStacks) {
      for (void* block : stack.blocks) ::operator delete(block);
      // Swapping with an empty vector also frees the stack's own array, which clear() would keep.
      std::vector<void*>().swap(stack.blocks);
    }
    FKept = 0;
  }

  size_t Kept() {
    std::lock_guard<std::mutex> lock(FLock);
    return FKept;
  }

 private:
  struct TStack {
    size_t bytes;
    std::vector<void*> blocks;
  };

  std::vector<void*>& StackFor(size_t bytes) {
    for (TStack& stack : FStacks)
      if (stack.bytes == bytes) return stack.blocks;
    FStacks.push_back(TStack{bytes, {}});
    return FStacks.back().blocks;
  }

  std::mutex FLock;
  std::vector<TStack> FStacks;
  size_t FKept = 0;
};

// Never destroyed: containers that outlive main() still give their blocks back.
TBlockShelf& Shelf() {
  static TBlockShelf* shelf = new TBlockShelf;
  return *shelf;
}

}  // namespace

void* Take(size_t bytes) {
  if (bytes >= MinKeptBytes)
    if (void* block = Shelf().Take(bytes)) return block;
  return ::operator new(bytes);
}

void Give(void* block, size_t bytes) noexcept {
  if (block == nullptr) return;
  // The same threshold as in Take: a 4095-byte block never reaches the shelf or its lock.
  if (bytes >= MinKeptBytes && Shelf().Give(block, bytes)) return;
  ::operator delete(block);
}

void ReleaseKept() noexcept { Shelf().ReleaseAll(); }

size_t KeptBytes() { return Shelf().Kept(); }

}  // namespace recycled_blocks

#pragma once
// The large blocks of the hash containers' tables and text stores, kept when a
// container lets them go and handed to the next one that asks for a block of
// the same size. A newly made container then writes into memory the process
// has touched already, as small nodes come back from the heap, instead of
// memory that the system maps and clears page by page and takes back when it
// is freed. Small blocks go straight to the heap.
#include <cstddef>
#include <new>

namespace recycled_blocks {

// Blocks of fewer bytes are not kept.
constexpr size_t MinKeptBytes = 4096;
// At most this many bytes are kept; a block given back beyond it makes room by
// freeing kept blocks of other sizes, else it is freed itself.
constexpr size_t MaxKeptBytes = size_t{48} << 20;

// Uninitialised room for `bytes`. Safe across threads, as are Give and KeptBytes.
void* Take(size_t bytes);
// A block from Take with the same `bytes`.
void Give(void* block, size_t bytes) noexcept;
// Frees every kept block.
void ReleaseKept() noexcept;
// For tests: the bytes kept now.
size_t KeptBytes();

}  // namespace recycled_blocks

// The allocator of the containers' tables: large arrays come from the kept
// blocks. Stateless, so any two compare equal; safe across threads.
template <typename T>
struct TRecyclingAllocator {
  using value_type = T;

  TRecyclingAllocator() = default;
  template <typename U>
  TRecyclingAllocator(const TRecyclingAllocator<U>&) noexcept {}

  T* allocate(size_t n) { return static_cast<T*>(recycled_blocks::Take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { recycled_blocks::Give(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const TRecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

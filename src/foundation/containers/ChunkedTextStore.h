#pragma once
// The character store of the hash containers: texts one after another in
// chunks of up to 4,096 code units, so that growing adds a chunk and never moves
// the texts stored, and a refill after Clear() writes into the chunk it kept.
// The first chunks are small and each doubles the last, so that the many small
// containers (a program's own memos) do not each hold a full chunk. Full chunks
// come from the containers' kept blocks (RecycledBlocks.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/Text.h"

// Not safe across threads while it changes; reading may run in parallel.
class TChunkedTextStore {
 public:
  static constexpr uint32_t ChunkBits = 12;
  static constexpr size_t ChunkUnits = size_t{1} << ChunkBits;
  static constexpr size_t FirstChunkUnits = 64;

  // Room for `count` code units in one stretch; `offset` tells where it lies.
  char16_t* Reserve(size_t count, uint32_t& offset);
  const char16_t* At(uint32_t offset) const {
    return FChunks[offset >> ChunkBits].data.get() + (offset & (ChunkUnits - 1));
  }
  char16_t* At(uint32_t offset) { return FChunks[offset >> ChunkBits].data.get() + (offset & (ChunkUnits - 1)); }
  TextView View(uint32_t offset, uint32_t length) const { return TextView(At(offset), length); }
  // Forgets every text; keeps one chunk of the usual size for the refill.
  void Clear();
  // Code units written, including what stands unused at the end of chunks.
  size_t Used() const { return FUsed; }
  // Code units the chunks hold room for.
  size_t Held() const;
  // Gives back the unwritten end of the last chunk when it is below the full
  // size: a store that stops growing keeps what it holds and not the half of its
  // last doubling. Texts stay where they are; the next text starts a chunk.
  void ShrinkToFit();
  // Starts a chunk of exactly `units` (at most a full chunk, or one text longer
  // than that): a store refilled by its owner's compaction holds no unused room.
  void StartChunk(size_t units);

 private:
  // Gives a chunk of the usual size back to the kept blocks, frees a longer one.
  struct TChunkRelease {
    size_t size;
    void operator()(char16_t* data) const noexcept;
  };
  struct TChunk {
    std::unique_ptr<char16_t[], TChunkRelease> data;
    size_t Size() const { return data.get_deleter().size; }
  };
  std::vector<TChunk> FChunks;
  size_t FFill = ChunkUnits;  // units written into the last chunk
  size_t FUsed = 0;
};

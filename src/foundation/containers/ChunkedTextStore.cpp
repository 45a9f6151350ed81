/*
 * Hands out stretches of char16_t from a growing list of chunks and names each by an offset made
 * of chunk index and position. Reserve opens a chunk through StartChunk when the last one lacks
 * room; FFill describes the last chunk alone, so earlier ones get no further text. The size kept
 * in the deleter decides how a chunk's memory is given back.
 */
#include "foundation/containers/ChunkedTextStore.h"

#include <algorithm>

#include "foundation/containers/RecycledBlocks.h"

void TChunkedTextStore::TChunkRelease::operator()(char16_t* data) const noexcept {
  if (size == ChunkUnits)
    recycled_blocks::Give(data, size * sizeof(char16_t));
  else
    delete[] data;
}

void TChunkedTextStore::StartChunk(size_t units) {
  char16_t* data = units == ChunkUnits ? static_cast<char16_t*>(recycled_blocks::Take(units * sizeof(char16_t)))
                                       : new char16_t[units];
  FChunks.push_back(TChunk{std::unique_ptr<char16_t[], TChunkRelease>(data, TChunkRelease{units})});
  FFill = 0;
}

char16_t* TChunkedTextStore::Reserve(size_t count, uint32_t& offset) {
  if (FChunks.empty() || FFill + count > FChunks.back().Size()) {
    // A text longer than a chunk gets one of its own; below the full size each
    // chunk doubles the last (an offset's low bits still reach every unit).
    size_t size = FChunks.empty() ? FirstChunkUnits : std::min(ChunkUnits, FChunks.back().Size() * 2);
    while (size < count && size < ChunkUnits) size *= 2;
    if (count > size) size = count;
    StartChunk(size);
  }
  // The index sits above the low 12 bits: position 5 of the second chunk gives 4096 + 5 = 4101.
  offset = static_cast<uint32_t>(((FChunks.size() - 1) << ChunkBits) | FFill);
  char16_t* at = FChunks.back().data.get() + FFill;
  FFill += count;
  FUsed += count;
  return at;
}

size_t TChunkedTextStore::Held() const {
  size_t held = 0;
  for (const TChunk& chunk : FChunks) held += chunk.Size();
  return held;
}

void TChunkedTextStore::ShrinkToFit() {
  if (FChunks.empty() || FFill >= FChunks.back().Size() || FChunks.back().Size() == ChunkUnits) return;
  if (FFill == 0) {
    FChunks.pop_back();
  } else {
    // Offsets stay valid across this copy, but pointers into the old last chunk do not.
    auto* data = new char16_t[FFill];
    std::copy_n(FChunks.back().data.get(), FFill, data);
    FChunks.back() = TChunk{std::unique_ptr<char16_t[], TChunkRelease>(data, TChunkRelease{FFill})};
  }
  FFill = FChunks.empty() ? ChunkUnits : FChunks.back().Size();
}

// Pops from the back, so only the first chunk can stay, and only at exactly ChunkUnits.
void TChunkedTextStore::Clear() {
  while (!FChunks.empty() && (FChunks.size() > 1 || FChunks.back().Size() != ChunkUnits)) FChunks.pop_back();
  FFill = 0;
  FUsed = 0;
}

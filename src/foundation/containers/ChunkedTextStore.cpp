#include "foundation/containers/ChunkedTextStore.h"

char16_t* TChunkedTextStore::Reserve(size_t count, uint32_t& offset) {
  if (FChunks.empty() || FFill + count > FChunks.back().size) {
    // A text longer than a chunk gets one of its own.
    const size_t size = count > ChunkUnits ? count : ChunkUnits;
    FChunks.push_back(TChunk{std::make_unique_for_overwrite<char16_t[]>(size), size});
    FFill = 0;
  }
  offset = static_cast<uint32_t>(((FChunks.size() - 1) << ChunkBits) | FFill);
  char16_t* at = FChunks.back().data.get() + FFill;
  FFill += count;
  FUsed += count;
  return at;
}

void TChunkedTextStore::Clear() {
  while (!FChunks.empty() && (FChunks.size() > 1 || FChunks.back().size != ChunkUnits)) FChunks.pop_back();
  FFill = 0;
  FUsed = 0;
}

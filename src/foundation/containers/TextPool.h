#pragma once
// TTextPool: texts held once each and named by number, for the maps whose
// values are a few texts given under many keys (a program's ID under every term
// and folder of it): an entry keeps the number instead of its own copy.
#include <cstdint>
#include <vector>

#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TTextPool {
 public:
  // The number of `text`, equal texts (case counts) sharing one; the empty text is 0.
  uint32_t Intern(TextView text);
  // Holds until the pool is emptied or shrunk.
  TextView View(uint32_t number) const {
    const TPlace& p = FPlaces[number];
    return p.length == 0 ? TextView() : FStore.View(p.offset, p.length);
  }
  // Forgets every text: only for a pool whose numbers no map holds any more.
  void Clear();
  // Gives back the room held beyond the texts; the numbers stay.
  void ShrinkToFit();

 private:
  struct TPlace {
    uint32_t offset;
    uint32_t length;
  };
  static uint32_t HashOf(TextView text);
  void Place(uint32_t number, uint32_t hash);

  std::vector<TPlace> FPlaces{TPlace{0, 0}};
  // Open table of number + 1 (0 free), at most half full; each slot beside the hash of its text.
  std::vector<uint32_t> FSlots;
  std::vector<uint32_t> FSlotHashes;
  TChunkedTextStore FStore;
  uint32_t FLast = 0;  // the number Intern answered last
};

#pragma once
// Generic forms kept by the exact text asked (the form keeps case in places).
// One slot per hash: the last text kept of a hash holds it. The texts and forms
// lie end to end in one buffer, so keeping one costs no allocation of its own;
// the buffer is packed again once most of it holds overwritten slots.
// Not safe across threads.
#include <cstdint>
#include <memory>

#include "foundation/text/Text.h"

class TGenericFormMemo {
 public:
  static constexpr int kSlotBits = 14;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;

  struct TAnswer {
    TextView form;  // valid until the next Keep or Clear
    bool ownForm = false;
  };

  bool Find(TextView text, TAnswer& answer) const;
  // `text` and `form` must not lie in the memo's own buffer. Returns the kept form.
  TextView Keep(TextView text, TextView form, bool ownForm);
  // Gives the room back.
  void Clear();
  bool Empty() const { return FSlots == nullptr; }

 private:
  struct TSlot {
    uint32_t at = 0;  // where the text starts in FUnits; its form follows it
    uint32_t textLength = 0;
    uint32_t formLength = 0;
    bool used = false;
    bool ownForm = false;
  };

  static size_t SlotOf(TextView text);
  void Pack();

  std::unique_ptr<TSlot[]> FSlots;
  Text FUnits;
  size_t FLiveUnits = 0;  // units of FUnits that used slots point to
};

#pragma once
// TItemList: the items of one kind a program lists (its folders, files, keys or
// values, confirmed or potential), lower case, in the string list's sorted order
// without duplicates. The program's item map holds each item's text already, so
// a list holds only the items' numbers there and reads a text back when asked.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/model/record/ItemSourceMap.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Not safe across threads while it or its map changes; once built, its const reads may run in parallel.
class TItemList {
 public:
  // Reads and holds its texts in `map`, which outlives it.
  explicit TItemList(TItemSourceMap& map) : FMap(&map) {}
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;

  // Reads each text as it gets there: what it refers to stays until the next step.
  // Its text is read into a room an earlier walk of this thread gave back, so a
  // walk allocates only for a text longer than any read before.
  class TIterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Text;
    using difference_type = std::ptrdiff_t;
    using pointer = const Text*;
    using reference = const Text&;

    TIterator(const TItemList& list, int32_t index) : FList(&list), FIndex(index) {
      TakeSpareRoom(FText);
      Read();
    }
    TIterator(const TIterator& other) : FList(other.FList), FIndex(other.FIndex) {
      TakeSpareRoom(FText);
      FText = other.FText;
    }
    TIterator& operator=(const TIterator&) = default;
    ~TIterator() { GiveBackRoom(FText); }
    const Text& operator*() const { return FText; }
    const Text* operator->() const { return &FText; }
    TIterator& operator++() {
      ++FIndex;
      Read();
      return *this;
    }
    bool operator==(const TIterator& other) const { return FIndex == other.FIndex; }

   private:
    void Read() {
      if (FIndex < FList->Count()) FList->ReadInto(FIndex, FText);
    }
    // The thread's spare rooms: `text` takes one, or gives its own back (emptied).
    static void TakeSpareRoom(Text& text);
    static void GiveBackRoom(Text& text) noexcept;
    const TItemList* FList;
    int32_t FIndex;
    Text FText;
  };

  int32_t Count() const { return static_cast<int32_t>(FNumbers.size()); }
  bool Empty() const { return FNumbers.empty(); }
  Text operator[](int32_t index) const;
  TIterator begin() const { return TIterator(*this, 0); }
  TIterator end() const { return TIterator(*this, Count()); }
  // The texts in their order.
  std::vector<Text> Strings() const;
  // A sorted string list of the same texts, ignoring case and duplicates: a
  // copy that stays as it is while the program's lists change.
  TStringList ToStringList() const;

  // Its place, when the text is listed (ignoring case); -1 otherwise.
  int32_t IndexOf(TextView text) const;
  // Lists the lower-case text unless it is listed already; answers its place, or -1.
  int32_t Add(TextView lower) { return lower.empty() ? -1 : AddNumber(FMap->Hold(lower)); }
  // Lists the map's item of that number (as AddValue or Hold answered it) unless it is listed already.
  int32_t AddNumber(uint32_t number);
  // As AddNumber, with the item's lower-case image as the map holds it at hand: not read back.
  int32_t AddNumber(uint32_t number, TextView image);
  void Delete(int32_t index);
  void Clear() { FNumbers.clear(); }
  void ShrinkToFit() { FNumbers.shrink_to_fit(); }

 private:
  void ReadInto(int32_t index, Text& text) const { FMap->ReadItem(FNumbers[static_cast<size_t>(index)], text); }
  // Where `text` goes; false when it is listed already.
  bool PlaceFor(TextView text, int32_t& index) const;
  // True when a short list names the number already.
  bool ListedAmongFew(uint32_t number) const;
  int32_t Insert(uint32_t number, TextView image);

  TItemSourceMap* FMap;
  std::vector<uint32_t> FNumbers;  // in the sorted order of their texts
};

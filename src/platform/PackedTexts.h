#pragma once
// Texts laid end to end in one buffer with where each ends, handed out as
// views: one allocation for a whole list rather than one per text. A list
// filled again keeps its room, so a list refilled many times allocates only
// while its longest filling grows.
// Not safe across threads: one list belongs to one thread.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PackedTexts {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string_view;

    Iterator() = default;
    Iterator(const PackedTexts* list, size_t at) : FList(list), FAt(at) {}
    std::u16string_view operator*() const { return (*FList)[FAt]; }
    Iterator& operator++() {
      ++FAt;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++FAt;
      return before;
    }
    bool operator==(const Iterator& other) const { return FAt == other.FAt; }

   private:
    const PackedTexts* FList = nullptr;
    size_t FAt = 0;
  };

  // Forgets the texts, keeping the room.
  void clear() {
    FChars.clear();
    FEnds.clear();
  }
  void reserve(size_t texts, size_t units) {
    FEnds.reserve(texts);
    FChars.reserve(units);
  }
  void push_back(std::u16string_view text) {
    FChars.append(text);
    EndText();
  }
  // For a text made in place: append its units to Units(), then EndText().
  std::u16string& Units() { return FChars; }
  void EndText() { FEnds.push_back(FChars.size()); }

  size_t size() const { return FEnds.size(); }
  bool empty() const { return FEnds.empty(); }
  // Valid until the list is next changed.
  std::u16string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : FEnds[i - 1];
    return std::u16string_view(FChars.data() + start, FEnds[i] - start);
  }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }

 private:
  std::u16string FChars;
  std::vector<size_t> FEnds;  // where each text ends in FChars
};

}  // namespace platform

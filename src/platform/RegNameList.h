#pragma once
// Names a registry listing gives, laid end to end in one buffer. A list filled
// again key after key keeps its room, so a walk over many keys allocates only
// while its longest listing grows, not once for every name.
// Not safe across threads: one list belongs to one thread.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RegNameList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string_view;

    Iterator() = default;
    Iterator(const RegNameList* list, size_t at) : FList(list), FAt(at) {}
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
    const RegNameList* FList = nullptr;
    size_t FAt = 0;
  };

  // Forgets the names, keeping the room.
  void clear() {
    FChars.clear();
    FEnds.clear();
  }
  void push_back(std::u16string_view name) {
    FChars.append(name);
    FEnds.push_back(FChars.size());
  }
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
  std::vector<size_t> FEnds;  // where each name ends in FChars
};

}  // namespace platform

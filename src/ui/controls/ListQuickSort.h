#pragma once
// The platform list's quicksort, reproduced for its order of equal keys: a
// range of two is swapped only when the first is greater; a longer range is
// split around its middle element, the smaller side sorted by recursion and
// the larger by repeating the loop. Layouts that sort by Tag depend on where
// equal tags end up.
#include <cstdint>
#include <utility>
#include <vector>

namespace ui {

// `compare(a, b)` answers below, equal to or above 0, as a comparison does.
template <typename T, typename Compare>
void ListQuickSort(std::vector<T>& list, int32_t l, int32_t r, Compare compare) {
  if (l >= r) return;
  do {
    if (r - l == 1) {
      if (compare(list[l], list[r]) > 0) std::swap(list[l], list[r]);
      break;
    }
    int32_t i = l;
    int32_t j = r;
    const T pivot = list[(l + r) >> 1];
    do {
      while (compare(list[i], pivot) < 0) ++i;
      while (compare(list[j], pivot) > 0) --j;
      if (i <= j) {
        if (i != j) std::swap(list[i], list[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - l > r - i) {
      if (i < r) ListQuickSort(list, i, r, compare);
      r = j;
    } else {
      if (l < j) ListQuickSort(list, l, j, compare);
      l = i;
    }
  } while (l < r);
}

template <typename T, typename Compare>
void ListQuickSort(std::vector<T>& list, Compare compare) {
  ListQuickSort(list, 0, static_cast<int32_t>(list.size()) - 1, compare);
}

}  // namespace ui

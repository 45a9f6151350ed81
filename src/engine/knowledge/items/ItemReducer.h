#pragma once
// The reducer of items to their program part and the name-and-package
// extractor of the item rules, installed by their owner at start-up. Until
// then an item stands for itself: the whole trimmed item is its program part,
// and only an item that names a Store package yields a package.
#include <cstdint>

#include "foundation/text/Text.h"

namespace engine {

struct TItemReducer {
  Text (*Reduce)(TextView item) = nullptr;
  // True when the item yields no usable name.
  bool (*ExtractNameAndPackage)(TextView item, Text& name, Text& package) = nullptr;
  // Optional: Reduce's answer read in place, valid until the thread's next reduction.
  TextView (*ReduceView)(TextView item) = nullptr;
};
void SetItemReducer(const TItemReducer& reducer);
// Changes with every SetItemReducer, so that memos of reduced items can tell
// answers given before it.
uint64_t ItemReducerGeneration();

Text ReduceItem(TextView item);
// The same as a view: read in place where the reducer allows (valid until the
// thread's next reduction), else made in `room`.
TextView ReduceItemView(TextView item, Text& room);
// The same written into `out`, in its room; `item` must not view `out`.
void ReduceItemInto(TextView item, Text& out);
bool ExtractItemNameAndPackage(TextView item, Text& name, Text& package);

}  // namespace engine

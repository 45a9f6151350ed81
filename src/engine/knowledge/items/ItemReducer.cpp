/*
 * Answers item reductions through whichever function pointers were installed last, testing each
 * pointer on its own, so an owner may supply only some of them. Without an in-place view the calls
 * fall back to the copying reduction, and without that to plain trimming.
 */
#include "engine/knowledge/items/ItemReducer.h"

#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "foundation/text/TextShaping.h"

namespace engine {

namespace {

TItemReducer gReducer;
uint64_t gReducerGeneration = 0;

}  // namespace

void SetItemReducer(const TItemReducer& reducer) {
  gReducer = reducer;
  ++gReducerGeneration;
}

uint64_t ItemReducerGeneration() { return gReducerGeneration; }

Text ReduceItem(TextView item) { return gReducer.Reduce ? gReducer.Reduce(item) : Trim(item); }

TextView ReduceItemView(TextView item, Text& room) {
  if (gReducer.ReduceView) return gReducer.ReduceView(item);
  room = ReduceItem(item);
  return room;
}

void ReduceItemInto(TextView item, Text& out) {
  if (gReducer.ReduceView)
    out.assign(gReducer.ReduceView(item));
  else
    out = ReduceItem(item);
}

bool ExtractItemNameAndPackage(TextView item, Text& name, Text& package) {
  if (gReducer.ExtractNameAndPackage) return gReducer.ExtractNameAndPackage(item, name, package);
  package = ExtractAppxNameFromItem(item, true);
  // With no package the trimmed item serves as the name, so True comes back only for a blank item.
  name = package.empty() ? Trim(item) : package;
  return name.empty();
}

}  // namespace engine

#pragma once
// The item splitter of the detection validation: which part of an item names
// the program that owns it.
#include "foundation/text/Text.h"

struct TBCPSplit {
  Text A;               // the normalised item
  bool NoName = false;  // the item yields no application-specific element
  Text B;               // the application part, backslashes doubled; empty when none
  bool PKG = false;     // B is a Store package name
};

TBCPSplit BCP_SplitItem(TextView item);
// Builds the tables first when they are not built.
bool BCP_ItemHasNoAppName(TextView item);

namespace engine {

// The reducer of items to their program part and the name-and-package
// extractor of the item rules, installed by their owner at start-up. Until
// then the splitter takes the whole item as the application part and a Store
// package only when the item names one, so the rules judge the full text.
struct TItemReducer {
  Text (*Reduce)(TextView item) = nullptr;
  // True when the item yields no usable name.
  bool (*ExtractNameAndPackage)(TextView item, Text& name, Text& package) = nullptr;
};
void SetItemReducer(const TItemReducer& reducer);

}  // namespace engine

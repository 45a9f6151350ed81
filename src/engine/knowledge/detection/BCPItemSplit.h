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
// The same split written into `out`, whose texts keep their room; `item` must
// not view them.
void BCP_SplitItemInto(TextView item, TBCPSplit& out);

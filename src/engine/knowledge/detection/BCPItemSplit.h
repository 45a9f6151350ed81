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

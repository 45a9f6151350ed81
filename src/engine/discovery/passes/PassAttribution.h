#pragma once
// The finder passes' one road to hand a found item to its owner: the item is
// the path as found, the term names the owner, and a miss is queued for the
// finish step's replay. User-interface thread only.
#include "engine/model/attribution/Attribution.h"

// True when an owner took the item; the attribution derives a program name from the term.
inline bool AttributeItem(TextView item, TextView term, TDataType termType, TPathType itemType, TextView callerID) {
  return FindApp_AddDataToAppIfExists_Entry(item, term, item, itemType, termType, callerID, false, false);
}

#pragma once
// A found item waiting for its owner, queued while no program claims its term.
#include "engine/knowledge/items/DataKinds.h"
#include "foundation/text/Text.h"

struct TAddDataIfExistsData {
  Text ExistingData_Orig;
  Text ExistingData;
  Text NewData;
  TPathType NewDataType = TPathType::ptNotSet;
  TDataType ExistingDataType = TDataType::dtAny;
  Text CallerID;
};

#pragma once
// One installed Windows update, as the update table keeps it.
#include "engine/knowledge/facts/DateTime.h"
#include "foundation/text/Text.h"

struct TWindowsUpdate {
  TDateTime InstallDate = 0.0;
  Text KBCode;
};

#include "engine/model/index/AppIndex.h"

// Stub: the index work fills the registration; until then a program's changed
// names reach no index.
void RegisterApp(TApp&) {}

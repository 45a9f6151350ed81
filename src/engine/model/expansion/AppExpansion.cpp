// The data expansion is not built yet: until it is, a program's data stay as
// the passes left them.
#include "engine/model/record/App.h"

void TApp::ExpandData() {}

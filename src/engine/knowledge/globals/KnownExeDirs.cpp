#include "engine/knowledge/globals/KnownExeDirs.h"


#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/containers/StringList.h"

void AddKnownExeDir(TextView dir) {
  TStringList& pending = *GLOB_KnownExeDirsPending;
  // A program's items mostly come folder by folder: the same text again adds nothing.
  if (pending.Count() > 0 && pending[pending.Count() - 1] == dir) return;
  pending.AddCopy(dir);
}

TStringList& KnownExeDirs() {
  TStringList& pending = *GLOB_KnownExeDirsPending;
  if (pending.Count() > 0) {
    GLOB_KnownExeDirs->AddStrings(pending);
    pending.Clear();
  }
  return *GLOB_KnownExeDirs;
}
